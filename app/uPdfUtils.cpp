#include "uPdfUtils.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

#include "pdf_document.h"
#include "platform_error.h"

namespace corvane {
namespace {

// What stands in for a file that cannot be read: one blank page of 612 x 792 points.
constexpr QSizeF BlankPagePoints(612.0, 792.0);

// A page image is stretched onto the paper, so a poster-sized page gains nothing from 200 DPI,
// which would take gigabytes; such a page is rendered at the resolution that fits this size.
constexpr double LargestPagePixels = 32'000'000;
// No paper needs a longer side (160 inches at 200 DPI); a long, thin page is cut to it.
constexpr double LongestPageSide = 32'767;

// The image size of a page of that many points, or an empty size for a page without a size.
// Each side ends up whole, from 1 to the longest side, and the area within the largest.
QSize pixelsAtPageDpi(const QSizeF& points) {
    double width = points.width() * (PdfPageDpi / 72.0);
    double height = points.height() * (PdfPageDpi / 72.0);
    if (!(width > 0 && height > 0)) return {};
    width = std::min(width, LongestPageSide);
    height = std::min(height, LongestPageSide);
    if (const double area = width * height; area > LargestPagePixels) {
        const double scale = std::sqrt(LargestPagePixels / area);
        width *= scale;
        height *= scale;
    }
    // A side under one pixel takes one; the other side is then within the longest side, so
    // the area stays within the largest.
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    const QSize rounded(static_cast<int>(std::lround(width)),
                        static_cast<int>(std::lround(height)));
    if (qint64(rounded.width()) * rounded.height() <= LargestPagePixels) return rounded;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

[[noreturn]] void throwCannotRender(int page, const QString& fileName, const QString& reason) {
    throw PlatformError(
        QStringLiteral("Cannot render page %1 of \"%2\": %3").arg(page).arg(fileName, reason));
}

[[noreturn]] void throwNoMemoryForPage(int page, const QString& fileName, const QSize& size) {
    throwCannotRender(page, fileName,
                      QStringLiteral("not enough memory for an image of %1 x %2 pixels")
                          .arg(size.width())
                          .arg(size.height()));
}

[[noreturn]] void throwCannotRead(int page, const QString& fileName) {
    throwCannotRender(page, fileName, QStringLiteral("the page cannot be read"));
}

[[noreturn]] void throwTooSlow(int page, const QString& fileName) {
    throwCannotRender(
        page, fileName,
        QStringLiteral("reading the page took longer than %1").arg(pdfReadDeadlineInWords()));
}

QImage blankPage(const QString& fileName) {
    const QSize size = pixelsAtPageDpi(BlankPagePoints);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) throwNoMemoryForPage(1, fileName, size);
    image.fill(Qt::white);
    return image;
}

}  // namespace

int GetPdfPageCount(const QString& FileName) {
    const PdfDocument::Opened opened = PdfDocument::open(FileName);
    return opened.document ? opened.document->pageCount() : 1;
}

QImage RenderPdfPage(const QString& FileName, int Page) {
    const PdfDocument::Opened opened = PdfDocument::open(FileName);
    if (!opened.document || opened.document->pageCount() < 1) return blankPage(FileName);
    PdfDocument& document = *opened.document;
    const int index = std::clamp(Page, 1, document.pageCount()) - 1;
    const std::optional<QVector<QSizeF>> points = document.pagePointSizes(index, 1);
    if (!points) throwTooSlow(index + 1, FileName);
    const QSize size = pixelsAtPageDpi(points->front());
    if (size.isEmpty()) throwCannotRead(index + 1, FileName);
    const PdfDocument::PageImage page = document.render(index, size, QRect(QPoint(), size));
    switch (page.status) {
        case PdfDocument::PageStatus::Drawn:
            break;
        case PdfDocument::PageStatus::TooSlow:
            throwTooSlow(index + 1, FileName);
        case PdfDocument::PageStatus::NoMemory:
            throwNoMemoryForPage(index + 1, FileName, size);
        case PdfDocument::PageStatus::Unreadable:
            throwCannotRead(index + 1, FileName);
    }
    return page.image;
}

}  // namespace corvane
