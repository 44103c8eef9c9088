#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "report_image_form.h"
#include "report_settings.h"

class QIODevice;
class QTemporaryFile;
class QPainter;
class QPaintDevice;

namespace corvane {

enum class ReportPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// The pen as the report object was given it. A negative width counts hundredths of an inch,
// a positive one device pixels; a line is never thinner than one device pixel.
struct ReportPen {
    QColor color = Qt::black;
    ReportPenStyle style = ReportPenStyle::psSolid;
    int width = 1;

    friend bool operator==(const ReportPen&, const ReportPen&) = default;
};

struct ReportFont {
    QString name;
    double size = 0;  // points
    bool bold = false;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// What an image drawn into the report is. A symbol is black-and-white line art whose edges must
// stay sharp in every renderer (a barcode): it is recorded as shapes in the page while it has few
// enough of them. Anything else is a picture: stored once for the job and referred to by every
// page that draws it, whatever its colours.
enum class ReportImageKind : quint8 { Picture, Symbol };

// Where an image drawn once lies in the display list, so that it can be drawn again without
// being held: its runs in the page stream, or its number among the stored pictures.
struct ReportImageRef {
    enum class Kind : quint8 { None, Ink, Picture };
    Kind kind = Kind::None;
    qint64 at = 0;
};

// The pages of one report job, recorded compactly and replayed to any paint device.
// The commands go to memory or to a temporary file that is removed with the list. A symbol of
// black and white pixels is recorded in the page as its runs of black pixels, a few hundred
// bytes for a barcode, and replayed as filled rectangles over its white background; drawn again
// soon after, it refers to that record. A picture, and a symbol of other colours or of more
// shapes than any barcode has, is stored once and referenced by every page that draws it, so
// that a device which de-duplicates images (the PDF writer) gets it once.
// In temporary-file mode a stored picture lives in the file alone: replay maps it and hands the
// device the same image object every time, letting the system drop its pages after each draw.
class ReportDisplayList {
public:
    ReportDisplayList(QSizeF pageSizeInches, ReportStreamMode mode);
    ~ReportDisplayList();
    ReportDisplayList(const ReportDisplayList&) = delete;
    ReportDisplayList& operator=(const ReportDisplayList&) = delete;

    QSizeF pageSizeInches() const { return pageSize_; }
    // The temporary file's path in temporary-file mode, empty otherwise.
    QString temporaryFileName() const;

    // Recording. Positions and sizes are inches from the paper's top-left corner.
    void beginPage();
    void setPen(const ReportPen& pen);
    void setFont(const ReportFont& font);
    void drawRectangle(double x1, double y1, double x2, double y2);
    ReportImageRef drawImage(double x1, double y1, double x2, double y2, const QImage& image,
                             ReportImageKind kind);
    // Draws an image recorded earlier by drawImage again; nothing for an empty reference.
    void drawImageAgain(double x1, double y1, double x2, double y2, ReportImageRef image);
    void drawText(double x, double baselineY, const QString& text);

    // Writes the commands still held back, so that a failure shows before any output starts.
    void finishPages() { writePending(); }

    int pageCount() const { return static_cast<int>(pageStarts_.size()); }
    // Distinct images stored so far.
    int imageCount() const { return imagesStored_; }

    // Paints page `index` (0-based) on a painter whose device is page-sized, at the given
    // resolution. The painter's state is restored afterwards.
    void replayPage(int index, QPainter& painter, QSizeF dotsPerInch) const;

private:
    // A picture in memory, or (temporary-file mode) where its bits lie in the image file and,
    // once replayed, the image over its mapped bits.
    struct StoredImage {
        mutable QImage picture;
        ReportImageForm form;
    };

    ReportImageRef recordSymbol(const QByteArray& place, const QImage& image);
    void appendImageUse(ReportImageRef image, const QByteArray& place);
    int storePicture(const QImage& image);
    void drawPicture(QPainter& painter, const QRectF& target, int id) const;
    void rememberInk(qint64 imageKey, qint64 offset);
    QByteArray inkRecordAt(qint64 offset) const;
    void writeState();
    void appendToStream(const QByteArray& record);
    void writePending() const;

    QSizeF pageSize_;
    std::unique_ptr<QIODevice> stream_;            // the pages' commands
    std::unique_ptr<QTemporaryFile> imageStream_;  // temporary-file mode: the pictures' bits
    qint64 imageStreamEnd_ = 0;
    mutable QByteArray pending_;  // the newest commands, written to the stream page by page
    qint64 streamEnd_ = 0;        // the stream's size with the pending commands
    std::vector<qint64> pageStarts_;
    std::vector<StoredImage> images_;
    QHash<qint64, int> imageIds_;      // QImage::cacheKey() -> index into images_
    QHash<qint64, qint64> recentInk_;  // QImage::cacheKey() -> where its runs lie in the stream
    int imagesStored_ = 0;
    ReportPen pen_;
    ReportFont font_;
};

}  // namespace corvane
