/*
 * Runs a report job in a fixed order: the options dialog (skipped when setup is not allowed), the
 * file name for file output, the printer choices, page recording through the two events, and then
 * output to the printer, a PDF file or the preview. The status window and report object are
 * locals, so an exception releases them on the way out.
 */
#include "report_system.h"

#include <QFileInfo>
#include <memory>

#include "dialog_seam.h"
#include "report_output.h"
#include "report_output_options_dialog.h"
#include "report_preview_dialog.h"
#include "report_printer_output.h"
#include "report_status_dialog.h"

namespace corvane {
namespace {

// The file the job writes: the name from the dialog, or one asked for now.
QString chosenFileName(const ReportOutputOptionsDialog& options, QWidget* parent) {
    // A name already entered in the options dialog wins. An empty result means the save dialog was
    // cancelled and is passed on unchanged.
    QString fileName = options.fileName();
    if (fileName.isEmpty())
        fileName = dialogs().saveFileName(parent, ReportOutputOptionsDialog::pdfFileRequest());
    return fileName.isEmpty() ? fileName : withPdfSuffix(fileName);
}

ReportPageRange chosenRange(const ReportOutputOptionsDialog& options) {
    // The empty range stands for every page.
    if (options.allPages()) return {};
    return {options.firstPage(), options.lastPage()};
}

}  // namespace

bool ReportSystem::Execute() {
    ReportOutputOptionsDialog options(settings, parent_);
    // Without ssAllowSetup the dialog is never shown, and its initial choices are used as they
    // stand.
    if (settings.allows(ReportSetupOption::ssAllowSetup) &&
        dialogs().exec(options) != QDialog::Accepted)
        return false;
    const ReportDestination destination = options.destination();
    QString fileName;
    // The file name is asked for before the events run, so cancelling it records no pages.
    if (destination == ReportDestination::rdFile) {
        fileName = chosenFileName(options, parent_);
        if (fileName.isEmpty()) return false;
    }
    options.applyToPrinter();

    // Only printer output lays the pages out on the printer's own paper; preview and file output
    // use Letter.
    const QSizeF paper = destination == ReportDestination::rdPrinter
                             ? reportPaperOf(options.printer())
                             : QSizeF(8.5, 11);
    ReportDisplayList pages(paper, settings.SystemFiler.StreamMode);
    std::unique_ptr<ReportStatusDialog> status;
    if (settings.has(ReportSystemOption::soShowStatus)) {
        status = std::make_unique<ReportStatusDialog>(settings.TitleStatus, parent_);
        status->show();
    }
    BaseReport report(pages, [&](int page) {
        if (status) status->showStatus(settings.SystemFiler.StatusFormat, page);
    });
    // Cancel in the status window cancels the report object. That is checked only after OnPrint
    // returns, and then the job returns false before the pages are finished or output.
    if (status)
        QObject::connect(status.get(), &ReportStatusDialog::cancelPressed, status.get(),
                         [&report] { report.Cancel(); });
    if (OnBeforePrint) OnBeforePrint(report);
    if (OnPrint) OnPrint(report);
    if (report.Cancelled()) return false;
    pages.finishPages();

    switch (destination) {
        case ReportDestination::rdPrinter:
            return printReport(pages, options.printer(), chosenRange(options),
                               settings.SystemPrinter.Title, settings.SystemPrinter.StatusFormat,
                               status.get());
        case ReportDestination::rdFile:
            writeReportPdf(pages, fileName, chosenRange(options), 1200,
                           settings.SystemPrinter.Title);
            return true;
        case ReportDestination::rdPreview:
            break;
    }
    // The status window is closed before the modal preview opens. Printer and file output return
    // inside the switch with it still shown.
    status.reset();
    ReportPreviewDialog preview(pages, settings, parent_);
    dialogs().exec(preview);
    return true;
}

}  // namespace corvane
