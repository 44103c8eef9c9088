/*
 * Sets up the report system and the two print commands. Each command sets FCurrentRecordOnly and
 * then executes the job with both panels disabled. The report calls the before-print hook, which
 * rewinds the data for a full print and reads the page count. It then calls the print hook, which
 * hands the bar, text and data tables and that count to printPlainJob.
 */
#include "conversions.h"
#include "fmBarMain.h"
#include "plain_print.h"

namespace corvane {

void TfrmBCMain::connectPrintCommands() {
    RvSystem1.setParentWidget(this);
    RvSystem1.settings.SystemPreview.FormWidth = 800;
    RvSystem1.settings.SystemPreview.FormHeight = 600;
    RvSystem1.settings.SystemPrinter.Title = QStringLiteral("Rave Report");
    // The hooks call back into this window, so they rely on FCurrentRecordOnly and FPages, which
    // are set before the job runs.
    RvSystem1.OnBeforePrint = [this](BaseReport&) { RvSystem1BeforePrint(); };
    RvSystem1.OnPrint = [this](BaseReport& report) { RvSystem1Print(report); };
    bindCommand(oPrinter1, &QAction::triggered, &TfrmBCMain::oPrinter1Click);
    bindCommand(oPrinterCurrentRecordOnly1, &QAction::triggered,
                &TfrmBCMain::oPrinterCurrentRecordOnly1Click);
}

void TfrmBCMain::oPrinter1Click() {
    FCurrentRecordOnly = false;
    executePrintJob(RvSystem1);
}

void TfrmBCMain::oPrinterCurrentRecordOnly1Click() {
    FCurrentRecordOnly = true;
    executePrintJob(RvSystem1);
}

void TfrmBCMain::RvSystem1BeforePrint() {
    // A full print starts from the first data record, while a current-record print keeps the
    // record the user stands on.
    if (!FCurrentRecordOnly) cdsData.first();
    // The count is read at print time, so the edit's latest text applies, with 1 as the default.
    FPages = strToIntDef(edtPages->text(), 1);
}

void TfrmBCMain::RvSystem1Print(BaseReport& Report) {
    printPlainJob(Report, {cdsBars, cdsTexts, cdsData}, FPages, FCurrentRecordOnly);
}

void TfrmBCMain::executePrintJob(ReportSystem& job) {
    // Restores each widget's earlier enabled state when the guard ends, including when Execute
    // throws.
    struct DisabledWhileAlive {
        explicit DisabledWhileAlive(QWidget* widget)
            : widget(widget), wasEnabled(widget->isEnabled()) {
            widget->setEnabled(false);
        }
        ~DisabledWhileAlive() { widget->setEnabled(wasEnabled); }
        QWidget* widget;
        bool wasEnabled;
    };
    // Both panels stay disabled for the whole job, so their commands cannot start another job or
    // change the tables while it prints.
    const DisabledWhileAlive toolBar(pnlTools), workPanel(pnlMain);
    job.Execute();
}

}  // namespace corvane
