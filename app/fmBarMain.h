#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "data_grid.h"
#include "data_navigator.h"
#include "data_set.h"
#include "dialog_seam.h"
#include "error_box.h"
#include "report_system.h"
#include "up_down.h"

namespace corvane {

class THtmlInfo;
class BaseReport;

// The program's one window: the job tables, the open and print menus and every command.
// Components and handlers are public under their own names so that tests can reach them.
class TfrmBCMain : public QWidget {
public:
    explicit TfrmBCMain(QWidget* parent = nullptr);
    ~TfrmBCMain() override;

    // Top bar.
    QFrame* pnlTools;
    QPushButton* btnLoad;
    QPushButton* btnSave;
    QPushButton* btnPrint;

    // Picture in front of the top bar's right end.
    QFrame* Panel1;
    QLabel* Image1;

    // Work panel.
    QWidget* pnlMain;
    QLabel* lblFields;
    QLabel* lblPages;
    QLineEdit* edtPages;
    UpDown* udPages;
    QPushButton* btnAddBar;
    QPushButton* btnEditBar;
    QPushButton* btnDelBar;
    QPushButton* btnAddText;
    QPushButton* btnEditText;
    QPushButton* btnDelText;
    QLabel* lblBars;
    QLabel* lblTexts;
    QLabel* lblData;
    DataGrid* dbgFields;
    DataGrid* dbgBars2;
    DataGrid* dbgTexts2;
    DataNavigator* DBNavigator1;
    DataGrid* dbgData2;

    // Open menu.
    QMenu* pmOpen;
    QAction* CSVFile1;  // submenu
    QAction* KeepCurrentSettings1;
    QAction* ClearCurrentSettings1;
    QAction* emplateFile1;  // submenu
    QAction* LoadTemplateDataFile1;
    QAction* KeepCurrentData1;

    // Print menu.
    QMenu* pmPrint;
    QAction* oPrinter1;
    QAction* oPrinterCurrentRecordOnly1;
    QAction* N1;
    QAction* oPDF1;
    QAction* oPDFCurrentRecordOnly1;
    QAction* N2;
    QAction* MergePDFToPrinter1;
    QAction* MergePDFToPrinterCurrentRecordOnly1;

    // File dialogs, shown through the dialog seam.
    FileRequest dlgOpenFile;
    FileRequest dlgOpenTemp;
    FileRequest SaveDialog1;
    FileRequest odPDF;

    // The job tables.
    DataSet cdsFields{QStringLiteral("cdsFields")};
    DataSet cdsBars{QStringLiteral("cdsBars")};
    DataSet cdsTexts{QStringLiteral("cdsTexts")};
    DataSet cdsData{QStringLiteral("cdsData")};

    // Window handlers.
    void FormCreate();
    void btnLoadClick();
    void btnPrintClick();
    // Clears Key when it may not be typed into the page count.
    void edtPagesKeyPress(QChar& Key);
    void oPDF1Click();
    void oPDFCurrentRecordOnly1Click();

    // Job tables.
    void ClearSettings();
    void ClearData();

    // Data file import.
    void LoadDataFile(const QString& FileName);
    void SetDataColumnWidths();
    void FillSampleValues();

    // ---- Open commands and settings file ----
    void KeepCurrentSettings1Click();
    void ClearCurrentSettings1Click();
    void LoadTemplateDataFile1Click();
    void KeepCurrentData1Click();
    void btnSaveClick();
    // Returns the data file's path that the settings file names, empty when none.
    QString LoadSettingsFile(const QString& FileName);
    void SaveSettingsFile(const QString& FileName);
    void LoadBarRec(const THtmlInfo& Info);
    void LoadTextRec(const THtmlInfo& Info);

    // ---- Placement commands ----
    void btnAddBarClick();
    void btnEditBarClick();
    void btnDelBarClick();
    void btnAddTextClick();
    void btnEditTextClick();
    void btnDelTextClick();
    void dbgBars2DblClick();
    void dbgTexts2DblClick();

    // ---- Plain print ----
    ReportSystem RvSystem1;
    void oPrinter1Click();
    void oPrinterCurrentRecordOnly1Click();
    void RvSystem1BeforePrint();
    void RvSystem1Print(BaseReport& Report);
    // Runs a print job with the tool bar and the work panel disabled, so that no other job
    // starts and no table changes while the job's status window lets the user interface run.
    void executePrintJob(ReportSystem& job);

    // ---- Merge print ----
    ReportSystem RvSystem2;
    QString odPDFFileName;  // the source PDF chosen in odPDF
    void MergePDFToPrinter1Click();
    void MergePDFToPrinterCurrentRecordOnly1Click();
    void RvSystem2Print(BaseReport& Report);
    void runMergePrint(bool currentRecordOnly);

    // State read by tests and by the commands.
    int pages() const { return FPages; }
    const QString& curFile() const { return CurFile; }
    void setCurFile(const QString& fileName) { CurFile = fileName; }
    bool currentRecordOnly() const { return FCurrentRecordOnly; }

private:
    void createTopBar();
    void createWorkPanel();
    void createMenus();
    void createFileDialogs();
    void declareFixedTables();
    void sizePlacementColumns();
    void setUpKeyboard();

    // Runs handler as one command whenever signal fires: a PlatformError ends it in the
    // error box.
    template <typename Sender, typename Signal>
    void bindCommand(Sender* sender, Signal signal, void (TfrmBCMain::*handler)());

    void connectWindowCommands();
    void connectOpenCommands();
    void connectPlacementCommands();
    void connectPrintCommands();
    void connectMergeCommands();

    int FPages = 1;
    QString CurFile;
    bool FCurrentRecordOnly = false;
};

template <typename Sender, typename Signal>
void TfrmBCMain::bindCommand(Sender* sender, Signal signal, void (TfrmBCMain::*handler)()) {
    QObject::connect(sender, signal, this, [this, handler] {
        runCommand(this, [this, handler] { (this->*handler)(); });
    });
}

}  // namespace corvane
