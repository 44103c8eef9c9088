/*
 * Runs the open and save commands. Opening a data file clears the data, and for
 * ClearCurrentSettings the placements too. It then runs the three import steps and enters the
 * working state, which shows the work panel and enables Print and the keep commands. Opening a
 * settings file clears the placements and reads them, then either loads the data file it names or
 * keeps the current data. Saving writes the current file, the page count and the job tables
 * through the settings writer.
 */
#include <QFileInfo>

#include "busy_cursor.h"
#include "fmBarMain.h"
#include "message_dialogs.h"
#include "settings_reader.h"
#include "settings_writer.h"

namespace corvane {
namespace {

void runDataSteps(TfrmBCMain& window, const QString& dataFile) {
    // The order matters: the widths and samples read the fields and records that LoadDataFile
    // defines.
    window.LoadDataFile(dataFile);
    window.SetDataColumnWidths();
    window.FillSampleValues();
}

void enterWorkingState(TfrmBCMain& window) {
    window.btnPrint->setEnabled(true);
    // Rewinds cdsFields, which FillSampleValues leaves past its last row.
    window.cdsFields.first();
    window.pnlMain->show();
    window.KeepCurrentSettings1->setEnabled(true);
    window.KeepCurrentData1->setEnabled(true);
}

// The two data-file commands; only the clearing of the placements tells them apart.
void openDataFile(TfrmBCMain& window, bool clearSettings) {
    const QString dataFile = askOpenFileName(&window, window.dlgOpenFile);
    if (dataFile.isEmpty()) return;
    // Set before the import, so it stays the current file even if the import raises partway.
    window.setCurFile(dataFile);
    // The panel is hidden while the tables are rebuilt; enterWorkingState shows it again.
    window.pnlMain->hide();
    window.ClearData();
    if (clearSettings) window.ClearSettings();
    runDataSteps(window, dataFile);
    enterWorkingState(window);
}

}  // namespace

void TfrmBCMain::connectOpenCommands() {
    bindCommand(KeepCurrentSettings1, &QAction::triggered, &TfrmBCMain::KeepCurrentSettings1Click);
    bindCommand(ClearCurrentSettings1, &QAction::triggered,
                &TfrmBCMain::ClearCurrentSettings1Click);
    bindCommand(LoadTemplateDataFile1, &QAction::triggered,
                &TfrmBCMain::LoadTemplateDataFile1Click);
    bindCommand(KeepCurrentData1, &QAction::triggered, &TfrmBCMain::KeepCurrentData1Click);
    bindCommand(btnSave, &QPushButton::clicked, &TfrmBCMain::btnSaveClick);
}

void TfrmBCMain::KeepCurrentSettings1Click() {
    openDataFile(*this, false);
}

void TfrmBCMain::ClearCurrentSettings1Click() {
    // Confirmation is asked only while the work panel is shown; any answer but Yes leaves
    // everything as it was.
    if (!pnlMain->isHidden() &&
        showMessage(this, MessageKind::Confirmation,
                    QStringLiteral("Are you sure that you want to unload the current \r\n"
                                   "file and settings and load a new file?"),
                    MessageButtons::YesNo) != MessageResult::Yes)
        return;
    openDataFile(*this, true);
}

void TfrmBCMain::LoadTemplateDataFile1Click() {
    const QString settingsFile = askOpenFileName(this, dlgOpenTemp);
    if (settingsFile.isEmpty()) return;
    // If the named data file turns out to be missing, the data stays cleared, the placements just
    // read remain, and both the panel and the current file are left as they were.
    ClearData();
    ClearSettings();
    const QString dataFile = LoadSettingsFile(settingsFile);
    // A folder of that name is no data file either.
    if (dataFile.isEmpty() || !QFileInfo(dataFile).isFile()) {
        showMessage(this, MessageKind::Warning,
                    QStringLiteral("Could not locate data file to load.  Please load the data file "
                                   "separately."));
        return;
    }
    setCurFile(dataFile);
    runDataSteps(*this, dataFile);
    enterWorkingState(*this);
}

void TfrmBCMain::KeepCurrentData1Click() {
    const QString settingsFile = askOpenFileName(this, dlgOpenTemp);
    if (settingsFile.isEmpty()) return;
    // Only the placements are replaced. The data, its fields and the current file stay, and the
    // data file name that LoadSettingsFile returns is ignored.
    ClearSettings();
    LoadSettingsFile(settingsFile);
    enterWorkingState(*this);
}

void TfrmBCMain::btnSaveClick() {
    if (CurFile.isEmpty()) {
        showMessage(this, MessageKind::Confirmation,
                    QStringLiteral("No file has been loaded.  Nothing to save."));
        return;
    }
    const QString chosen = askSaveFileName(this, SaveDialog1);
    if (chosen.isEmpty()) return;
    SaveSettingsFile(withSettingsExtension(chosen));
}

QString TfrmBCMain::LoadSettingsFile(const QString& FileName) {
    // The settings file's page count goes straight into the page count field through the callback.
    return corvane::LoadSettingsFile(FileName, cdsBars, cdsTexts,
                                     [this](const QString& pages) { edtPages->setText(pages); });
}

void TfrmBCMain::SaveSettingsFile(const QString& FileName) {
    const BusyCursor hourglass;
    // Writes the page count as the text shown in edtPages, along with the current file's path.
    corvane::SaveSettingsFile(FileName, {CurFile, edtPages->text(), cdsFields, cdsBars, cdsTexts});
}

void TfrmBCMain::LoadBarRec(const THtmlInfo& Info) {
    corvane::LoadBarRec(Info, cdsBars);
}

void TfrmBCMain::LoadTextRec(const THtmlInfo& Info) {
    corvane::LoadTextRec(Info, cdsTexts);
}

}  // namespace corvane
