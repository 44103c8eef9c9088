#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

namespace corvane {

// A picture of pure black and white pixels kept as the runs of black pixels of its rows,
// identical neighbouring rows stored once. A few hundred bytes for a barcode, and drawn as filled
// rectangles: no device can smooth it the way it smooths an enlarged image.
class ReportInkRuns {
public:
    // The runs of a picture whose every pixel is opaque black or opaque white, counted over its
    // distinct rows, when they are at most maxRuns; none otherwise.
    static std::optional<ReportInkRuns> fromImage(const QImage& image, int maxRuns);

    QSize size() const { return size_; }
    // The black pixels as rectangles in pixel units: each row's runs, merged with the same run
    // of the rows below it.
    std::vector<QRectF> rectangles() const;

    QByteArray serialized() const;
    // None when the bytes are not runs that serialized() wrote.
    static std::optional<ReportInkRuns> deserialized(const QByteArray& bytes);

private:
    QSize size_;
    QByteArray bands_;  // per band of equal rows: rows, run count, then gap and length per run
};

}  // namespace corvane
