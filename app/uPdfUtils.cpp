#include "uPdfUtils.h"

#include <QPainter>
#include <QPdfDocument>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// What stands in for a file that cannot be read: one blank page of 612 x 792 points.
constexpr QSizeF BlankPagePoints(612.0, 792.0);

// A page image is stretched onto the paper, so a poster-sized page gains nothing from 200 DPI,
// which would take gigabytes; such a page is rendered at the resolution that fits this size.
constexpr double LargestPagePixels = 32'000'000;

QSize pixelsAtPageDpi(const QSizeF& points) {
    QSizeF pixels = points * (PdfPageDpi / 72.0);
    const double area = pixels.width() * pixels.height();
    const bool tooLarge = area > LargestPagePixels;
    if (tooLarge) pixels *= std::sqrt(LargestPagePixels / area);
    // Rounded down when cut, so that the cut size stays within the budget.
    const auto whole = [tooLarge](double length) {
        return std::max(1, static_cast<int>(tooLarge ? std::floor(length) : std::round(length)));
    };
    return QSize(whole(pixels.width()), whole(pixels.height()));
}

QImage whitePage(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool loads(QPdfDocument& document, const QString& fileName) {
    return document.load(fileName) == QPdfDocument::Error::None;
}

}  // namespace

int GetPdfPageCount(const QString& FileName) {
    QPdfDocument document(nullptr);
    if (!loads(document, FileName)) return 1;
    return document.pageCount();
}

QImage RenderPdfPage(const QString& FileName, int Page) {
    QPdfDocument document(nullptr);
    if (!loads(document, FileName) || document.pageCount() < 1) {
        return whitePage(pixelsAtPageDpi(BlankPagePoints));
    }
    const int index = std::clamp(Page, 1, document.pageCount()) - 1;
    QImage page = whitePage(pixelsAtPageDpi(document.pagePointSize(index)));
    // The renderer leaves the paper transparent: lay the page on white so that the image is
    // opaque and covers whatever it is drawn over. Annotations print, as a viewer shows them.
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    {
        QPainter painter(&page);
        painter.drawImage(0, 0, document.render(index, page.size(), options));
    }
    return page;
}

}  // namespace corvane
