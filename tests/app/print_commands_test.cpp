/*
 * Drives the plain and merge print commands of the main window end to end. Each command's dialogs
 * are answered in order by ScriptedDialogs: the Output Options answer sends the job to a PDF file
 * in the temporary folder and samples the cursor and panels while the job runs, and a merge
 * command first gets its source PDF path from an open-file answer. PrintedPdf reads that file
 * back: page count, title, fonts, words with their boxes in points, and renderings at 300 dpi for
 * decoding barcodes. The merge fixture writes a three-page source PDF, and the failure tests
 * compare the four tables and an existing output file before and after a failed job.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <new>
#include <system_error>

#include "main_window_fixture.h"
#include "pdf_document.h"
#include "pending_messages.h"
#include "print_test_tables.h"
#include "report_output_options_dialog.h"
#include "support/barcode_decoder.h"
#include "support/printed_pdf.h"
#include "support/scripted_dialogs.h"
#include "support/test_pdf.h"

namespace corvane {
namespace {

using test::addBar;
using test::addText;
using test::PrintedPdf;
using test::PrintedWord;
using test::squareInPixels;

// Rendering resolution in pixels per inch, matched by squareInPixels in decodeAt.
constexpr double Dpi = 300;

// 60 characters, past every cap, so barcodes of the Long column are cut.
const QString Letters60 =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567");

std::optional<std::string> decodeAt(const QImage& page, double left, double top, double width) {
    return test::decodeDataMatrixIn(page, squareInPixels(left, top, width, Dpi));
}

// First word whose text matches exactly, or nullptr.
const PrintedWord* findWord(const std::vector<PrintedWord>& words, const QString& text) {
    for (const PrintedWord& word : words) {
        if (word.text == text) return &word;
    }
    return nullptr;
}

// The word starts at `left` inches and stands on a baseline at `baseline` inches, in a font of
// `points` points: its box, from ascent to descent, is a little taller than the font size.
void expectWordAt(const std::vector<PrintedWord>& words, const QString& text, double left,
                  double baseline, double points = 12) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    const PrintedWord* word = findWord(words, text);
    ASSERT_NE(word, nullptr) << text.toStdString();
    // PDF positions are in points, 72 per inch: a word at 1 inch must start within 2 points of 72.
    EXPECT_NEAR(word->xMin, left * 72, 2.0) << text.toStdString();
    EXPECT_LT(word->yMin, baseline * 72) << text.toStdString();
    // For a 3-inch baseline yMax must lie within 5 of 216 and yMin above it; at 14 points the box
    // is 14 to 18.2 points tall.
    EXPECT_NEAR(word->yMax, baseline * 72, 5.0) << text.toStdString();
    const double height = word->yMax - word->yMin;
    EXPECT_GE(height, points) << text.toStdString();
    EXPECT_LE(height, points * 1.3) << text.toStdString();
}

bool blank(const QImage& page) {
    // A page is blank when no pixel of the rendering is dark.
    return test::darkShare(page, page.rect()) == 0;
}

// Runs the print and merge commands of the main window as the user does, every dialog answered
// by a script and the job written to a PDF file that is then read back.
class PrintCommandsTest : public test::MainWindowFixture {
protected:
    // pdfPath is declared before output, so it holds the temporary path by the time output is
    // built from it.
    PrintCommandsTest() : pdfPath(tempPath("job.pdf")), output(pdfPath) {}

    void loadRecords() {
        // Two records with CRLF line ends; the codes have 13 characters, the serials 6, and Long
        // holds Letters60 in upper and then lower case.
        loadCsv(
            "Code,Serial,Label,Long\r\n"
            "REC1-ABCDEFGH,S-0001,First label," +
            Letters60 + "\r\nREC2-IJKLMNOP,S-0002,Second label," + Letters60.toLower() + "\r\n");
    }

    // Answers the Output Options dialog: the job goes to the PDF file, or is cancelled.
    void answerOutputOptions(bool accept = true) {
        // The script runs while the dialog is open, inside the job, so this is where the cursor
        // and panel state during the job are sampled.
        dialogs.answerDialog([this, accept](QDialog& dialog) {
            auto& options = dynamic_cast<ReportOutputOptionsDialog&>(dialog);
            const QCursor* cursor = QApplication::overrideCursor();
            // ArrowCursor stands for no override cursor being set.
            cursorDuringJob = cursor ? cursor->shape() : Qt::ArrowCursor;
            // True while either panel is enabled.
            panelsEnabledDuringJob =
                window().pnlTools->isEnabled() || window().pnlMain->isEnabled();
            // Every job in this file goes to pdfPath, replacing what an earlier job wrote.
            options.setDestination(ReportDestination::rdFile);
            options.setFileName(pdfPath);
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const MessageRequest& message : dialogs.messages) texts << message.text;
        return texts;
    }

    test::ScriptedDialogs dialogs;
    QString pdfPath;
    PrintedPdf output;
    // These defaults hold until an Output Options dialog is answered.
    Qt::CursorShape cursorDuringJob = Qt::ArrowCursor;
    bool panelsEnabledDuringJob = true;
};

// ---- Plain print ----

// The plain print keeps its pages in memory and has a before-print event; the merge print,
// whose pages carry full-page images, keeps them in a temporary file.
TEST_F(PrintCommandsTest, EachJobCarriesItsOwnSettings) {
    const struct {
        const char* job;
        const ReportSystem& system;
        ReportStreamMode streamMode;
        int previewWidth, previewHeight;
        const char* jobName;
        bool beforePrint;
    } cases[] = {
        {"plain", window().RvSystem1, ReportStreamMode::smMemory, 800, 600, "Rave Report", true},
        {"merge", window().RvSystem2, ReportStreamMode::smTempFile, 640, 480, "Corvane Report",
         false},
    };
    // Both systems share titles, status formats, a maximised preview at zoom 100 and the preview
    // destination; they differ in stream mode, preview size, job title and the before-print event.
    for (const auto& c : cases) {
        const ReportSettings& settings = c.system.settings;
        EXPECT_EQ(settings.TitleSetup, "Output Options") << c.job;
        EXPECT_EQ(settings.TitleStatus, "Report Status") << c.job;
        EXPECT_EQ(settings.TitlePreview, "Report Preview") << c.job;
        EXPECT_EQ(settings.SystemFiler.StatusFormat, "Generating page %p") << c.job;
        EXPECT_EQ(settings.SystemFiler.StreamMode, c.streamMode) << c.job;
        EXPECT_EQ(settings.SystemPreview.FormWidth, c.previewWidth) << c.job;
        EXPECT_EQ(settings.SystemPreview.FormHeight, c.previewHeight) << c.job;
        EXPECT_EQ(settings.SystemPreview.FormState, ReportWindowState::wsMaximized) << c.job;
        EXPECT_EQ(settings.SystemPreview.ZoomFactor, 100) << c.job;
        EXPECT_EQ(settings.SystemPrinter.StatusFormat, "Printing page %p") << c.job;
        EXPECT_EQ(settings.SystemPrinter.Title, c.jobName) << c.job;
        EXPECT_EQ(settings.DefaultDest, ReportDestination::rdPreview) << c.job;
        EXPECT_EQ(bool(c.system.OnBeforePrint), c.beforePrint) << c.job;
        EXPECT_TRUE(bool(c.system.OnPrint)) << c.job;
    }
}

TEST_F(PrintCommandsTest, PrintsEveryRecordOnItsPagesToAPdfFile) {
    loadRecords();
    window().edtPages->setText("3");
    // "REC1-ABCDEFGH" has 13 characters: the 14x14 cap of 10 cuts it to "REC1-ABCDE", while the
    // page 3 square at 22x22, cap 43, keeps it whole.
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addBar(window().cdsBars, "Serial", 2, 5.0, 2.0, 1.2, "18x18");
    addBar(window().cdsBars, "Long", 3, 1.0, 6.0, 2.0, "24x24");  // outgrows 24x24
    addBar(window().cdsBars, "Code", 3, 5.0, 6.0, 1.0, "22x22");
    addText(window().cdsTexts, "Label", 1, 1.0, 3.0, "Arial", 14, true);
    addText(window().cdsTexts, "Serial", 2, 1.0, 5.0, "Arial", 12, false);
    addText(window().cdsTexts, "Code", 4, 1.0, 5.0, "Arial", 12, false);  // above the count
    // Queued before the trigger, as the dialog opens inside it.
    answerOutputOptions();
    window().oPrinter1->trigger();

    EXPECT_EQ(dialogs.dialogTitles, QStringList{"Output Options"});
    EXPECT_TRUE(dialogs.messages.empty()) << messageTexts().join('|').toStdString();
    // Both panels were disabled while the dialog was open and are enabled again once the job ends.
    EXPECT_FALSE(panelsEnabledDuringJob);
    EXPECT_TRUE(window().pnlTools->isEnabled() && window().pnlMain->isEnabled());
    ASSERT_EQ(output.pageCount(), 6);
    EXPECT_EQ(output.title(), "Rave Report");
    const QString codes[] = {"REC1-ABCDEFGH", "REC2-IJKLMNOP"};
    const QString serials[] = {"S-0001", "S-0002"};
    const QString longs[] = {Letters60, Letters60.toLower()};
    // One word list per page, six in all.
    const auto words = output.words();
    ASSERT_EQ(words.size(), 6u);
    for (int record = 0; record < 2; ++record) {
        // Index of the record's first page, 0 or 3.
        const int first = record * 3;
        EXPECT_EQ(decodeAt(output.page(first, Dpi), 1.0, 1.0, 1.0),
                  codes[record].left(10).toStdString());
        EXPECT_EQ(decodeAt(output.page(first + 1, Dpi), 5.0, 2.0, 1.2),
                  serials[record].toStdString());
        const QImage third = output.page(first + 2, Dpi);
        // Cut to the 24x24 cap of 52 characters.
        EXPECT_EQ(decodeAt(third, 1.0, 6.0, 2.0), longs[record].left(52).toStdString());
        EXPECT_EQ(decodeAt(third, 5.0, 6.0, 1.0), codes[record].toStdString());

        // Only the first word of the label is looked for, at left 1 and baseline 3 in 14-point
        // type.
        expectWordAt(words[first], record == 0 ? "First" : "Second", 1.0, 3.0, 14);
        expectWordAt(words[first + 1], serials[record], 1.0, 5.0);
        // Page 3 carries barcodes only; the text placed on page 4 is beyond the count and printed
        // nowhere.
        EXPECT_EQ(words[first + 2].size(), 0u);
        // No page shows the code as a word: its only text placement is on page 4.
        for (int page = first; page < first + 3; ++page)
            EXPECT_EQ(findWord(words[page], codes[record]), nullptr) << page;
    }
    const QStringList fonts = output.fonts();
    // At least one bold font and at least one other, from the bold label and the plain serial.
    EXPECT_TRUE(fonts.filter("Bold").size() >= 1) << fonts.join(',').toStdString();
    EXPECT_TRUE(fonts.size() > fonts.filter("Bold").size()) << fonts.join(',').toStdString();
    EXPECT_TRUE(window().cdsData.eof());
    // pages() keeps the count read from the edit, 3.
    EXPECT_EQ(window().pages(), 3);
}

TEST_F(PrintCommandsTest, ACurrentRecordJobPrintsTheRecordOfTheGrid) {
    loadRecords();
    window().edtPages->setText("2");
    addBar(window().cdsBars, "Code", 2, 1.0, 1.0, 1.0, "16x16");
    // Row 1, the second record, becomes current.
    window().cdsData.next();
    answerOutputOptions();
    window().oPrinterCurrentRecordOnly1->trigger();

    ASSERT_EQ(output.pageCount(), 2);
    // 13 characters fit the 16x16 cap of 16, so the code is whole.
    EXPECT_EQ(decodeAt(output.page(1, Dpi), 1.0, 1.0, 1.0), "REC2-IJKLMNOP");
    EXPECT_EQ(window().cdsData.currentRow(), 1);
    EXPECT_TRUE(window().currentRecordOnly());
}

TEST_F(PrintCommandsTest, ThePageCountEditGivesThePagesPerRecord) {
    loadRecords();
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    const struct {
        const char* text;
        int pagesPerRecord;
        int pages;
    } cases[] = {{"2", 2, 4}, {"abc", 1, 2}, {"", 1, 2}, {"0", 0, 2}, {"-1", -1, 2}};
    // "abc" and empty text fall back to 1; 0 and -1 are kept as the pages per record yet give one
    // blank page per record; "2" gives 2 records times 2 = 4 pages.
    for (const auto& c : cases) {
        window().edtPages->setText(c.text);
        answerOutputOptions();
        window().oPrinter1->trigger();
        EXPECT_EQ(window().pages(), c.pagesPerRecord) << c.text;
        ASSERT_EQ(output.pageCount(), c.pages) << c.text;
        // The first page is blank exactly when the count is below 1, as the barcode sits on page
        // 1.
        EXPECT_EQ(blank(output.page(0, 50)), c.pagesPerRecord < 1) << c.text;
    }
}

TEST_F(PrintCommandsTest, AnEmptyDataTablePrintsOneEmptyPage) {
    // A header line only, no records.
    loadCsv("Code,Serial\r\n");
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    answerOutputOptions();
    window().oPrinter1->trigger();
    ASSERT_EQ(output.pageCount(), 1);
    EXPECT_TRUE(blank(output.page(0, 50)));
}

// ---- Merge print ----

class MergeCommandsTest : public PrintCommandsTest {
protected:
    // Written once per test with three pages, each in the colour sourcePageColour gives for it.
    MergeCommandsTest() : source(tempPath("source.pdf")) { test::writeSourcePdf(source, 3); }

    // Colour of the pixel at x, y inches on a 300 dpi rendering.
    QColor backgroundAt(const QImage& page, double x, double y) const {
        return page.pixelColor(int(x * Dpi), int(y * Dpi));
    }

    struct PrintCommand {
        const char* name;
        QAction* action;
        bool asksForSource;
    };
    // The plain print opens no source dialog; the merge print asks for one first.
    std::vector<PrintCommand> bothPrints() {
        return {{"plain", window().oPrinter1, false}, {"merge", window().MergePDFToPrinter1, true}};
    }

    // Gives the command, its dialogs answered, the job to the PDF file and one error box
    // expected.
    void runToError(const PrintCommand& command) {
        // Messages are cleared so the command's one error box is the only message left.
        dialogs.messages.clear();
        // Answers the single error box the failing job shows; allAnswered later shows it was used.
        dialogs.answerMessage(MessageResult::Ok);
        if (command.asksForSource) dialogs.answerOpenFile(source);
        answerOutputOptions();
        command.action->trigger();
    }

    QString source;
};

// Source backgrounds are compared within a colour distance of 12, not for equality.
bool closeTo(const QColor& a, const QColor& b) {
    return test::colourDistance(a, b) <= 12;
}

TEST_F(MergeCommandsTest, MergesEverySourcePageUnderEachRecord) {
    loadRecords();
    window().edtPages->setText("1");  // plays no part in the merge print
    addBar(window().cdsBars, "Code", 1, 1.0, 6.0, 1.5, "14x14");  // over the coloured half
    addBar(window().cdsBars, "Serial", 3, 5.0, 1.5, 1.0, "16x16");
    addBar(window().cdsBars, "Code", 4, 5.0, 7.0, 1.0, "14x14");  // beyond the source
    addText(window().cdsTexts, "Label", 2, 1.0, 3.0, "Arial", 12, false);
    dialogs.answerOpenFile(source);
    answerOutputOptions();
    window().MergePDFToPrinter1->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Select Source PDF");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "PDF Files (*.pdf)");
    EXPECT_FALSE(dialogs.fileRequests[0].mustExist);
    // The wait cursor was set while the Output Options dialog was open and is gone after the job.
    EXPECT_EQ(cursorDuringJob, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty()) << messageTexts().join('|').toStdString();
    // Three source pages merged under each of two records give 6 pages.
    ASSERT_EQ(output.pageCount(), 6);
    EXPECT_EQ(output.title(), "Corvane Report");
    const auto words = output.words();
    for (int index = 0; index < 6; ++index) {
        // Maps an output index to its source page and record: index 4 is source page 2 of record
        // 1.
        const int sourcePage = index % 3 + 1;
        const int record = index / 3;
        const QImage page = output.page(index, Dpi);
        EXPECT_TRUE(closeTo(backgroundAt(page, 4.25, 10.5), test::sourcePageColour(sourcePage)))
            << "page " << index + 1;
        // (5.5, 7.5) lies inside the page-4 placement's square; it keeps the source colour, so
        // that placement printed nowhere.
        EXPECT_TRUE(closeTo(backgroundAt(page, 5.5, 7.5), test::sourcePageColour(sourcePage)))
            << "page " << index + 1 << ": the page-4 placement printed";
        // Dark pixels in this strip come from the source page's heading, which the merge keeps
        // under the placements.
        EXPECT_GT(test::darkShare(
                      page, QRect(int(1.0 * Dpi), int(0.6 * Dpi), int(3 * Dpi), int(0.45 * Dpi))),
                  0.01)
            << "page " << index + 1 << ": no heading from the source";
        if (sourcePage == 1) {
            // The 14x14 cap cuts the 13-character codes to 10.
            EXPECT_EQ(decodeAt(page, 1.0, 6.0, 1.5), record ? "REC2-IJKLM" : "REC1-ABCDE");
        } else if (sourcePage == 2) {
            expectWordAt(words[index], record ? "Second" : "First", 1.0, 3.0);
        } else {
            EXPECT_EQ(decodeAt(page, 5.0, 1.5, 1.0), record ? "S-0002" : "S-0001");
        }
    }
    EXPECT_TRUE(window().cdsData.eof());
}

TEST_F(MergeCommandsTest, TheOutputHoldsEachSourcePageImageOnce) {
    // Four records under a three-page source give 12 pages.
    loadCsv("Label\r\nOne\r\nTwo\r\nThree\r\nFour\r\n");
    addText(window().cdsTexts, "Label", 1, 1.0, 1.0, "Arial", 12, false);
    dialogs.answerOpenFile(source);
    answerOutputOptions();
    window().MergePDFToPrinter1->trigger();

    ASSERT_EQ(output.pageCount(), 12);
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The source pages go into the file as 3 images, each shared by the 4 pages that show it.
    EXPECT_EQ(file.readAll().count("/Subtype /Image"), 3);
}

TEST_F(MergeCommandsTest, AnUnreadableSourceGivesOneBlankPagePerRecord) {
    loadRecords();
    addBar(window().cdsBars, "Serial", 1, 1.0, 1.0, 1.0, "14x14");
    addBar(window().cdsBars, "Serial", 2, 3.0, 3.0, 1.0, "14x14");
    const QString notPdf = writeFile("notes.pdf", "This is no PDF.\r\n");
    // A source that cannot be opened within the read deadline is unreadable too.
    const QString pipe = tempPath("pipe.pdf");
    test::makeBlockingPdfPipe(pipe);
    const struct {
        QString path;
        std::chrono::milliseconds readDeadline;
    } cases[] = {{tempPath("missing.pdf"), pdfReadDeadline()},
                 {notPdf, pdfReadDeadline()},
                 {pipe, std::chrono::milliseconds(250)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.answerOpenFile(c.path);
        answerOutputOptions();
        {
            // The deadline scope covers the trigger alone and ends before the checks.
            const test::PdfReadDeadlineScope deadline(c.readDeadline);
            window().MergePDFToPrinter1->trigger();
        }
        // An unreadable source gives one page per record instead of one per source page: two
        // pages.
        ASSERT_EQ(output.pageCount(), 2);
        for (int record = 0; record < 2; ++record) {
            const QImage page = output.page(record, Dpi);
            EXPECT_EQ(decodeAt(page, 1.0, 1.0, 1.0), record ? "S-0002" : "S-0001");
            // The page-2 placement is not printed, and the background stays white.
            EXPECT_EQ(test::darkShare(page, squareInPixels(3.0, 3.0, 1.0, Dpi).toAlignedRect()), 0);
            EXPECT_EQ(backgroundAt(page, 4.25, 10.5), QColor(Qt::white));
        }
    }
}

TEST_F(MergeCommandsTest, ACurrentRecordJobMergesTheRecordOfTheGrid) {
    loadRecords();
    addBar(window().cdsBars, "Serial", 2, 1.0, 1.0, 1.0, "14x14");
    window().cdsData.next();
    dialogs.answerOpenFile(source);
    answerOutputOptions();
    window().MergePDFToPrinterCurrentRecordOnly1->trigger();

    // Only the current record: three pages, one per source page; the serial bar on page 2 is index
    // 1.
    ASSERT_EQ(output.pageCount(), 3);
    EXPECT_EQ(decodeAt(output.page(1, Dpi), 1.0, 1.0, 1.0), "S-0002");
    // The job leaves the cursor on the record it printed.
    EXPECT_EQ(window().cdsData.currentRow(), 1);
    EXPECT_FALSE(window().cdsData.eof());
}

// After a job for all records the grid still shows the last record: that is the current one.
TEST_F(MergeCommandsTest, ACurrentRecordJobAfterAJobForAllRecordsPrintsTheLastRecord) {
    loadRecords();
    addBar(window().cdsBars, "Serial", 1, 1.0, 1.0, 1.0, "14x14");
    const struct {
        const char* command;
        QAction* allRecords;
        QAction* currentRecord;
        int pagesPerRecord;
    } cases[] = {
        {"plain", window().oPrinter1, window().oPrinterCurrentRecordOnly1, 1},
        {"merge", window().MergePDFToPrinter1, window().MergePDFToPrinterCurrentRecordOnly1, 3},
    };
    for (const auto& c : cases) {
        // The all-records job runs first and leaves eof set; the current-record job then replaces
        // the output with the last record alone.
        for (QAction* command : {c.allRecords, c.currentRecord}) {
            // The merge case is told apart by its 3 pages per record; only it needs a source path.
            if (c.pagesPerRecord > 1) dialogs.answerOpenFile(source);
            answerOutputOptions();
            command->trigger();
        }
        // One page for the plain job, whose page count edit is not set here, three for the merge.
        ASSERT_EQ(output.pageCount(), c.pagesPerRecord) << c.command;
        EXPECT_EQ(decodeAt(output.page(0, Dpi), 1.0, 1.0, 1.0), "S-0002") << c.command;
        EXPECT_EQ(window().cdsData.currentRow(), 1) << c.command;
        QCoreApplication::processEvents();  // the grid follows an import from the event loop
        EXPECT_EQ(window().dbgData2->currentIndex().row(), 1) << c.command;
        EXPECT_TRUE(dialogs.allAnswered()) << c.command;
    }
}

TEST_F(MergeCommandsTest, CancellingTheSourceDialogChangesNothing) {
    loadRecords();
    window().cdsData.next();
    // An empty path answers the open-file dialog as cancelled; the job stops before any Output
    // Options dialog.
    dialogs.answerOpenFile(QString());
    window().MergePDFToPrinter1->trigger();
    EXPECT_TRUE(dialogs.dialogTitles.isEmpty());
    // The current row stays on the second record: nothing moved it.
    EXPECT_EQ(window().cdsData.currentRow(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(output.exists());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(MergeCommandsTest, CancellingTheOutputOptionsLeavesTheDataOnItsFirstRecord) {
    loadRecords();
    window().cdsData.next();
    dialogs.answerOpenFile(source);
    // Rejected after the source was chosen, when the cursor had already become a wait cursor.
    answerOutputOptions(false);
    window().MergePDFToPrinter1->trigger();
    EXPECT_EQ(cursorDuringJob, Qt::WaitCursor);
    // Cancelling leaves the data on row 0, not on row 1 where it stood before the command.
    EXPECT_EQ(window().cdsData.currentRow(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(output.exists());
}

// ---- Failures of both prints ----

TEST_F(MergeCommandsTest, APlacementOfAMissingColumnEndsTheJobWithoutOutput) {
    loadRecords();
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addBar(window().cdsBars, "Gone", 2, 1.0, 1.0, 1.0, "14x14");
    // With 2 pages per record the plain print reaches the page 2 placement of the missing column,
    // and the merge reaches it on source page 2.
    window().edtPages->setText("2");
    for (const PrintCommand& command : bothPrints()) {
        runToError(command);
        EXPECT_EQ(messageTexts(), QStringList{"cdsData: Field 'Gone' not found."}) << command.name;
        // No output file is written, not even a partial one.
        EXPECT_FALSE(output.exists()) << command.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << command.name;
        EXPECT_TRUE(window().pnlMain->isEnabled()) << command.name;
        EXPECT_TRUE(dialogs.allAnswered()) << command.name;
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // Empty bytes when the file cannot be opened, so a missing file never equals the expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a failed job must leave alone: the four tables' contents and a file already at the
// output's place.
struct JobInputs {
    // Collects every column of the four tables, in table and field order, as text.
    explicit JobInputs(TfrmBCMain& window) {
        for (DataSet* table :
             {&window.cdsFields, &window.cdsData, &window.cdsBars, &window.cdsTexts}) {
            for (int index = 0; index < table->fieldCount(); ++index)
                tables << test::columnValues(*table, table->field(index).name());
        }
    }
    // Defaulted, so equality means the same columns with the same values in the same order.
    bool operator==(const JobInputs&) const = default;
    QList<QStringList> tables;
};

// A page that the page tree counts but that cannot be read, or not in time, or on which the PDF
// reader crashes, ends the job before anything is output, and the job in the window stays as it
// was.
TEST_F(MergeCommandsTest, ASourcePageThatCannotBeRenderedEndsTheJobWithoutOutput) {
    loadRecords();
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    const QString missingPage = tempPath("missing-page.pdf");
    test::writeMediaBoxPdf(missingPage, {"0 0 612 792"}, 1);
    const QString slowPage = tempPath("slow.pdf");
    test::writeSlowPagePdf(slowPage);
    // %1 takes the page number, %2 the source path.
    const QString cannotBeRead = "Cannot render page %1 of \"%2\": the page cannot be read.";
    const struct {
        QString source;
        std::chrono::milliseconds readDeadline;
        bool readerCrashes;
        QString error;
    } cases[] = {
        {missingPage, pdfReadDeadline(), false, cannotBeRead.arg(2)},
        {test::damagedXrefStreamPdf(), pdfReadDeadline(), false, cannotBeRead.arg(2)},
        {slowPage, std::chrono::milliseconds(250), false,
         "Cannot render page 1 of \"%1\": reading the page took longer than 0.25 seconds."},
        {slowPage, pdfReadDeadline(), true, cannotBeRead.arg(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // A reader started and ready, so that a short deadline or a crash falls on the page.
        ASSERT_TRUE(test::pdfReaderStillReads());
        // This scope lasts the whole iteration, checks included.
        const test::PdfReadDeadlineScope deadline(c.readDeadline);
        // runToError answers the open-file dialog with this member.
        source = c.source;
        // A file already at the output path, which the failed job must leave as it is.
        writeFile("job.pdf", "previous output");
        const JobInputs before(window());
        {
            // Only the last case makes a crash helper, with 300 milliseconds; the block ends it
            // before the checks.
            std::optional<test::PdfReaderCrash> crash;
            if (c.readerCrashes) crash.emplace(std::chrono::milliseconds(300));
            runToError({"merge", window().MergePDFToPrinter1, true});
        }

        // The 250-millisecond deadline appears in the text as 0.25 seconds.
        EXPECT_EQ(messageTexts(), QStringList{c.error.arg(c.source)});
        EXPECT_EQ(fileBytes(pdfPath), "previous output");
        EXPECT_TRUE(JobInputs(window()) == before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

// Makes the n-th page break of a job fail as an allocation fails when memory runs out.
class MemoryRunsOutAtPageBreak {
public:
    explicit MemoryRunsOutAtPageBreak(int n) {
        // The counter lives in a shared_ptr so every copy of the hook shares it; the n-th call
        // throws bad_alloc and later calls do not.
        setPendingMessagesHook([breaks = std::make_shared<int>(0), n] {
            if (++*breaks == n) throw std::bad_alloc();
        });
    }
    // Removes the hook, so later jobs break pages normally.
    ~MemoryRunsOutAtPageBreak() { setPendingMessagesHook({}); }
    // Not copyable, so the hook is removed once, by its one owner.
    MemoryRunsOutAtPageBreak(const MemoryRunsOutAtPageBreak&) = delete;
    MemoryRunsOutAtPageBreak& operator=(const MemoryRunsOutAtPageBreak&) = delete;
};

TEST_F(MergeCommandsTest, RunningOutOfMemorySaysSoAndLosesNothing) {
    loadRecords();
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addText(window().cdsTexts, "Label", 2, 1.0, 3.0, "Arial", 12, false);
    window().edtPages->setText("2");
    writeFile("job.pdf", "previous output");
    const JobInputs before(window());
    for (const PrintCommand& command : bothPrints()) {
        {
            // Scoped to the one command, so each print in the loop starts counting from zero.
            const MemoryRunsOutAtPageBreak outOfMemory(2);
            runToError(command);
        }
        // The out-of-memory failure reaches the user as this sentence, not as the raw exception.
        EXPECT_EQ(messageTexts(),
                  QStringList{QStringLiteral("There is not enough memory for this command.")})
            << command.name;
        EXPECT_EQ(fileBytes(pdfPath), "previous output") << command.name;
        EXPECT_TRUE(JobInputs(window()) == before) << command.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << command.name;
        EXPECT_TRUE(window().pnlMain->isEnabled()) << command.name;
        EXPECT_TRUE(dialogs.allAnswered()) << command.name;
    }
}

// No file may grow past 1 MB, as when the temporary folder fills up: the first source page
// image (15 MB) cannot be stored. The death-test child runs the command under that limit and
// exits 3 when the error box said so and nothing was lost; its error output shows the words.
TEST_F(MergeCommandsTest, AFullTemporaryFolderNamesTheFolderAndTheReason) {
    loadRecords();
    addBar(window().cdsBars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    writeFile("job.pdf", "previous output");
    const JobInputs before(window());
    // The system's words for the error, in the user's language.
    const QString reason = QString::fromLocal8Bit(std::generic_category().message(EFBIG));
    // The folder is named with native separators, followed by the reason.
    const QString expected =
        QStringLiteral("Cannot write the report's pages to the temporary folder \"%1\": %2.")
            .arg(QDir::toNativeSeparators(QDir::tempPath()), reason);
    const auto mergeUnderLimit = [&] {
        // SIGXFSZ is ignored so passing the limit makes the write fail with EFBIG instead of
        // ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 1 MiB on file size, set in the death-test child only.
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        runToError({"merge", window().MergePDFToPrinter1, true});
        // The message texts go to stderr, where EXPECT_EXIT matches them.
        std::fputs(qPrintable(messageTexts().join('|')), stderr);
        const bool nothingLost = fileBytes(pdfPath) == "previous output" &&
                                 JobInputs(window()) == before && !QApplication::overrideCursor() &&
                                 dialogs.allAnswered();
        // _Exit ends the child at once, 3 for the expected message with nothing lost and 4
        // otherwise, skipping destructors and test teardown.
        std::_Exit(messageTexts() == QStringList{expected} && nothingLost ? 3 : 4);
    };
    // The threadsafe style runs the child as a fresh run of this test, so the window and tables
    // are set up anew there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent checks exit code 3 and that the child's stderr holds the start of the message.
    EXPECT_EXIT(mergeUnderLimit(), ::testing::ExitedWithCode(3),
                "Cannot write the report's pages to the temporary folder");
}

}  // namespace
}  // namespace corvane
