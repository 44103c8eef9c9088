/*
 * Shows a PDF as page rectangles laid out one under the other in content pixels, each page's point
 * size scaled by pixelsPerInch/72 and then by the zoom. The scroll bars give the offset between
 * content and viewport; painting renders only the visible part of each page, with a margin, and
 * keeps those renderings in a cache. Mouse presses and releases are turned into page pixels and
 * reported through mouseActivity; highlight regions are kept in page pixels and mapped to the
 * viewport at each paint. Any change of document, resolution, zoom or view size goes through
 * relayout, which rebuilds the rectangles and scroll ranges.
 */
#include "pdf_page_viewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "pdf_document.h"
#include "platform_error.h"

namespace corvane {
namespace {

constexpr int kPageGap = 10;            // view pixels around and between the pages
// 2^29: two such values add up to 2^30, well inside int.
constexpr int kContentLimit = 1 << 29;  // keeps the layout's sums inside int
const QColor kBackground(128, 128, 128);

// A page that cannot be read is shown as a blank Letter page, so that the pages after it keep
// their numbers.
constexpr QSizeF kUnreadablePagePoints(612.0, 792.0);

// The message for a load error, with the file name.
QString loadErrorText(PdfDocument::OpenError error, const QString& fileName) {
    switch (error) {
        case PdfDocument::OpenError::FileNotFound:
            return QStringLiteral("Cannot open file \"%1\". The file does not exist").arg(fileName);
        case PdfDocument::OpenError::NotPdf:
            return QStringLiteral("\"%1\" is not a valid PDF file").arg(fileName);
        case PdfDocument::OpenError::Locked:
            return QStringLiteral("\"%1\" is protected by a password").arg(fileName);
        case PdfDocument::OpenError::TooSlow:
            return QStringLiteral(
                       "Cannot read \"%1\" as a PDF file: reading it took longer than %2")
                .arg(fileName, pdfReadDeadlineInWords());
        default:  // the file could not be opened, or it broke the reader
            return QStringLiteral("Cannot read \"%1\" as a PDF file").arg(fileName);
    }
}

}  // namespace

PdfPageViewer::PdfPageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // keeps the fit-width zoom steady
}

PdfPageViewer::~PdfPageViewer() = default;

void PdfPageViewer::loadFromFile(const QString& fileName) {
    // Loaded aside first, so that a failed load leaves the sample on show.
    PdfDocument::Opened opened = PdfDocument::open(fileName);
    // A document with no pages is reported as not a PDF.
    if (opened.document && opened.document->pageCount() < 1)
        opened.error = PdfDocument::OpenError::NotPdf;
    std::optional<QVector<QSizeF>> sizes;
    if (opened.error == PdfDocument::OpenError::None) {
        sizes = opened.document->pagePointSizes(0, opened.document->pageCount());
        // An empty result for the page sizes is reported as TooSlow.
        if (!sizes) opened.error = PdfDocument::OpenError::TooSlow;
    }
    // Nothing has been changed yet, so after this throw the previous document, sizes and regions
    // are still shown.
    if (opened.error != PdfDocument::OpenError::None)
        throw PlatformError(loadErrorText(opened.error, fileName));
    document_ = std::move(opened.document);
    pagePoints_ = std::move(*sizes);
    for (QSizeF& size : pagePoints_)
        if (size.isEmpty()) size = kUnreadablePagePoints;
    // Regions, cached renderings and a pending drag all refer to the old document's pages.
    regions_.clear();
    renderCache_.clear();
    press_.reset();
    relayout();
    // A new document starts at its top-left corner.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

bool PdfPageViewer::isActive() const {
    return document_ != nullptr;
}

int PdfPageViewer::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

void PdfPageViewer::setPixelsPerInch(int pixelsPerInch) {
    // Held at 1 or more, so pages never shrink to nothing.
    pixelsPerInch_ = std::max(1, pixelsPerInch);
    relayout();
}

double PdfPageViewer::zoom() const {
    // A set zoom wins; otherwise the zoom fits the widest page into the viewport.
    if (fixedZoom_) return *fixedZoom_;
    double widest = 0;
    for (int i = 0; i < pagePoints_.size(); ++i)
        widest = std::max(widest, pageSizeAt100(i).width());
    // With no pages there is nothing to fit, so 100 %.
    if (widest <= 0) return 100.0;
    // E.g. a viewport 820 wide and a widest page of 816 pixels at 100 %: (820 - 20) * 100 / 816
    // gives about 98 %; never below 1 %.
    return std::max(1.0, (viewport()->width() - 2 * kPageGap) * 100.0 / widest);
}

void PdfPageViewer::setZoom(double percent) {
    // Once set, the zoom no longer follows the viewport width.
    fixedZoom_ = std::max(1.0, percent);
    relayout();
}

void PdfPageViewer::clearAllRegions() {
    regions_.clear();
    viewport()->update();
}

bool PdfPageViewer::highlightRegion(const QRect& pageRect, int page, const QColor& color) {
    // Pages are 1-based; a page dropped from the layout by the content limit is refused too.
    if (page < 1 || page > pageRects_.size()) return false;
    regions_.append({pageRect, page, color});
    viewport()->update();
    return true;
}

QPoint PdfPageViewer::viewportPoint(int page, const QPoint& pagePixel) const {
    // A page not laid out gives an empty rectangle at the origin.
    const QRect pageRect = pageRects_.value(page - 1);
    const QPointF scaled = QPointF(pagePixel) * scale();
    return pageRect.topLeft() + QPoint(std::lround(scaled.x()), std::lround(scaled.y())) -
           contentOffset();
}

QSizeF PdfPageViewer::pageSizeAt100(int index) const {
    // Points are 1/72 inch: a 612-point width at 96 pixels per inch gives 816 page pixels.
    return pagePoints_.value(index) * (pixelsPerInch_ / 72.0);
}

QPoint PdfPageViewer::contentOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

std::optional<int> PdfPageViewer::pageIndexAt(const QPoint& viewportPos) const {
    const QPoint contentPos = viewportPos + contentOffset();
    // Pages never overlap, so the first hit is the only one; a point in a gap gives no page.
    for (int i = 0; i < pageRects_.size(); ++i)
        if (pageRects_.at(i).contains(contentPos)) return i;
    return std::nullopt;
}

QPoint PdfPageViewer::toPagePixel(int index, const QPoint& viewportPos) const {
    // Content pixels back to page pixels: at 50 % a point 100 content pixels into the page is page
    // pixel 200.
    const QPointF offset =
        QPointF(viewportPos + contentOffset() - pageRects_.at(index).topLeft()) / scale();
    const QSizeF limit = pageSizeAt100(index);
    // Floored and clamped to the page, so a point past its edge gives the edge.
    return {int(std::clamp(std::floor(offset.x()), 0.0, std::floor(limit.width()))),
            int(std::clamp(std::floor(offset.y()), 0.0, std::floor(limit.height())))};
}

const PdfPageViewer::RenderedPart& PdfPageViewer::renderedPart(int index, const QRect& part) {
    // A first request creates an entry with a null image, which forces a render.
    RenderedPart& cached = renderCache_[index];
    const QSize pageSize = pageRects_.at(index).size();
    // Rendered again when the zoom changed the page size, the part leaves the cached band, or
    // there is no image.
    if (cached.pageSize != pageSize || !cached.part.contains(part) || cached.image.isNull()) {
        // A margin of a quarter view around the part lets short scrolls draw from the cache.
        const int marginX = viewport()->width() / 4;
        const int marginY = viewport()->height() / 4;
        // E.g. an 800 by 600 viewport widens the part by 200 each side and 150 above and below,
        // cut to the page.
        const QRect band =
            part.adjusted(-marginX, -marginY, marginX, marginY).intersected(QRect({}, pageSize));
        // A page that cannot be drawn, or not in time, stays white.
        cached = {band, pageSize, document_->render(index, pageSize, band).image};
    }
    return cached;
}

void PdfPageViewer::relayout() {
    // Page rectangles in content pixels at the zoom, one under the other, centred.
    const double factor = scale();
    QVector<QSize> sizes;
    int widest = 0;
    for (int i = 0; i < pagePoints_.size(); ++i) {
        const QSizeF size = pageSizeAt100(i) * factor;
        // Each side is rounded and capped at the content limit.
        sizes.append(QSize(int(std::min<double>(std::lround(size.width()), kContentLimit)),
                           int(std::min<double>(std::lround(size.height()), kContentLimit))));
        widest = std::max(widest, sizes.back().width());
    }
    const int contentWidth = widest + 2 * kPageGap;
    // Centred when narrower than the viewport; flush left, scrolled, when wider.
    const int left = std::max(0, (viewport()->width() - contentWidth) / 2);
    pageRects_.clear();
    qint64 top = kPageGap;
    for (const QSize& size : sizes) {
        // The running sum is 64-bit, so the test itself cannot overflow; the pages past the limit
        // get no rectangle, leaving pageRects_ shorter than pagePoints_.
        if (top + size.height() > kContentLimit) break;  // beyond any scroll range
        // Each page is centred within the widest page's column.
        pageRects_.append(QRect(QPoint(left + (contentWidth - size.width()) / 2, int(top)), size));
        top += size.height() + kPageGap;
    }

    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // top ends past the last page's gap, so the bottom margin can be scrolled into view.
    verticalScrollBar()->setRange(0, std::max(0, int(top) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void PdfPageViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kBackground);
    if (!document_) return;
    const QPoint offset = contentOffset();
    const QRect visible(offset, viewport()->size());
    // Only the visible part of each page, with a margin, is rendered and kept, whatever the
    // zoom and size.
    QHash<int, RenderedPart> shown;
    for (int i = 0; i < pageRects_.size(); ++i) {
        const QRect part = pageRects_.at(i).intersected(visible);
        if (part.isEmpty()) continue;
        // White first, so whatever the image does not cover shows as a blank page.
        painter.fillRect(part.translated(-offset), Qt::white);
        const QRect pagePart = part.translated(-pageRects_.at(i).topLeft());
        const RenderedPart& rendered = renderedPart(i, pagePart);
        // The image covers only rendered.part, so the source rectangle is shifted into the image's
        // own coordinates.
        painter.drawImage(part.topLeft() - offset, rendered.image,
                          pagePart.translated(-rendered.part.topLeft()));
        shown.insert(i, rendered);
    }
    // Only the pages drawn now stay cached; pages scrolled out of view lose their renderings.
    renderCache_ = std::move(shown);
    // Multiplying keeps the page's print readable under the marker colour.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const HighlightRegion& region : regions_) {
        // A region on a page beyond the laid-out ones has nowhere to go.
        if (region.page > pageRects_.size()) continue;
        const QPoint topLeft = viewportPoint(region.page, region.rect.topLeft());
        // Both corners are mapped and rounded the same way, so adjacent regions meet without gaps.
        const QPoint bottomRight = viewportPoint(
            region.page, region.rect.topLeft() + QPoint(region.rect.width(), region.rect.height()));
        // QRect from two points includes the bottom-right point, hence one pixel less.
        painter.fillRect(QRect(topLeft, bottomRight - QPoint(1, 1)), region.color);
    }
    // The drag outline is drawn normally, not multiplied.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (press_) {
        painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        painter.drawRect(dragOutline());
    }
}

void PdfPageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The fit zoom and the centring both depend on the viewport width.
    relayout();
}

void PdfPageViewer::mousePressEvent(QMouseEvent* event) {
    const std::optional<int> index = pageIndexAt(event->position().toPoint());
    // A press in a gap or beside the pages starts no drag.
    if (!index) return;
    const QPoint pagePixel = toPagePixel(*index, event->position().toPoint());
    // Stored 1-based, the way the signal and highlights count pages.
    press_ = Press{*index + 1, pagePixel, event->position().toPoint()};
    emit mouseActivity(ViewerMouseActivity::ButtonDown, *index + 1, pagePixel.x(), pagePixel.y(), 0,
                       0);
}

void PdfPageViewer::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    // Only the outline moves: repaint where it was and where it goes, the pen included.
    viewport()->update(dragOutline().adjusted(0, 0, 1, 1));
    press_->current = event->position().toPoint();
    viewport()->update(dragOutline().adjusted(0, 0, 1, 1));
}

QRect PdfPageViewer::dragOutline() const {
    // The anchor is recomputed from its page pixel, so it follows scrolls; normalised, so a drag
    // up or left still gives a proper rectangle.
    return QRect(viewportPoint(press_->page, press_->pagePixel), press_->current).normalized();
}

void PdfPageViewer::mouseReleaseEvent(QMouseEvent* event) {
    if (!press_) return;
    // Copied first, since the drag state is cleared before the signal goes out; the update erases
    // the outline.
    const Press press = *press_;
    press_.reset();
    viewport()->update();
    // Measured against the pressed page and clamped to it, wherever the button comes up.
    const QPoint release = toPagePixel(press.page - 1, event->position().toPoint());
    // E.g. press at 300,400 and release at 100,450: x,y stay 300,400 and the size is 200 by 50.
    emit mouseActivity(ViewerMouseActivity::ButtonUp, press.page, press.pagePixel.x(),
                       press.pagePixel.y(), std::abs(release.x() - press.pagePixel.x()),
                       std::abs(release.y() - press.pagePixel.y()));
}

}  // namespace corvane
