#pragma once

#include <functional>

#include "report_base.h"
#include "report_settings.h"

class QWidget;

namespace corvane {

// The report job component. Execute shows the Output Options dialog, runs the before-print and
// print events with a report object that records the pages (under a status dialog that is not
// modal and whose Cancel drops the job), then prints the pages, shows them in the preview or
// writes them to a PDF file. Every dialog goes through dialogs().
class ReportSystem {
public:
    using PrintEvent = std::function<void(BaseReport& report)>;

    ReportSettings settings;
    PrintEvent OnBeforePrint;
    PrintEvent OnPrint;

    // Parent of the job's dialogs; may be null.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    // True when the job's pages were output; false when the user cancelled the Output Options
    // dialog, the status dialog or the file name. An error raised by an event (or by the output)
    // propagates after everything of the job is released; nothing is then output.
    bool Execute();

private:
    QWidget* parent_ = nullptr;
};

}  // namespace corvane
