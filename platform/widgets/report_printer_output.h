#pragma once

#include <QSizeF>

#include "report_output.h"

class QPrinter;

namespace corvane {

class ReportStatusDialog;

// The paper of a printer in inches, as the report object draws on it: the printer's own paper
// for a real printer, Letter otherwise.
QSizeF reportPaperOf(const QPrinter& printer);

// Prints the pages of the range on the printer (whose name, copies, collation and duplex are
// set), one printer page per report page at the report's paper size, with no margins. A status
// window shows the status format for each page; its Cancel aborts the print job. Returns false
// when the job was cancelled; raises PlatformError when the printer cannot print.
bool printReport(const ReportDisplayList& pages, QPrinter& printer, ReportPageRange range,
                 const QString& jobName, const QString& statusFormat,
                 ReportStatusDialog* status = nullptr);

}  // namespace corvane
