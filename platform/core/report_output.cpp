#include "report_output.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#include "platform_error.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace corvane {
namespace {

// The PDF engine takes megabytes of buffer for every page it compresses. Left to its defaults
// the allocator gives that memory back to the system after each page and faults it in again
// for the next, which costs more than all the drawing of a page; so large blocks stay in the
// heap and are reused.
void keepLargeBuffersForReuse() {
#ifdef __GLIBC__
    static const bool tuned =
        mallopt(M_MMAP_THRESHOLD, 32 << 20) && mallopt(M_TRIM_THRESHOLD, 64 << 20);
    Q_UNUSED(tuned);
#endif
}

}  // namespace

ReportPageRange ReportPageRange::clippedTo(int pageCount) const {
    return {std::max(1, first), std::min(pageCount, last)};
}

bool paintReport(const ReportDisplayList& pages, QPagedPaintDevice& device, ReportPageRange range,
                 const ReportOutputProgress& progress) {
    const ReportPageRange pagesToPaint = range.clippedTo(pages.pageCount());
    const int first = pagesToPaint.first;
    const int last = pagesToPaint.last;
    keepLargeBuffersForReuse();
    QPainter painter;
    if (pagesToPaint.empty() || !painter.begin(&device)) return false;
    // Images go into the file as they are: no lossy compression, no smoothing.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (int page = first; page <= last; ++page) {
        if (progress && !progress(page)) return false;
        if (page > first && !device.newPage()) return false;
        pages.replayPage(page - 1, painter, QSizeF(device.logicalDpiX(), device.logicalDpiY()));
    }
    return painter.end();
}

void writeReportPdf(const ReportDisplayList& pages, const QString& fileName, ReportPageRange range,
                    int dotsPerInch, const QString& title) {
    if (range.clippedTo(pages.pageCount()).empty())
        throw PlatformError(QStringLiteral("The page range holds no page of the report."));
    const QString shownName = QFileInfo(fileName).absoluteFilePath();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(shownName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(dotsPerInch);
        writer.setPageSize(QPageSize(pages.pageSizeInches(), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvane"));
        if (!paintReport(pages, writer, range)) {
            file.cancelWriting();
            throw PlatformError(QStringLiteral("Cannot write file \"%1\".").arg(shownName));
        }
    }
    if (!file.commit())
        throw PlatformError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(shownName, file.errorString()));
}

QString withPdfSuffix(const QString& fileName) {
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".pdf") : fileName;
}

QImage renderReportPage(const ReportDisplayList& pages, int index, double dotsPerInch) {
    const QSizeF size = pages.pageSizeInches() * dotsPerInch;
    QImage image(std::max(1, int(std::ceil(size.width()))),
                 std::max(1, int(std::ceil(size.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The exact resolution: the image's own is a whole number of dots per metre.
    pages.replayPage(index, painter, QSizeF(dotsPerInch, dotsPerInch));
    return image;
}

}  // namespace corvane
