#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "report_settings.h"

class QIODevice;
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

// The pages of one report job, recorded compactly and replayed to any paint device.
// The commands go to memory or to a temporary file that is removed with the list. A
// black-and-white image is recorded in the page as its runs of black pixels, a few hundred
// bytes for a barcode, and replayed as filled rectangles over its white background; drawn again
// soon after, it refers to that record. Any other image is stored once and referenced by every
// page that draws it, so that a device which de-duplicates images (the PDF writer) gets it once.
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
    void drawImage(double x1, double y1, double x2, double y2, const QImage& image);
    void drawText(double x, double baselineY, const QString& text);

    int pageCount() const { return static_cast<int>(pageStarts_.size()); }
    // Distinct images stored so far.
    int imageCount() const { return imagesStored_; }

    // Paints page `index` (0-based) on a painter whose device is page-sized, at the given
    // resolution. The painter's state is restored afterwards.
    void replayPage(int index, QPainter& painter, QSizeF dotsPerInch) const;

private:
    // A picture in memory, or (temporary-file mode) where its bits lie in the image stream.
    struct StoredImage {
        QImage picture;
        qint64 offset = -1;
        qint64 size = 0;
        int uses = 0;
    };

    int storePicture(const QImage& image);
    QImage pictureForReplay(int id) const;
    void rememberInk(qint64 imageKey, qint64 offset);
    QByteArray inkRecordAt(qint64 offset) const;
    void writeState();
    void appendToStream(const QByteArray& record);

    QSizeF pageSize_;
    std::unique_ptr<QIODevice> stream_;       // the pages' commands
    std::unique_ptr<QIODevice> imageStream_;  // temporary-file mode: the pictures' bits
    std::vector<qint64> pageStarts_;
    std::vector<StoredImage> images_;
    QHash<qint64, int> imageIds_;      // QImage::cacheKey() -> index into images_
    QHash<qint64, qint64> recentInk_;  // QImage::cacheKey() -> where its runs lie in the stream
    int imagesStored_ = 0;
    mutable QHash<int, QImage> replayCache_;  // temporary-file pictures drawn more than once
    ReportPen pen_;
    ReportFont font_;
};

}  // namespace corvane
