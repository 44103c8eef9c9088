/*
 * Drives the main window's open and save commands by triggering its menu actions and Save button.
 * Before each trigger, ScriptedDialogs is given queued answers for file and message dialogs, and
 * it records every request it receives. Most tests start from the job that startJob builds. They
 * then compare the one-line summary from windowState, the placement and data tables, and the
 * recorded dialogs. Settings files are XML text assembled by settingsText and written with
 * writeFile, so each test controls the exact content the commands read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <vector>

#include "main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/test_helpers.h"

namespace corvane::test {
namespace {

// Exact confirmation text expected when Clear Current Settings is triggered while a job is shown,
// including the CR LF in the middle.
const QString kQuestion = QStringLiteral(
    "Are you sure that you want to unload the current \r\nfile and settings and load a new file?");
// Warning expected when a settings file names a data file that cannot be loaded: one that is
// absent, empty or a folder.
const QString kMissingData =
    QStringLiteral("Could not locate data file to load.  Please load the data file separately.");
const QString kNothingToSave = QStringLiteral("No file has been loaded.  Nothing to save.");

// Inserts the three values as they are, with no escaping. Pages and placements can therefore carry
// non-numbers or broken records. For example, settingsText("d.csv", "3", "") gives FilePath
// FileName="d.csv" and <Pages> 3 </Pages>.
QByteArray settingsText(const QString& dataFile, const QByteArray& pages,
                        const QByteArray& placements) {
    return "<?xml version=\"1.0\"?>\r\n<BarProject>\r\n  <FilePath FileName=\"" +
           dataFile.toUtf8() + "\"> </FilePath>\r\n  <Pages> " + pages + " </Pages>\r\n" +
           placements + "</BarProject>\r\n";
}

// One barcode placement named Serial on page 2 and one bold text placement named Title on page 1.
// Several tests check for exactly these names after loading.
const QByteArray kSettingsPlacements =
    "  <BarRec Name=\"Serial\" Page=\"2\" Left=\"1\" Top=\"1\" Right=\"2\" Bottom=\"2\" "
    "Width=\"1\" BarFormat=\"18x18\"> </BarRec>\r\n"
    "  <TextRec Name=\"Title\" Page=\"1\" Left=\"0.5\" Top=\"0.5\" Right=\"2.5\" Bottom= \"\" "
    "Width=\"2\" Font=\"Arial\" FontSize=\"12\" Bold=\"True\"> </TextRec>\r\n";

class OpenCommandsTest : public MainWindowFixture {
protected:
    // Built before each test body, so fractions such as 0.5 in kSettingsPlacements are read with a
    // point; the comma-locale test opens its own scope on top of this one.
    LocaleScope pointLocale_{pointLocale()};  // the settings files below write a point
    // What the open commands change besides the tables, in one line.
    QString windowState() {
        // Gives the current file relative to the temp folder, so a job opened from first.csv reads
        // "file first.csv" whatever the temp path is.
        TfrmBCMain& w = window();
        const auto onOff = [](bool on) {
            return on ? QStringLiteral("on") : QStringLiteral("off");
        };
        return QStringLiteral("panel %1, print %2, keep %3/%4, pages %5, file %6")
            .arg(w.pnlMain->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                 onOff(w.btnPrint->isEnabled()), onOff(w.KeepCurrentSettings1->isEnabled()),
                 onOff(w.KeepCurrentData1->isEnabled()), w.edtPages->text(),
                 QDir(tempPath({})).relativeFilePath(w.curFile()));
    }

    // A job as "Clear Current Settings" leaves it, with one barcode placement and 2 pages.
    void startJob() {
        // The answer is queued before the trigger because, with nothing loaded, Clear Current
        // Settings goes straight to the file dialog without a question.
        dialogs_.answerOpenFile(writeCsv(QStringLiteral("first.csv"),
                                         QStringLiteral("Code,Name\r\nA1,Anna\r\nB2,Bob\r\n")));
        window().ClearCurrentSettings1->trigger();
        // Adds one barcode placement bound to the Code column, so later tests can check whether
        // placements survive.
        window().cdsBars.append();
        window().cdsBars.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Code"));
        window().cdsBars.post();
        window().edtPages->setText(QStringLiteral("2"));
        // A fatal assertion inside a helper returns only from startJob, not from the calling test.
        ASSERT_EQ(windowState(), "panel shown, print on, keep on/on, pages 2, file first.csv");
    }

    // Column names of the loaded data, in field order.
    QStringList columns() {
        QStringList names;
        for (const Field* field : dataFields()) names << field->name();
        return names;
    }
    std::vector<const Field*> dataFields() {
        std::vector<const Field*> fields;
        for (int i = 0; i < window().cdsData.fieldCount(); ++i)
            fields.push_back(&window().cdsData.field(i));
        return fields;
    }

    // The text of the one message shown since the last call, checked for its kind and buttons.
    QString onlyMessage(MessageKind kind, MessageButtons buttons) {
        // Swapping empties the recorded messages, so the next call sees only messages shown after
        // this one.
        std::vector<MessageRequest> shown;
        shown.swap(dialogs_.messages);
        EXPECT_EQ(shown.size(), 1u);
        // Stops here when nothing was shown, so shown[0] is never read from an empty vector.
        if (shown.empty()) return {};
        EXPECT_EQ(shown[0].kind, kind);
        EXPECT_EQ(shown[0].buttons, buttons);
        return shown[0].text;
    }

    // Declared in the fixture so every test queues answers on, and reads records from, the same
    // dialog script.
    ScriptedDialogs dialogs_;
};

// The pages value set before the trigger is overwritten, so the check inside startJob also shows
// that the clear resets the page edit before startJob sets 2.
TEST_F(OpenCommandsTest, ClearCurrentSettingsWithNothingLoadedAsksNothing) {
    window().edtPages->setText(QStringLiteral("4"));
    startJob();

    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    const FileRequest& request = dialogs_.fileRequests[0];
    EXPECT_EQ(request.filter, QStringLiteral("Comma Delimited File (*.csv);;Text File (*.txt)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(request.mustExist);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(columns(), QStringList({"Code", "Name"}));
    // The Sample column holds the first data row's value for each column, here A1 and Anna.
    EXPECT_EQ(columnValues(window().cdsFields, QStringLiteral("Sample")),
              QStringList({"A1", "Anna"}));
    EXPECT_EQ(window().cdsFields.currentRow(), 0);
}

TEST_F(OpenCommandsTest, ClearCurrentSettingsAsksWhileAJobIsShown) {
    startJob();
    const QString jobState = windowState();

    // No, and Yes followed by a cancelled dialog, leave the job untouched.
    dialogs_.answerMessage(MessageResult::No);
    window().ClearCurrentSettings1->trigger();
    EXPECT_EQ(onlyMessage(MessageKind::Confirmation, MessageButtons::YesNo), kQuestion);
    EXPECT_EQ(dialogs_.fileRequests.size(), 1u) << "No opens no dialog";
    dialogs_.answerMessage(MessageResult::Yes);
    // An empty answer plays a cancelled file dialog.
    dialogs_.answerOpenFile(QString());
    window().ClearCurrentSettings1->trigger();
    EXPECT_EQ(onlyMessage(MessageKind::Confirmation, MessageButtons::YesNo), kQuestion);
    EXPECT_EQ(windowState(), jobState);
    EXPECT_EQ(window().cdsBars.recordCount(), 1);

    // Yes and a file: the placements and page count go, the new data comes.
    dialogs_.answerMessage(MessageResult::Yes);
    dialogs_.answerOpenFile(
        writeCsv(QStringLiteral("second.csv"), QStringLiteral("Serial\r\n7\r\n")));
    window().ClearCurrentSettings1->trigger();
    // Clearing the settings resets the page count to 1 and drops the placement made in startJob.
    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 1, file second.csv");
    EXPECT_EQ(window().cdsBars.recordCount(), 0);
    EXPECT_EQ(columns(), QStringList({"Serial"}));
    // Confirms every queued answer was used, so no question or dialog went missing.
    EXPECT_TRUE(dialogs_.allAnswered());
}

// Other columns replace the data, but the Code placement is kept even though no column of that
// name now exists.
TEST_F(OpenCommandsTest, KeepCurrentSettingsKeepsPlacementsOfMissingColumns) {
    startJob();
    dialogs_.answerOpenFile(
        writeCsv(QStringLiteral("other.txt"), QStringLiteral("X,Y\r\n1,2\r\n")));
    window().KeepCurrentSettings1->trigger();

    EXPECT_TRUE(dialogs_.messages.empty()) << "no question";
    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 2, file other.txt");
    EXPECT_EQ(columnValues(window().cdsBars, QStringLiteral("Name")), QStringList({"Code"}));
    EXPECT_EQ(columns(), QStringList({"X", "Y"}));
}

TEST_F(OpenCommandsTest, CancelledDialogChangesNothing) {
    const struct {
        const char* command;
        // Pointer to a QAction member, so one loop can trigger each of the four menu items on the
        // same window.
        QAction* TfrmBCMain::*item;
    } commands[] = {
        {"Keep Current Settings", &TfrmBCMain::KeepCurrentSettings1},
        {"Clear Current Settings", &TfrmBCMain::ClearCurrentSettings1},
        {"Load Data File Listed in Settings File", &TfrmBCMain::LoadTemplateDataFile1},
        {"Keep Current Data", &TfrmBCMain::KeepCurrentData1},
    };
    startJob();
    const QString jobState = windowState();
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        // Only this command asks a question while a job is shown, so only it gets a Yes. An extra
        // unused answer would make allAnswered fail.
        if (c.item == &TfrmBCMain::ClearCurrentSettings1)
            dialogs_.answerMessage(MessageResult::Yes);
        dialogs_.answerOpenFile(QString());
        (window().*c.item)->trigger();
        EXPECT_EQ(windowState(), jobState);
        EXPECT_EQ(window().cdsBars.recordCount(), 1);
        EXPECT_EQ(columns(), QStringList({"Code", "Name"}));
    }
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(OpenCommandsTest, SettingsFileWithItsDataFileReplacesTheWholeJob) {
    startJob();
    const QString data =
        writeCsv(QStringLiteral("job data.csv"), QStringLiteral("Serial,Title\r\n42,Hello\r\n"));
    dialogs_.answerOpenFile(
        writeFile(QStringLiteral("job.cvn"), settingsText(data, "3", kSettingsPlacements)));
    window().LoadTemplateDataFile1->trigger();

    // The first request came from startJob; the second is the settings-file dialog.
    ASSERT_EQ(dialogs_.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs_.fileRequests[1].filter,
              QStringLiteral("Corvane Template Settings File (*.cvn)"));
    EXPECT_EQ(dialogs_.fileRequests[1].defaultSuffix, QStringLiteral("cvn"));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 3, file job data.csv");
    EXPECT_EQ(columnValues(window().cdsBars, QStringLiteral("Name")), QStringList({"Serial"}));
    // The file's Bold="True" shows up in the table as "true".
    EXPECT_EQ(columnValues(window().cdsTexts, QStringLiteral("Bold")), QStringList({"true"}));
    EXPECT_EQ(columns(), QStringList({"Serial", "Title"}));

    // Saving now records the data file the settings file named.
    dialogs_.answerSaveFile(tempPath(QStringLiteral("again")));
    window().btnSave->click();
    QFile saved(tempPath(QStringLiteral("again.cvn")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved settings hold the full path of the data file that the loaded settings named.
    EXPECT_TRUE(saved.readAll().contains("<FilePath FileName=\"" + data.toUtf8() + "\">"));
}

// Every cell of a table as the grids show it, row by row.
QStringList shownRows(const DataSet& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.fieldCount(); ++column)
            cells << table.cellText(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A job whose data file lies in a folder named in another script, with fractions written in a
// comma locale: saved, cleared and opened again, it finds its data file and keeps its values.
TEST_F(OpenCommandsTest, SavedJobOpensWithItsDataFileFromAnyFolderInACommaLocale) {
    // Lasts for this test only and switches the decimal separator to a comma.
    const LocaleScope comma(commaLocale());
    const QString folder = QStringLiteral(
        "\u0141\u00f3d\u017a \u0391\u03b8\u03ae\u03bd\u03b1 "
        "\u30c7\u30fc\u30bf");
    // A folder with a non-ASCII name, so the saved path must survive writing and reading back.
    ASSERT_TRUE(QDir(tempPath({})).mkpath(folder));
    const QString data = writeCsv(folder + QStringLiteral("/data.csv"),
                                  QStringLiteral("Code,Name\r\nA1,Jos\u00e9\r\n"));
    dialogs_.answerOpenFile(data);
    window().ClearCurrentSettings1->trigger();
    window().cdsBars.append();
    const QStringList bar{"Code", "1", "1,5", "0,125", "2,25", "0,875", "0,75", "22x22"};
    // Values are set by field index in table order; the fractions use the comma separator of the
    // active locale.
    for (int i = 0; i < bar.size(); ++i) window().cdsBars.field(i).setAsString(bar[i]);
    window().cdsBars.post();
    window().cdsTexts.append();
    const QStringList text{"Name", "2", "10,333", "0,00001", "11,333",
                           "",     "1", "Arial",  "10,5",    "True"};
    for (int i = 0; i < text.size(); ++i) window().cdsTexts.field(i).setAsString(text[i]);
    window().cdsTexts.post();
    window().edtPages->setText(QStringLiteral("2"));
    const QStringList bars = shownRows(window().cdsBars);
    const QStringList texts = shownRows(window().cdsTexts);

    dialogs_.answerSaveFile(tempPath(QStringLiteral("job")));
    window().btnSave->click();
    // Clears both parts directly, so the reload does not pass through Clear Current Settings and
    // its question.
    window().ClearData();
    window().ClearSettings();
    ASSERT_TRUE(window().cdsBars.isEmpty());
    dialogs_.answerOpenFile(tempPath(QStringLiteral("job.cvn")));
    window().LoadTemplateDataFile1->trigger();

    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(windowState(),
              "panel shown, print on, keep on/on, pages 2, file " + folder + "/data.csv");
    // Cell texts match those shown before saving, so no fraction digit was lost or misread in the
    // comma locale.
    EXPECT_EQ(shownRows(window().cdsBars), bars);
    EXPECT_EQ(shownRows(window().cdsTexts), texts);
    EXPECT_EQ(columnValues(window().cdsFields, QStringLiteral("Sample")),
              QStringList({"A1", QStringLiteral("Jos\u00e9")}));
}

TEST_F(OpenCommandsTest, SettingsFileWhoseDataFileIsMissingWarns) {
    const QString folder = tempPath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Three names, none of them a loadable data file: a file that does not exist, an empty name,
    // and a folder ending in .csv.
    for (const QString& named : {tempPath(QStringLiteral("gone.csv")), QString(), folder}) {
        SCOPED_TRACE(named.toStdString());
        // Taken again each pass. After the first pass the page text is already 5, so the replace
        // below changes nothing.
        const QString start = windowState();
        dialogs_.answerOpenFile(
            writeFile(QStringLiteral("job.cvn"), settingsText(named, "5", kSettingsPlacements)));
        dialogs_.answerMessage(MessageResult::Ok);
        window().LoadTemplateDataFile1->trigger();

        EXPECT_EQ(onlyMessage(MessageKind::Warning, MessageButtons::Ok), kMissingData);
        // The window stays as at start, though the placements and page count are the file's.
        EXPECT_EQ(windowState(),
                  QString(start).replace(QStringLiteral("pages 1"), QStringLiteral("pages 5")));
        // The placements from the settings file are loaded even though no data file could be.
        EXPECT_EQ(window().cdsBars.recordCount(), 1);
        EXPECT_EQ(window().cdsTexts.recordCount(), 1);
        EXPECT_EQ(window().cdsFields.recordCount(), 0);
        EXPECT_FALSE(window().cdsData.active());
        EXPECT_EQ(window().cdsData.fieldCount(), 0);
    }
}

// An empty placement list leaves no placements. The data is closed, while the file name stays
// first.csv.
TEST_F(OpenCommandsTest, SettingsFileWithMissingDataAfterAJobEmptiesTheDataOnly) {
    startJob();
    dialogs_.answerOpenFile(writeFile(QStringLiteral("job.cvn"),
                                      settingsText(QStringLiteral("/no/such.csv"), "4", "")));
    dialogs_.answerMessage(MessageResult::Ok);
    window().LoadTemplateDataFile1->trigger();
    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 4, file first.csv");
    EXPECT_EQ(window().cdsBars.recordCount(), 0);
    EXPECT_EQ(window().cdsFields.recordCount(), 0);
    EXPECT_FALSE(window().cdsData.active());
}

// Keep Current Data asks no question and ignores the data file that the settings name.
TEST_F(OpenCommandsTest, KeepCurrentDataReplacesOnlyPlacementsAndPageCount) {
    startJob();
    dialogs_.answerOpenFile(writeFile(
        QStringLiteral("job.cvn"),
        settingsText(tempPath(QStringLiteral("elsewhere.csv")), "6", kSettingsPlacements)));
    window().KeepCurrentData1->trigger();

    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 6, file first.csv");
    EXPECT_EQ(columnValues(window().cdsBars, QStringLiteral("Name")), QStringList({"Serial"}));
    EXPECT_EQ(columnValues(window().cdsTexts, QStringLiteral("Name")), QStringList({"Title"}));
    EXPECT_EQ(columns(), QStringList({"Code", "Name"}));
    EXPECT_EQ(window().cdsData.recordCount(), 2);

    dialogs_.answerSaveFile(tempPath(QStringLiteral("kept.cvn")));
    window().btnSave->click();
    QFile saved(tempPath(QStringLiteral("kept.cvn")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The save records the data file still in use, not elsewhere.csv from the loaded settings.
    EXPECT_TRUE(saved.readAll().contains("<FilePath FileName=\"" +
                                         tempPath(QStringLiteral("first.csv")).toUtf8() + "\">"));
}

TEST_F(OpenCommandsTest, SettingsPageCountReachesTheEditUnchecked) {
    startJob();
    const int position = window().udPages->position();
    // The page text is copied as written, even when it is not a number or is negative, and the
    // spin position stays where startJob left it.
    for (const char* pages : {"12", "abc", "-1"}) {
        dialogs_.answerOpenFile(
            writeFile(QStringLiteral("job.cvn"), settingsText(QString(), pages, "")));
        window().KeepCurrentData1->trigger();
        EXPECT_EQ(window().edtPages->text(), QString::fromLatin1(pages));
        EXPECT_EQ(window().udPages->position(), position) << pages;
    }
}

// The second BarRec's Page value "one" cannot be read as an integer. Reading stops there, so the
// TextRec after it is never read, while the page count 7 has already been applied.
TEST_F(OpenCommandsTest, SettingsFaultStopsTheCommandInTheErrorBox) {
    const QString start = windowState();
    dialogs_.answerOpenFile(
        writeFile(QStringLiteral("bad.cvn"),
                  settingsText(QString(), "7",
                               "<BarRec Name=\"Ok\" Page=\"1\"><BarRec Name=\"Bad\" "
                               "Page=\"one\"><TextRec Name=\"Never\">")));
    dialogs_.answerMessage(MessageResult::Ok);
    window().LoadTemplateDataFile1->trigger();

    // The error box, and no warning after it.
    EXPECT_EQ(onlyMessage(MessageKind::Error, MessageButtons::Ok),
              QStringLiteral("'one' is not a valid integer value for field 'Page'"));
    EXPECT_EQ(windowState(),
              QString(start).replace(QStringLiteral("pages 1"), QStringLiteral("pages 7")));
    // rowCount includes the appended record that was never posted, as well as the one read before
    // the fault.
    EXPECT_EQ(window().cdsBars.rowCount(), 2) << "the read row and the unfinished one";
    EXPECT_EQ(window().cdsTexts.rowCount(), 0);
}

// A file of blank lines leaves the data closed. After the error the panel is hidden, yet the new
// path is kept.
TEST_F(OpenCommandsTest, DataFaultLeavesThePanelHiddenAndTheNewPath) {
    startJob();
    dialogs_.answerOpenFile(writeCsv(QStringLiteral("blank.csv"), QStringLiteral("\r\n  \r\n")));
    dialogs_.answerMessage(MessageResult::Ok);
    window().KeepCurrentSettings1->trigger();

    EXPECT_EQ(onlyMessage(MessageKind::Error, MessageButtons::Ok),
              QStringLiteral("cdsData: Cannot perform this operation on a closed dataset."));
    EXPECT_EQ(windowState(), "panel hidden, print on, keep on/on, pages 2, file blank.csv");
}

// The same data fault reached through a settings file leaves the panel shown, with the file's
// placements and page count.
TEST_F(OpenCommandsTest, DataFaultAfterASettingsFileLeavesThePanelAndTheNewPath) {
    startJob();
    const QString blank = writeCsv(QStringLiteral("blank.csv"), QStringLiteral("\r\n"));
    dialogs_.answerOpenFile(
        writeFile(QStringLiteral("job.cvn"), settingsText(blank, "3", kSettingsPlacements)));
    dialogs_.answerMessage(MessageResult::Ok);
    window().LoadTemplateDataFile1->trigger();

    EXPECT_EQ(onlyMessage(MessageKind::Error, MessageButtons::Ok),
              QStringLiteral("cdsData: Cannot perform this operation on a closed dataset."));
    EXPECT_EQ(windowState(), "panel shown, print on, keep on/on, pages 3, file blank.csv");
    EXPECT_EQ(window().cdsBars.recordCount(), 1);
}

// ---- Save Settings ----

TEST_F(OpenCommandsTest, SaveWithNothingLoadedOnlySaysSo) {
    // With nothing loaded, Save shows an Ok-only confirmation and opens no file dialog.
    dialogs_.answerMessage(MessageResult::Ok);
    window().btnSave->click();
    EXPECT_EQ(onlyMessage(MessageKind::Confirmation, MessageButtons::Ok), kNothingToSave);
    EXPECT_TRUE(dialogs_.fileRequests.empty());
}

TEST_F(OpenCommandsTest, SaveNamesTheFileWithTheSettingsExtension) {
    startJob();
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"job", "job.cvn"}, {"job.txt", "job.txt.cvn"}, {"Job.CVN", "Job.CVN"}};
    for (const auto& c : cases) {
        dialogs_.answerSaveFile(tempPath(QString::fromUtf8(c.typed)));
        window().btnSave->click();
        EXPECT_TRUE(QFile::exists(tempPath(QString::fromUtf8(c.written)))) << c.typed;
    }
    // Appending the extension means no file is written under the exact typed name job.txt.
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("job.txt"))));
    const FileRequest& request = dialogs_.fileRequests.back();
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("cvn"));
    // The save dialog uses no filter and lets the user pick a file that does not exist yet.
    EXPECT_TRUE(request.filter.isEmpty());
    EXPECT_FALSE(request.mustExist);

    dialogs_.answerSaveFile(QString());  // cancelled
    window().btnSave->click();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(dialogs_.allAnswered());
}

TEST_F(OpenCommandsTest, SaveShowsTheHourglassWhileWriting) {
    startJob();
    // Records the override cursor each time cdsFields moves to another row while the settings are
    // written.
    std::vector<Qt::CursorShape> shapes;  // seen each time the writer moves to a column row
    // Context object for the connection, so the lambda stops firing when this object goes out of
    // scope at the end of the test, together with the shapes vector it writes to.
    QObject stopWatching;
    QObject::connect(&window().cdsFields, &DataSet::currentChanged, &stopWatching, [&shapes] {
        const QCursor* cursor = QApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    dialogs_.answerSaveFile(tempPath(QStringLiteral("job.cvn")));
    window().btnSave->click();

    EXPECT_FALSE(shapes.empty());
    for (const Qt::CursorShape shape : shapes) EXPECT_EQ(shape, Qt::WaitCursor);
    // No override cursor is left once the save finishes.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OpenCommandsTest, SaveFailureIsShownAndTheCursorRestored) {
    startJob();
    // The folder does not exist, so the file cannot be created.
    const QString target = tempPath(QStringLiteral("no folder/job.cvn"));
    dialogs_.answerSaveFile(target);
    dialogs_.answerMessage(MessageResult::Ok);
    window().btnSave->click();

    // Only the start of the message is compared; the error box shows it and the wait cursor is
    // removed even though writing failed.
    EXPECT_TRUE(onlyMessage(MessageKind::Error, MessageButtons::Ok)
                    .startsWith(QStringLiteral("Cannot create file \"%1\".").arg(target)));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace corvane::test
