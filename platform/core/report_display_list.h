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
// The commands go to memory or to a temporary file that is removed with the list. Each distinct
// image is stored once and referenced by every page that draws it, so that a device which
// de-duplicates images (the PDF writer) gets it once too. A black-and-white image is stored as
// its runs of black pixels and replayed as filled rectangles over its white background.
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
    int imageCount() const { return static_cast<int>(images_.size()); }

    // Paints page `index` (0-based) on a painter whose device is page-sized, at the given
    // resolution. The painter's state is restored afterwards.
    void replayPage(int index, QPainter& painter, QSizeF dotsPerInch) const;

private:
    // A picture in memory, or where its record lies in the image stream: the runs of a
    // black-and-white image, or (temporary-file mode) a picture's bits.
    struct StoredImage {
        QImage picture;
        qint64 offset = -1;
        qint64 size = 0;
        bool inkRuns = false;
        int uses = 0;
    };

    int storeImage(const QImage& image);
    QByteArray storedRecord(const StoredImage& stored) const;
    void drawStoredImage(QPainter& painter, int id, const QRectF& target) const;
    QImage pictureForReplay(int id) const;
    // Stored runs as what is drawn: the image's size and its black rectangles.
    struct InkShape {
        QSize size;
        std::vector<QRectF> rectangles;
    };
    InkShape inkForReplay(int id) const;
    void writeState();
    void appendToStream(const QByteArray& record);

    QSizeF pageSize_;
    std::unique_ptr<QIODevice> stream_;       // the pages' commands
    std::unique_ptr<QIODevice> imageStream_;  // the images that are not kept as pictures
    bool picturesInMemory_;
    std::vector<qint64> pageStarts_;
    std::vector<StoredImage> images_;
    QHash<qint64, int> imageIds_;  // QImage::cacheKey() -> index into images_
    // Stored images drawn more than once, read back from the image stream once.
    mutable QHash<int, QImage> pictureCache_;
    mutable QHash<int, InkShape> inkCache_;
    ReportPen pen_;
    ReportFont font_;
};

}  // namespace corvane
