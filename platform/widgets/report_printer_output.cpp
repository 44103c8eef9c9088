/*
 * Prepares a printer for a report and paints the pages in a range on it. The per-page callback
 * updates the optional status window, runs pending messages so its Cancel can be pressed, and
 * aborts the printer once cancel is requested. Cancelling returns false, while an invalid printer,
 * an empty range or a failed paint raises PlatformError.
 */
#include "report_printer_output.h"

#include <QPrinter>

#include "pending_messages.h"
#include "platform_error.h"
#include "report_status_dialog.h"

namespace corvane {

QSizeF reportPaperOf(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid())
        return printer.pageLayout().fullRect(QPageLayout::Inch).size();
    // PDF output or an invalid printer gets Letter, 8.5 by 11 inches.
    return QSizeF(8.5, 11);
}

bool printReport(const ReportDisplayList& pages, QPrinter& printer, ReportPageRange range,
                 const QString& jobName, const QString& statusFormat, ReportStatusDialog* status) {
    // The range is checked against the page count before the printer is touched.
    if (range.clippedTo(pages.pageCount()).empty())
        throw PlatformError(QStringLiteral("The page range holds no page of the report."));
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
        throw PlatformError(QStringLiteral("Printer selected is not valid"));
    printer.setDocName(jobName);
    printer.setFullPage(true);
    const QSizeF paper = pages.pageSizeInches();
    // Wide paper is given in portrait form with landscape orientation: an 11 by 8.5 inch page
    // becomes an 8.5 by 11 page size turned landscape.
    const bool landscape = paper.width() > paper.height();
    printer.setPageSize(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Inch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // cancelled tells a user abort, which returns false, from a failed paint, which throws.
    bool cancelled = false;
    const bool printed = paintReport(pages, printer, range, [&](int page) {
        if (status) status->showStatus(statusFormat, page);
        processPendingMessages();
        cancelled = status && status->cancelRequested();
        if (cancelled) printer.abort();
        return !cancelled;
    });
    if (cancelled) return false;
    if (!printed)
        throw PlatformError(QStringLiteral("Printing on \"%1\" failed").arg(printer.printerName()));
    return true;
}

}  // namespace corvane
