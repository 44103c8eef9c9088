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
// image is stored once (a black-and-white one as a 1-bit image) and referenced by every page
// that draws it, so that a device which de-duplicates images (the PDF writer) gets it once too.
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

    // Paints page `index` (0-based) on a painter whose device is page-sized, at the device's
    // resolution. The painter's state is restored afterwards.
    void replayPage(int index, QPainter& painter) const;

private:
    // An image in memory, or (temporary-file mode) where its bits lie in the stream.
    struct StoredImage {
        QImage image;
        qint64 offset = -1;
        int uses = 0;
    };

    int storeImage(const QImage& image);
    QImage imageForReplay(int id) const;
    void writeState();
    void appendToStream(const QByteArray& record);

    QSizeF pageSize_;
    std::unique_ptr<QIODevice> stream_;       // the pages' commands
    std::unique_ptr<QIODevice> imageStream_;  // temporary-file mode: the images' bits
    std::vector<qint64> pageStarts_;
    std::vector<StoredImage> images_;
    QHash<qint64, int> imageIds_;             // QImage::cacheKey() -> index into images_
    mutable QHash<int, QImage> replayCache_;  // temporary-file images drawn more than once
    ReportPen pen_;
    ReportFont font_;
};

}  // namespace corvane
