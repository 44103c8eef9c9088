/*
 * Writes small hand-made PDFs that exercise renderer features, namely a translucent stamp over
 * text, a soft-masked fill, radial and mesh shadings, and thin rules, and measures the pages a
 * renderer draws from them. writeDrawingPdf lays out the objects in a fixed order: catalog 1, page
 * tree 2, then for page i its page object at 3 + 2i and its content at 4 + 2i, and after those the
 * extra resource objects, so each writer can compute its references with firstResource before the
 * file is written. Drawing coordinates are in points within a square of kDrawingInches; ruled
 * lines are given with y running down from the top. The measuring helpers compare pixels: how much
 * ink lies under the stamp, the faintest point along a rule, and how far two renders differ.
 */
#include "drawing_pdfs.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

#include "hand_written_pdf.h"

namespace corvane::test {
namespace {

constexpr double DrawingPoints = kDrawingInches * 72;

// Fixed notation with four decimals, so no value is ever written in exponent form, which PDF
// syntax does not allow.
QByteArray number(double value) {
    return QByteArray::number(value, 'f', 4);
}

// /Length counts only the data bytes; the newlines around them are framing.
QByteArray stream(const QByteArray& dictionary, const QByteArray& data) {
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

// Writes Letter pages: the catalog, the page tree, then per page its page object and its content,
// drawn in the top-left corner; the resources' own objects follow, numbered from `firstResource`.
struct DrawingPage {
    // Operators in drawing coordinates; the page's own transform places them.
    QByteArray content;
    // Entries added to the page's /Resources dictionary after the Helvetica font.
    QByteArray resources;
};

// With one page, the page object is 3 and its content is 4, so the first resource is object 5.
int firstResource(int pages) {
    return 3 + 2 * pages;
}

void writeDrawingPdf(const QString& path, const QList<DrawingPage>& pages,
                     const QList<QByteArray>& resourceObjects = {}) {
    QByteArray kids;
    for (int i = 0; i < pages.size(); ++i) kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>",
    };
    const QByteArray font =
        "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
        "/Encoding /WinAnsiEncoding >> >>";
    for (int i = 0; i < pages.size(); ++i) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << " +
                       font + " " + pages[i].resources + " >> /Contents " +
                       QByteArray::number(4 + 2 * i) + " 0 R >>");
        // The content stream begins with a translation of 792 − DrawingPoints points upward, which
        // puts the drawing square in the page's top-left corner while y still runs up.
        objects.append(
            stream({}, "1 0 0 1 0 " + number(792 - DrawingPoints) + " cm\n" + pages[i].content));
    }
    // Resource objects come after every page, which is what firstResource's numbering assumes.
    objects.append(resourceObjects);
    writePdfObjects(path, objects);
}

QByteArray ref(int object) {
    return QByteArray::number(object) + " 0 R";
}

// A Coons patch's coordinates and colours as a mesh shading's data: 16 bits a coordinate over
// the page, 8 bits a colour component.
QByteArray coonsPatch(const QList<QPointF>& boundary, const QList<QColor>& corners) {
    QByteArray data(1, '\0');  // a new patch
    for (const QPointF& point : boundary) {
        for (const double coordinate : {point.x(), point.y()}) {
            char bytes[2];
            qToBigEndian(quint16(std::lround(coordinate / DrawingPoints * 65535)), bytes);
            data.append(bytes, 2);
        }
    }
    for (const QColor& colour : corners)
        for (const int component : {colour.red(), colour.green(), colour.blue()})
            data.append(char(component));
    return data;
}

}  // namespace

void writeStampedNotePdf(const QString& path) {
    const QByteArray note =
        "BT /F1 12 Tf 30 156 Td (Account 12345678  Amount 99.50) Tj ET\n"
        "BT /F1 11 Tf 30 230 Td (Delivery note 2026-117) Tj ET\n";
    // A red bar with the word COPY in white; the page draws this form at 0.3 alpha, so the note's
    // text should still show through.
    const QByteArray stamp =
        "1 0 0 rg 20 130 250 50 re f\n"
        "BT /F1 40 Tf 1 1 1 rg 70 138 Td (COPY) Tj ET";
    // The stamp form is the only resource, so it is object 5.
    const int form = firstResource(1);
    writeDrawingPdf(
        path,
        {{note + "q /Stamp gs /Fm1 Do Q\n",
          "/ExtGState << /Stamp << /ca 0.3 /CA 0.3 >> >> /XObject << /Fm1 " + ref(form) + " >>"}},
        {stream("/Type /XObject /Subtype /Form /BBox [0 0 288 288] /Group << /S /Transparency >> "
                "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                ">> >> >>",
                stamp)});
}

void writeSoftMaskedFillPdf(const QString& path) {
    // Object 5 is the mask's group and object 6 its shading; the shading is the plain dictionary
    // fadeOut, not a stream.
    const int maskGroup = firstResource(1);
    // A grey ramp from white at x = 20 to black at x = 268; as a luminosity mask it fades the blue
    // square out from left to right.
    const QByteArray fadeOut =
        "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [20 0 268 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> /Extend [true true] >>";
    writeDrawingPdf(
        path,
        {{"0 0 1 rg q /Fade gs 20 20 248 248 re f Q\n",
          "/ExtGState << /Fade << /SMask << /S /Luminosity /G " + ref(maskGroup) + " >> >> >>"}},
        {stream("/Type /XObject /Subtype /Form /BBox [0 0 288 288] /Group << /S "
                "/Transparency /CS /DeviceGray >> /Resources << /Shading << /Fade " +
                    ref(maskGroup + 1) + " >> >>",
                "/Fade sh"),
         fadeOut});
}

void writeShadingsPdf(const QString& path) {
    // Object 5 is the radial shading and object 6 the mesh, in the order they are passed below.
    const int radial = firstResource(1);
    // Circles centred at (75, 144) growing from radius 0 to 65, extended beyond the outer circle
    // only.
    const QByteArray glow =
        "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [75 144 0 75 144 65] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0.9 0] /C1 [0 0 0.6] /N 1 >> /Extend [false true] "
        ">>";
    // Bottom-left, up the left side, along the top, down the right side and back along the bottom.
    const QList<QPointF> boundary = {{150, 30},  {140, 70},  {160, 110}, {150, 150},
                                     {190, 160}, {230, 140}, {270, 150}, {280, 110},
                                     {260, 70},  {270, 30},  {230, 40},  {190, 20}};
    const QByteArray mesh = stream(
        "/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 "
        "/BitsPerFlag 8 /Decode [0 288 0 288 0 1 0 1 0 1]",
        coonsPatch(boundary, {Qt::red, Qt::yellow, Qt::green, Qt::blue}));
    writeDrawingPdf(path,
                    {{"q 10 79 130 130 re W n /Glow sh Q /Mesh sh\n",
                      "/Shading << /Glow " + ref(radial) + " /Mesh " + ref(radial + 1) + " >>"}},
                    {glow, mesh});
}

// Page 2 holds three diagonal lines of widths 0.06, 0.12 and 0.25. Every other page holds five
// horizontal rules, five vertical rules and five vertical rules drawn under a tenfold scale, using
// the widths from 0 up to 0.5 points. A width of 0 asks PDF for the thinnest line the device can
// draw. y runs down from the top.
std::vector<DrawnLine> ruledPageLines(int page) {
    const double widths[] = {0, 0.06, 0.12, 0.25, 0.5};
    std::vector<DrawnLine> lines;
    if (page == 2) {
        for (int i = 0; i < 3; ++i)
            lines.push_back({{20.0 + 80 * i, 20}, {70.0 + 80 * i, 268}, widths[i + 1]});
        return lines;
    }
    for (int i = 0; i < 5; ++i) {
        // Every other one off the points' grid, so that rules fall between pixels.
        const double off = i % 2 ? 0.37 : 0;
        lines.push_back({{20, 30 + 18.0 * i + off}, {268, 30 + 18.0 * i + off}, widths[i]});
        lines.push_back({{30 + 18.0 * i + off, 130}, {30 + 18.0 * i + off, 268}, widths[i]});
        // These rules sit 0.3 points off the grid, and writeRulesPdf draws them inside a 0.1 scale
        // with every number multiplied by 10, so they land where the others would but pass through
        // a scaled matrix.
        lines.push_back(
            {{150 + 22.0 * i + 0.3, 130}, {150 + 22.0 * i + 0.3, 268}, widths[i], true});
    }
    return lines;
}

void writeRulesPdf(const QString& path) {
    QList<DrawingPage> pages;
    for (int page = 1; page <= 2; ++page) {
        QByteArray content;
        for (const DrawnLine& line : ruledPageLines(page)) {
            const double scale = line.tenfoldScaled ? 10 : 1;
            content += (line.tenfoldScaled ? "q 0.1 0 0 0.1 0 0 cm " : "q ") +
                       number(line.width * scale) + " w " + number(line.from.x() * scale) + " " +
                       number((DrawingPoints - line.from.y()) * scale) + " m " +
                       number(line.to.x() * scale) + " " +
                       number((DrawingPoints - line.to.y()) * scale) + " l S Q\n";
        }
        pages.append({content, {}});
    }
    writeDrawingPdf(path, pages);
}

// Counts the pixels in the rectangle, edges included, whose red is below `redBelow`; the red stamp
// alone keeps red high, so dark text seen through it is what these pixels count.
int textPixelsUnderStamp(const QImage& image, const QRect& rect, int redBelow) {
    int pixels = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            pixels += qRed(image.pixel(x, y)) < redBelow;
    return pixels;
}

// Walks the line's main axis one pixel at a time and, at each step, adds up the darkness of the 11
// pixels centred on the line, from 0 for white to 1 for black per pixel; the least total found
// shows the faintest point, so a gap gives about 0. If the line is too short to leave any step it
// returns infinity.
double leastInkAcross(const QImage& image, const DrawnLine& line,
                      const QTransform& pointsToPixels) {
    const QPointF a = pointsToPixels.map(line.from);
    const QPointF b = pointsToPixels.map(line.to);
    // A line that runs across is measured down each column of pixels, any other along each row.
    const bool across = std::abs(b.x() - a.x()) > std::abs(b.y() - a.y());
    const double start = across ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
    const double end = across ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
    double least = std::numeric_limits<double>::infinity();
    // The ends, where the line's caps fall, are left out.
    for (int step = int(std::ceil(start)) + 3; step < int(end) - 3; ++step) {
        // The fraction of the way along the line at the centre of pixel `step`, which locates the
        // line's centre across the axis.
        const double along =
            (step + 0.5 - (across ? a.x() : a.y())) / ((across ? b.x() - a.x() : b.y() - a.y()));
        const int centre = int(
            std::floor(across ? a.y() + along * (b.y() - a.y()) : a.x() + along * (b.x() - a.x())));
        double ink = 0;
        for (int offset = -5; offset <= 5; ++offset) {
            const QPoint pixel =
                across ? QPoint(step, centre + offset) : QPoint(centre + offset, step);
            // Pixels outside the image add nothing.
            if (image.rect().contains(pixel)) ink += (255 - qGray(image.pixel(pixel))) / 255.0;
        }
        least = std::min(least, ink);
    }
    return least;
}

PixelDifference pixelDifference(const QImage& a, const QImage& b) {
    // Differing sizes or a null image count as the worst result: a mean difference of 255, with
    // every pixel counted as far.
    if (a.size() != b.size() || a.isNull()) return {255, 1};
    double sum = 0;
    qint64 far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest of the three channel differences at each pixel; the mean of these and
            // the share above 96 are returned.
            const int difference =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            sum += difference;
            far += difference > 96;
        }
    }
    const double pixels = double(a.width()) * a.height();
    return {sum / pixels, far / pixels};
}

}  // namespace corvane::test
