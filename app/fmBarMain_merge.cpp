/*
 * Sets up the merge print job and runs it. The two merge commands differ only in whether one
 * record or all are printed. runMergePrint asks for the source PDF and stores it and the record
 * choice in members. It then runs RvSystem2, whose OnPrint handler reads them back in
 * RvSystem2Print.
 */
#include "busy_cursor.h"
#include "fmBarMain.h"
#include "merge_print.h"

namespace corvane {

void TfrmBCMain::connectMergeCommands() {
    RvSystem2.setParentWidget(this);
    RvSystem2.settings.SystemFiler.StreamMode = ReportStreamMode::smTempFile;
    RvSystem2.settings.SystemPrinter.Title = QStringLiteral("Corvane Report");
    RvSystem2.OnPrint = [this](BaseReport& report) { RvSystem2Print(report); };
    bindCommand(MergePDFToPrinter1, &QAction::triggered, &TfrmBCMain::MergePDFToPrinter1Click);
    bindCommand(MergePDFToPrinterCurrentRecordOnly1, &QAction::triggered,
                &TfrmBCMain::MergePDFToPrinterCurrentRecordOnly1Click);
}

void TfrmBCMain::MergePDFToPrinter1Click() {
    runMergePrint(false);
}

void TfrmBCMain::MergePDFToPrinterCurrentRecordOnly1Click() {
    runMergePrint(true);
}

void TfrmBCMain::runMergePrint(bool currentRecordOnly) {
    const QString source = askOpenFileName(this, odPDF);
    if (source.isEmpty()) return;
    odPDFFileName = source;
    BusyCursor hourglass;
    FCurrentRecordOnly = currentRecordOnly;
    // For all records the data table is rewound first; otherwise the current record is kept.
    if (!currentRecordOnly) cdsData.first();
    executePrintJob(RvSystem2);
}

void TfrmBCMain::RvSystem2Print(BaseReport& Report) {
    printMergeJob(Report, {cdsBars, cdsTexts, cdsData}, odPDFFileName, FCurrentRecordOnly);
}

}  // namespace corvane
