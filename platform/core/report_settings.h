#pragma once

#include <QString>
#include <set>

namespace corvane {

// Where a report job's pages go.
enum class ReportDestination { rdPrinter, rdPreview, rdFile };

// Where the generated pages wait until they are output.
enum class ReportStreamMode { smMemory, smTempFile };

// What the Output Options dialog lets the user choose.
enum class ReportSetupOption {
    ssAllowSetup,  // show the Output Options dialog at all
    ssAllowCopies,
    ssAllowCollate,
    ssAllowDuplex,
    ssAllowDestPreview,
    ssAllowDestPrinter,
    ssAllowDestFile,
    ssAllowPrinterSetup,
    ssAllowPreviewSetup,  // the preview has no setup of its own
};

enum class ReportSystemOption {
    soShowStatus,
    soAllowPrintFromPreview,
    soAllowSaveFromPreview,
    soPreviewModal,  // the preview is always modal: the pages live only as long as the job
};

enum class ReportWindowState { wsNormal, wsMaximized };

struct ReportFilerSettings {
    QString StatusFormat = QStringLiteral("Generating page %p");  // "%p": the page number
    ReportStreamMode StreamMode = ReportStreamMode::smMemory;
};

struct ReportPreviewSettings {
    int FormWidth = 640;
    int FormHeight = 480;
    ReportWindowState FormState = ReportWindowState::wsMaximized;
    double ZoomFactor = 100;  // percent
};

// Positions are always inches from the paper's top-left corner, with no margins.
struct ReportPrinterSettings {
    QString StatusFormat = QStringLiteral("Printing page %p");
    QString Title;  // the print job's name
};

struct ReportSettings {
    QString TitleSetup = QStringLiteral("Output Options");
    QString TitleStatus = QStringLiteral("Report Status");
    QString TitlePreview = QStringLiteral("Report Preview");
    ReportFilerSettings SystemFiler;
    ReportPreviewSettings SystemPreview;
    ReportPrinterSettings SystemPrinter;
    std::set<ReportSetupOption> SystemSetups = {
        ReportSetupOption::ssAllowSetup,        ReportSetupOption::ssAllowCopies,
        ReportSetupOption::ssAllowCollate,      ReportSetupOption::ssAllowDuplex,
        ReportSetupOption::ssAllowDestPreview,  ReportSetupOption::ssAllowDestPrinter,
        ReportSetupOption::ssAllowDestFile,     ReportSetupOption::ssAllowPrinterSetup,
        ReportSetupOption::ssAllowPreviewSetup,
    };
    std::set<ReportSystemOption> SystemOptions = {
        ReportSystemOption::soShowStatus,
        ReportSystemOption::soAllowPrintFromPreview,
        ReportSystemOption::soAllowSaveFromPreview,
        ReportSystemOption::soPreviewModal,
    };
    ReportDestination DefaultDest = ReportDestination::rdPreview;

    bool allows(ReportSetupOption option) const { return SystemSetups.count(option) != 0; }
    bool has(ReportSystemOption option) const { return SystemOptions.count(option) != 0; }
};

// A status format with "%p" replaced by the page number.
QString formatReportStatus(const QString& format, int page);

}  // namespace corvane
