#pragma once

// Hand-written pages of what PDF editors, office programs and form designers draw: transparency,
// soft masks, shadings and thin rules, each drawn in the top-left 4 x 4 inches of a Letter page.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

namespace corvane::test {

inline constexpr double kDrawingInches = 4.0;

// A delivery note's account numbers and amounts under a red "COPY" stamp, a transparency group
// painted at 30 %, as PDF editors stamp a page. The note's line of text crosses the stamp along
// kStampedTextBand, in inches from the page's top-left corner.
inline const QRectF kStampedTextBand(30 / 72.0, 123 / 72.0, 200 / 72.0, 9 / 72.0);
// A point of the stamp that nothing else covers.
inline const QPointF kStampOnly(24 / 72.0, 154 / 72.0);
void writeStampedNotePdf(const QString& path);
// The pixels of the rectangle whose red is below `redBelow`: the note's text showing through the
// stamp. Under an opaque red stamp there are none.
int textPixelsUnderStamp(const QImage& image, const QRect& rect, int redBelow);

// A blue square (kFadingSquare, inches) under a soft mask that fades it out from left to right.
inline const QRectF kFadingSquare(20 / 72.0, 20 / 72.0, 248 / 72.0, 248 / 72.0);
void writeSoftMaskedFillPdf(const QString& path);

// A radial shading, and a Coons patch mesh beside it.
void writeShadingsPdf(const QString& path);

// A stroked line, in points from the page's top-left corner.
struct DrawnLine {
    QPointF from, to;
    double width;
    bool tenfoldScaled = false;  // stroked where the coordinate system is scaled down tenfold
};

// Page 1: rules across and down the page of each width from 0 (the device's thinnest) to 0.5
// points, some between pixels, some stroked in a coordinate system scaled down tenfold. Page 2:
// slanted lines of the thin widths.
std::vector<DrawnLine> ruledPageLines(int page);
void writeRulesPdf(const QString& path);

// Each of the pages above, as a name and its writer.
struct DrawingPdf {
    const char* name;
    void (*write)(const QString& path);
};
inline const DrawingPdf kDrawingPdfs[] = {{"stamp", writeStampedNotePdf},
                                          {"soft mask", writeSoftMaskedFillPdf},
                                          {"shadings", writeShadingsPdf},
                                          {"rules", writeRulesPdf}};

// How much ink a line leaves: on every line of pixels it crosses, its darkness summed across it
// in pixel widths of full black (a black line one pixel wide leaves 1); the least of these.
// `pointsToPixels` maps the page's points onto the image.
double leastInkAcross(const QImage& image, const DrawnLine& line, const QTransform& pointsToPixels);

// How far two images of one size are apart: the mean of each pixel's largest colour difference,
// and the share of pixels that differ by more than 96 of 255 in a colour.
struct PixelDifference {
    double mean;
    double farShare;
};
PixelDifference pixelDifference(const QImage& a, const QImage& b);

}  // namespace corvane::test
