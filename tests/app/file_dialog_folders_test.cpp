// Where the window's file dialogs open, and the file name the Output Options dialog offers.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <functional>

#include "main_window_fixture.h"
#include "print_test_tables.h"
#include "report_output_options_dialog.h"
#include "support/scripted_dialogs.h"

namespace corvane::test {
namespace {

class FileDialogFoldersTest : public MainWindowFixture {
protected:
    FileDialogFoldersTest() {
        QDir(tempPath({})).mkpath("one");
        QDir(tempPath({})).mkpath("two");
    }

    // The folder a dialog was last asked to open in.
    QString lastStart() const {
        return dialogs.fileRequests.empty() ? QString() : dialogs.fileRequests.back().directory;
    }

    ScriptedDialogs dialogs;
};

// Each dialog opens in the folder of the file last chosen in it, in the home folder at first,
// whatever the other dialogs did; a cancel changes nothing.
TEST_F(FileDialogFoldersTest, EachFileDialogOpensWhereItsLastFileWasChosen) {
    TfrmBCMain& w = window();
    for (const char* folder : {"one", "two"}) {
        const QString csv = writeCsv(QStringLiteral("%1/data.csv").arg(folder), "Code\r\nA1\r\n");
        writeFile(QStringLiteral("%1/job.cvn").arg(folder),
                  "<?xml version=\"1.0\"?>\r\n<BarProject>\r\n  <FilePath FileName=\"" +
                      csv.toUtf8() +
                      "\"> </FilePath>\r\n  <Pages> 1 </Pages>\r\n</BarProject>\r\n");
        writeSourcePdf(tempPath(QStringLiteral("%1/source.pdf").arg(folder)), 1);
    }
    const struct {
        const char* dialog;
        const char* file;
        std::function<void(const QString& answer)> use;
    } cases[] = {
        {"data file", "data.csv",
         [&](const QString& answer) {
             if (!w.pnlMain->isHidden()) dialogs.answerMessage(MessageResult::Yes);
             dialogs.answerOpenFile(answer);
             w.ClearCurrentSettings1->trigger();
         }},
        {"settings file", "job.cvn",
         [&](const QString& answer) {
             dialogs.answerOpenFile(answer);
             w.LoadTemplateDataFile1->trigger();
         }},
        {"settings save", "saved.cvn",
         [&](const QString& answer) {
             dialogs.answerSaveFile(answer);
             w.btnSave->click();
         }},
        {"source PDF", "source.pdf",
         [&](const QString& answer) {
             dialogs.answerOpenFile(answer);
             if (!answer.isEmpty()) dialogs.answerDialog([](QDialog&) { return 0; });
             w.MergePDFToPrinter1->trigger();
         }},
    };
    for (const auto& c : cases) {
        const QString one = tempPath(QStringLiteral("one/%1").arg(c.file));
        const QString two = tempPath(QStringLiteral("two/%1").arg(c.file));
        c.use(one);
        EXPECT_EQ(lastStart(), QDir::homePath()) << c.dialog;
        c.use(two);
        EXPECT_EQ(lastStart(), QFileInfo(one).absolutePath()) << c.dialog;
        c.use(QString());
        EXPECT_EQ(lastStart(), QFileInfo(two).absolutePath()) << c.dialog;
        c.use(QString());
        EXPECT_EQ(lastStart(), QFileInfo(two).absolutePath()) << c.dialog;
        EXPECT_TRUE(dialogs.allAnswered()) << c.dialog;
    }
    EXPECT_EQ(w.curFile(), tempPath("two/data.csv"));
}

// Both settings commands share one open dialog.
TEST_F(FileDialogFoldersTest, TheSettingsCommandsShareTheirDialog) {
    const QString csv = loadCsv("Code\r\nA1\r\n");
    const QString settings = tempPath("one/job.cvn");
    writeFile("one/job.cvn", "<?xml version=\"1.0\"?>\r\n<BarProject>\r\n  <FilePath FileName=\"" +
                                 csv.toUtf8() +
                                 "\"> </FilePath>\r\n  <Pages> 2 </Pages>\r\n</BarProject>\r\n");
    dialogs.answerOpenFile(settings);
    window().LoadTemplateDataFile1->trigger();
    dialogs.answerOpenFile(QString());
    window().KeepCurrentData1->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(lastStart(), QFileInfo(settings).absolutePath());
}

// What the user confirmed with a file as destination is offered by the next job's dialog; a
// cancelled dialog leaves it, and a name cleared before OK is cleared for the next job too.
TEST_F(FileDialogFoldersTest, OutputOptionsOfferTheFileNameLastConfirmed) {
    loadCsv("Code\r\nA1\r\n");
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    const QString pdf = tempPath("one/job.pdf");
    QStringList offered;
    const auto job = [&](ReportDestination destination, const QString& name, bool ok) {
        dialogs.answerDialog([&, destination, name, ok](QDialog& dialog) {
            auto& options = dynamic_cast<ReportOutputOptionsDialog&>(dialog);
            offered << options.fileName();
            options.setDestination(destination);
            options.setFileName(name);
            ok ? options.accept() : options.reject();
            return options.result();
        });
        window().oPrinter1->trigger();
    };
    job(ReportDestination::rdFile, pdf, true);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    job(ReportDestination::rdFile, tempPath("two/cancelled.pdf"), false);
    dialogs.answerSaveFile(QString());  // no name: the job asks for one, and is cancelled
    job(ReportDestination::rdFile, QString(), true);
    job(ReportDestination::rdFile, QString(), false);
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered.mid(1), (QStringList{pdf, pdf, QString()}));
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace corvane::test
