#include "pdf_page_viewer.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform_error.h"

namespace corvane {
namespace {

constexpr int kPageGap = 10;  // view pixels around and between the pages
const QColor kBackground(128, 128, 128);

QString loadErrorText(QPdfDocument::Error error, const QString& fileName) {
    switch (error) {
        case QPdfDocument::Error::FileNotFound:
            return QStringLiteral("Cannot open file \"%1\". The file does not exist").arg(fileName);
        case QPdfDocument::Error::InvalidFileFormat:
            return QStringLiteral("\"%1\" is not a valid PDF file").arg(fileName);
        case QPdfDocument::Error::IncorrectPassword:
            return QStringLiteral("\"%1\" is protected by a password").arg(fileName);
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return QStringLiteral("\"%1\" uses an unsupported security scheme").arg(fileName);
        default:
            return QStringLiteral("Cannot read \"%1\" as a PDF file").arg(fileName);
    }
}

// A PDF's header stands within its first 1024 bytes. Checking it first gives other files a
// clear error without handing them to the PDF library, which leaks on some failed loads.
QPdfDocument::Error checkHeader(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists()) return QPdfDocument::Error::FileNotFound;
    if (!file.open(QIODevice::ReadOnly)) return QPdfDocument::Error::Unknown;
    return file.read(1024).contains("%PDF-") ? QPdfDocument::Error::None
                                             : QPdfDocument::Error::InvalidFileFormat;
}

}  // namespace

PdfPageViewer::PdfPageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // keeps the fit-width zoom steady
}

PdfPageViewer::~PdfPageViewer() = default;

void PdfPageViewer::loadFromFile(const QString& fileName) {
    // Loaded aside first, so that a failed load leaves the sample on show.
    auto loaded = std::make_unique<QPdfDocument>(nullptr);
    QPdfDocument::Error error = checkHeader(fileName);
    if (error == QPdfDocument::Error::None) error = loaded->load(fileName);
    if (error == QPdfDocument::Error::None && loaded->pageCount() < 1)
        error = QPdfDocument::Error::InvalidFileFormat;
    if (error != QPdfDocument::Error::None) throw PlatformError(loadErrorText(error, fileName));
    document_ = std::move(loaded);
    regions_.clear();
    renderCache_.clear();
    press_.reset();
    relayout();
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
    pixelsPerInch_ = std::max(1, pixelsPerInch);
    relayout();
}

double PdfPageViewer::zoom() const {
    if (fixedZoom_) return *fixedZoom_;
    double widest = 0;
    for (int i = 0; i < pageCount(); ++i) widest = std::max(widest, pageSizeAt100(i).width());
    if (widest <= 0) return 100.0;
    return std::max(1.0, (viewport()->width() - 2 * kPageGap) * 100.0 / widest);
}

void PdfPageViewer::setZoom(double percent) {
    fixedZoom_ = std::max(1.0, percent);
    relayout();
}

void PdfPageViewer::clearAllRegions() {
    regions_.clear();
    viewport()->update();
}

bool PdfPageViewer::highlightRegion(const QRect& pageRect, int page, const QColor& color) {
    if (page < 1 || page > pageCount()) return false;
    regions_.append({pageRect, page, color});
    viewport()->update();
    return true;
}

QPoint PdfPageViewer::viewportPoint(int page, const QPoint& pagePixel) const {
    const QRect pageRect = pageRectInContent(page - 1);
    const QPointF scaled = QPointF(pagePixel) * scale();
    return pageRect.topLeft() + QPoint(std::lround(scaled.x()), std::lround(scaled.y())) -
           contentOffset();
}

QSizeF PdfPageViewer::pageSizeAt100(int index) const {
    if (!document_) return {};
    return document_->pagePointSize(index) * (pixelsPerInch_ / 72.0);
}

QSize PdfPageViewer::contentSize() const {
    int width = 0;
    int height = kPageGap;
    for (int i = 0; i < pageCount(); ++i) {
        const QSizeF size = pageSizeAt100(i) * scale();
        width = std::max(width, int(std::lround(size.width())));
        height += int(std::lround(size.height())) + kPageGap;
    }
    return {width + 2 * kPageGap, height};
}

QRect PdfPageViewer::pageRectInContent(int index) const {
    const QSize content = contentSize();
    const int left = std::max(0, (viewport()->width() - content.width()) / 2);
    int top = kPageGap;
    for (int i = 0; i < index; ++i)
        top += int(std::lround(pageSizeAt100(i).height() * scale())) + kPageGap;
    const QSizeF size = pageSizeAt100(index) * scale();
    const QSize pixels(int(std::lround(size.width())), int(std::lround(size.height())));
    return {QPoint(left + (content.width() - pixels.width()) / 2, top), pixels};
}

QPoint PdfPageViewer::contentOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

std::optional<int> PdfPageViewer::pageIndexAt(const QPoint& viewportPos) const {
    const QPoint contentPos = viewportPos + contentOffset();
    for (int i = 0; i < pageCount(); ++i)
        if (pageRectInContent(i).contains(contentPos)) return i;
    return std::nullopt;
}

QPoint PdfPageViewer::toPagePixel(int index, const QPoint& viewportPos) const {
    const QRect pageRect = pageRectInContent(index);
    const QPointF offset = QPointF(viewportPos + contentOffset() - pageRect.topLeft()) / scale();
    const QSizeF limit = pageSizeAt100(index);
    return {int(std::clamp(std::floor(offset.x()), 0.0, std::floor(limit.width()))),
            int(std::clamp(std::floor(offset.y()), 0.0, std::floor(limit.height())))};
}

const QImage& PdfPageViewer::renderedPage(int index, const QSize& size) {
    QImage& image = renderCache_[index];
    if (image.size() != size) image = document_->render(index, size);
    return image;
}

void PdfPageViewer::relayout() {
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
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
    for (int i = 0; i < pageCount(); ++i) {
        const QRect pageRect = pageRectInContent(i);
        if (!pageRect.intersects(visible)) continue;
        const QRect target = pageRect.translated(-offset);
        painter.fillRect(target, Qt::white);
        painter.drawImage(target.topLeft(), renderedPage(i, pageRect.size()));
    }
    // Multiplying keeps the page's print readable under the marker colour.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const HighlightRegion& region : regions_) {
        const QPoint topLeft = viewportPoint(region.page, region.rect.topLeft());
        const QPoint bottomRight = viewportPoint(
            region.page, region.rect.topLeft() + QPoint(region.rect.width(), region.rect.height()));
        painter.fillRect(QRect(topLeft, bottomRight - QPoint(1, 1)), region.color);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (press_) {
        painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        painter.drawRect(
            QRect(viewportPoint(press_->page, press_->pagePixel), press_->current).normalized());
    }
}

void PdfPageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PdfPageViewer::mousePressEvent(QMouseEvent* event) {
    const std::optional<int> index = pageIndexAt(event->position().toPoint());
    if (!index) return;
    const QPoint pagePixel = toPagePixel(*index, event->position().toPoint());
    press_ = Press{*index + 1, pagePixel, event->position().toPoint()};
    emit mouseActivity(ViewerMouseActivity::ButtonDown, *index + 1, pagePixel.x(), pagePixel.y(), 0,
                       0);
}

void PdfPageViewer::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    press_->current = event->position().toPoint();
    viewport()->update();
}

void PdfPageViewer::mouseReleaseEvent(QMouseEvent* event) {
    if (!press_) return;
    const Press press = *press_;
    press_.reset();
    viewport()->update();
    const QPoint release = toPagePixel(press.page - 1, event->position().toPoint());
    emit mouseActivity(ViewerMouseActivity::ButtonUp, press.page, press.pagePixel.x(),
                       press.pagePixel.y(), std::abs(release.x() - press.pagePixel.x()),
                       std::abs(release.y() - press.pagePixel.y()));
}

}  // namespace corvane
