/*
 * Exercises ReportSystem::Execute end to end: each test queues scripted answers for the Output
 * Options dialog, and for any save-file or preview dialog, before calling Execute, then inspects
 * the PDF, printer output or temporary files that result. The fixture's OnBeforePrint and OnPrint
 * handlers append to `events`, so a test can check which handlers ran and in what order, and
 * OnPrint draws three known pages through drawThreePages. Positions given to the report are in
 * inches, so they can be checked in points (72 an inch) or in pixels at 100 DPI. Every file goes
 * into a temporary folder that is removed with the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>

#include "platform_error.h"
#include "report_output_options_dialog.h"
#include "report_preview_dialog.h"
#include "report_status_dialog.h"
#include "report_system.h"
#include "support/pdf_renderers.h"
#include "support/printed_pdf.h"
#include "support/qt_app.h"
#include "support/scripted_dialogs.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

using OptionsScript = std::function<void(ReportOutputOptionsDialog&)>;

// Builds a cells-by-cells 1-bit image in which colour index 0 is white and index 1 is black; a
// pixel is black where x + y is odd, so the top-left cell is white.
QImage monoChecker(int cells) {
    QImage image(cells, cells, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) image.setPixel(x, y, (x + y) % 2);
    return image;
}

// The first word of that text on any page.
std::optional<test::PrintedWord> findWord(const QString& pdf, const QString& text) {
    // Parses the PDF again on every call and searches the pages in order, so the first match on
    // the earliest page wins.
    for (const auto& page : test::PrintedPdf(pdf).words())
        for (const test::PrintedWord& word : page)
            if (word.text == text) return word;
    return std::nullopt;
}

// Returns the first visible status dialog among the top-level widgets, or null; the tests use it
// to check that the status window shows while OnPrint runs and is hidden once Execute returns.
ReportStatusDialog* visibleStatusDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* status = qobject_cast<ReportStatusDialog*>(widget); status && status->isVisible())
            return status;
    return nullptr;
}

// Three pages: a rectangle on each, a word on page 2 and a 1-bit checker symbol on page 3.
void drawThreePages(BaseReport& report) {
    // Arguments are left, top, right and bottom in inches, so this rectangle spans 1 to 3 inches
    // across and 1 to 2 inches down.
    report.Rectangle(1, 1, 3, 2);
    report.NewPage();
    report.SetFont(QStringLiteral("Arial"), 24);
    // Puts the text at 2 inches across with its baseline at 3 inches, which is 144 and 216 points
    // in the PDF.
    report.GotoXY(2, 3);
    report.Print(QStringLiteral("Corvane"));
    report.Rectangle(1, 1, 3, 2);
    report.NewPage();
    // A square of 2 by 2 inches, from (1, 4) to (3, 6), that holds an 8 by 8 checker, so each cell
    // is a quarter inch.
    report.PrintBitmapRect(1, 4, 3, 6, monoChecker(8), ReportImageKind::Symbol);
    report.Rectangle(1, 1, 3, 2);
}

class ReportSystemJob : public ::testing::Test {
protected:
    // The job title set here is the one the printer test expects in the PDF's metadata.
    void SetUp() override {
        test::qtApp();
        system.settings.SystemPrinter.Title = QStringLiteral("Rave Report");
        system.OnBeforePrint = [this](BaseReport&) { events.push_back("before"); };
        system.OnPrint = [this](BaseReport& report) {
            events.push_back("print");
            drawThreePages(report);
        };
    }

    // Resolves a name inside this test's temporary folder.
    QString path(const QString& name) const { return folder.filePath(name); }

    // Queues one answer for the next dialog that is shown: the script runs on the Output Options
    // dialog, and `result` becomes the dialog's exec result. Answers are used in the order they
    // were queued, so a test that expects a second dialog queues its answer after this one.
    void answerOptions(OptionsScript script, int result = QDialog::Accepted) {
        dialogs.answerDialog([script, result](QDialog& dialog) {
            auto* options = dynamic_cast<ReportOutputOptionsDialog*>(&dialog);
            EXPECT_NE(options, nullptr);
            if (options && script) script(*options);
            return result;
        });
    }

    // Queues an accepted Output Options dialog that writes to `fileName`, with an optional first
    // and last page.
    void answerToFile(const QString& fileName, std::optional<std::pair<int, int>> range = {}) {
        answerOptions([fileName, range](ReportOutputOptionsDialog& options) {
            options.setDestination(ReportDestination::rdFile);
            options.setFileName(fileName);
            if (range) options.setPageRange(range->first, range->second);
        });
    }

    QTemporaryDir folder;
    test::ScriptedDialogs dialogs;
    ReportSystem system;
    std::vector<std::string> events;
};

// Each Execute shows the Output Options dialog exactly once; it opens with preview as the
// destination and PDF as the file format.
TEST_F(ReportSystemJob, WritesTheDrawnPagesToAPdfFile) {
    const QString pdf = path(QStringLiteral("job.pdf"));
    answerOptions([&](ReportOutputOptionsDialog& options) {
        EXPECT_EQ(options.destination(), ReportDestination::rdPreview);
        EXPECT_EQ(options.fileFormat(), QStringLiteral("Adobe Acrobat (PDF)"));
        options.setDestination(ReportDestination::rdFile);
        options.setFileName(pdf);
    });
    EXPECT_TRUE(system.Execute());
    EXPECT_EQ(dialogs.dialogTitles, QStringList{QStringLiteral("Output Options")});
    EXPECT_EQ(events, (std::vector<std::string>{"before", "print"}));
    ASSERT_EQ(test::PrintedPdf(pdf).pageCount(), 3);

    // Letter paper, the rectangle's left edge one inch in, the text's baseline at 3 inches. The
    // edge is one printer dot wide: a renderer that keeps thin lines solid shows it at 100 DPI.
    const QImage first =
        test::renderPdfPage(pdf, 1, {test::PdfRenderer::Poppler, test::RenderShades::Grey, 100});
    // Letter paper is 8.5 by 11 inches, which is 850 by 1100 pixels at 100 DPI.
    EXPECT_EQ(first.size(), QSize(850, 1100));
    // Pixel column 100 is the 1-inch edge and row 150 lies halfway down the rectangle; the one-dot
    // line may land on column 99 or 100, so either one may be the dark one.
    EXPECT_TRUE(qGray(first.pixel(100, 150)) < 128 || qGray(first.pixel(99, 150)) < 128);
    // Column 200 is 2 inches in, inside the rectangle, so it stays white because the rectangle is
    // not filled.
    EXPECT_GT(qGray(first.pixel(200, 150)), 250);

    const auto word = findWord(pdf, QStringLiteral("Corvane"));
    ASSERT_TRUE(word.has_value());
    // 144 points is the 2 inches passed to GotoXY.
    EXPECT_NEAR(word->xMin, 144, 3);
    // The word's box must start above the 216-point baseline and end no more than a few points
    // below it.
    EXPECT_LT(word->yMin, 216);
    EXPECT_NEAR(word->yMax, 216, 8);  // the baseline plus the descent
    EXPECT_GT(word->yMax, 214);
}

TEST_F(ReportSystemJob, OneBitSymbolIsDrawnAsSharpShapesInThePdf) {
    const QString pdf = path(QStringLiteral("crisp.pdf"));
    answerToFile(pdf);
    ASSERT_TRUE(system.Execute());
    // 8 cells over 2 inches: 25 pixels a cell at 100 dpi, every pixel black or white.
    const QImage page = test::PrintedPdf(pdf).page(2, 100);
    int grey = 0;
    // The scan stays 2 pixels inside the square's border.
    for (int y = 402; y < 598; ++y)
        for (int x = 102; x < 298; ++x) {
            const int level = qGray(page.pixel(x, y));
            // Mid-grey pixels are counted; any amount of smoothing would push this count far past
            // the limit below.
            if (level > 40 && level < 215) ++grey;
            // The cell index is 25 pixels a cell from the square's corner; as in monoChecker, a
            // cell is black when its column plus its row is odd.
            const bool black = ((x - 100) / 25 + (y - 400) / 25) % 2;
            // Only pixels at least 2 pixels away from every cell edge are checked exactly, because
            // rounding at the edges may leave either colour.
            if ((x - 100) % 25 > 1 && (x - 100) % 25 < 23 && (y - 400) % 25 > 1 &&
                (y - 400) % 25 < 23) {
                ASSERT_EQ(level < 128, black) << x << "," << y;
            }
        }
    EXPECT_LT(grey, 50);  // at most the cell edges' rounding, no smoothing
    // No image that a renderer could smooth: the header of the list alone.
    const QString images =
        test::toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
}

TEST_F(ReportSystemJob, PageRangeChoosesThePagesWritten) {
    struct Case {
        std::optional<std::pair<int, int>> range;
        int expectedPages;
    };
    // Each case pairs a page range with the expected page count: no range gives all 3 pages, 2 to
    // 3 gives 2, a range that runs past the end (3 to 9) is cut at the last page and gives 1, and
    // 1 to 1 gives 1.
    const Case cases[] = {{std::nullopt, 3}, {{{2, 3}}, 2}, {{{3, 9}}, 1}, {{{1, 1}}, 1}};
    int n = 0;
    for (const Case& c : cases) {
        // Every run writes to a file of its own and queues a fresh answer, because each Execute
        // uses up one dialog answer.
        const QString pdf = path(QStringLiteral("range%1.pdf").arg(++n));
        answerToFile(pdf, c.range);
        ASSERT_TRUE(system.Execute());
        EXPECT_EQ(test::PrintedPdf(pdf).pageCount(), c.expectedPages) << n;
    }
    const QString beyond = path(QStringLiteral("beyond.pdf"));
    // A range that starts past the last page makes Execute throw, and no file is left behind.
    answerToFile(beyond, {{5, 6}});
    EXPECT_THROW(system.Execute(), PlatformError);
    EXPECT_FALSE(QFile::exists(beyond));
}

TEST_F(ReportSystemJob, FileNameGetsItsExtensionOrIsAskedFor) {
    // A name without an extension is written with ".pdf" appended.
    answerToFile(path(QStringLiteral("plain")));
    ASSERT_TRUE(system.Execute());
    EXPECT_EQ(test::PrintedPdf(path(QStringLiteral("plain.pdf"))).pageCount(), 3);

    // An empty file name makes Execute ask for one through a save-file dialog.
    answerToFile(QString());
    dialogs.answerSaveFile(path(QStringLiteral("asked.pdf")));
    ASSERT_TRUE(system.Execute());
    EXPECT_EQ(test::PrintedPdf(path(QStringLiteral("asked.pdf"))).pageCount(), 3);

    events.clear();
    answerToFile(QString());
    // Cancelling the save dialog makes Execute return false before OnBeforePrint runs, and every
    // queued answer has been used.
    dialogs.answerSaveFile(QString());
    EXPECT_FALSE(system.Execute());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ReportSystemJob, CancelledOutputOptionsOutputNothing) {
    const QString pdf = path(QStringLiteral("cancelled.pdf"));
    // The script still sets a file destination, so the check below shows that rejecting the dialog
    // discards those choices and no handler runs.
    answerOptions(
        [&](ReportOutputOptionsDialog& options) {
            options.setDestination(ReportDestination::rdFile);
            options.setFileName(pdf);
        },
        QDialog::Rejected);
    EXPECT_FALSE(system.Execute());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportSystemJob, StatusWindowCountsPagesAndItsCancelDropsTheJob) {
    const QString pdf = path(QStringLiteral("status.pdf"));
    answerToFile(pdf);
    std::vector<QString> statusTexts;
    bool ranToTheEnd = false;
    // Replaces the fixture's OnPrint so that the test can look at the status window while the job
    // is being drawn.
    system.OnPrint = [&](BaseReport& report) {
        ReportStatusDialog* status = visibleStatusDialog();
        // On failure ASSERT_NE returns from this lambda only, not from the test.
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->windowTitle(), QStringLiteral("Report Status"));
        EXPECT_FALSE(status->isModal());
        // The status text names the page being generated, and NewPage moves it from page 1 to page
        // 2.
        statusTexts.push_back(status->statusText());
        report.NewPage();
        statusTexts.push_back(status->statusText());
        // Cancel does not stop OnPrint: the loop below still runs to its end, but Execute then
        // returns false, writes no file and hides the window.
        status->cancelButton()->click();
        for (int page = 0; page < 5; ++page) {
            report.Rectangle(1, 1, 2, 2);
            report.NewPage();
        }
        ranToTheEnd = true;
    };
    EXPECT_FALSE(system.Execute());
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_EQ(statusTexts, (std::vector<QString>{QStringLiteral("Generating page 1"),
                                                 QStringLiteral("Generating page 2")}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(visibleStatusDialog(), nullptr);
}

TEST_F(ReportSystemJob, ErrorInAnEventReachesTheCallerAndOutputsNothing) {
    const QString pdf = path(QStringLiteral("error.pdf"));
    answerToFile(pdf);
    // The PlatformError thrown after one page is drawn must reach Execute's caller with its
    // message unchanged, and no partial file may be written.
    system.OnPrint = [](BaseReport& report) {
        report.Rectangle(1, 1, 2, 2);
        report.NewPage();
        throw PlatformError(QStringLiteral("Field 'Missing' not found"));
    };
    EXPECT_EQ(test::errorOf([&] { system.Execute(); }),
              QStringLiteral("Field 'Missing' not found"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(visibleStatusDialog(), nullptr);
}

TEST_F(ReportSystemJob, TemporaryFileModeRemovesItsFilesWhateverTheOutcome) {
    // TMPDIR is pointed at a folder of this test's own, so every temporary file the job creates
    // can be counted there; the old value is put back at the end.
    QTemporaryDir temporaryFolder;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaryFolder.path().toLocal8Bit());
    // Files in the folder, named or (Linux's unnamed temporary files) only held open.
    const auto filesInTemp = [&] {
        qsizetype count = QDir(temporaryFolder.path()).entryList(QDir::Files).size();
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& link : descriptors.entryInfoList(QDir::System | QDir::Files))
            count += link.symLinkTarget().startsWith(temporaryFolder.path() + u'/');
        return count;
    };
    // In temporary-file mode the job keeps its pages in files under TMPDIR while it is drawn.
    system.settings.SystemFiler.StreamMode = ReportStreamMode::smTempFile;

    qsizetype duringJob = 0;
    system.OnPrint = [&](BaseReport& report) {
        drawThreePages(report);
        // Counted inside OnPrint, while the job still holds its temporary files.
        duringJob = filesInTemp();
    };
    answerToFile(path(QStringLiteral("temp.pdf")));
    EXPECT_TRUE(system.Execute());
    EXPECT_GT(duringJob, 0);
    EXPECT_EQ(test::PrintedPdf(path(QStringLiteral("temp.pdf"))).pageCount(), 3);
    // Once a job succeeds, no temporary file is left, either named or held open.
    EXPECT_EQ(filesInTemp(), 0);

    system.OnPrint = [&](BaseReport& report) {
        drawThreePages(report);
        throw PlatformError(QStringLiteral("failed"));
    };
    answerToFile(path(QStringLiteral("failed.pdf")));
    EXPECT_THROW(system.Execute(), PlatformError);
    // The same holds when OnPrint throws.
    EXPECT_EQ(filesInTemp(), 0);
    qputenv("TMPDIR", oldTemp);
}

TEST_F(ReportSystemJob, PrinterGetsThePagesUnderTheJobName) {
    const QString pdf = path(QStringLiteral("printer.pdf"));
    // The printer destination is pointed at a PDF file through QPrinter, so the printed pages can
    // be inspected; the range 2 to 3 leaves two pages.
    answerOptions([&](ReportOutputOptionsDialog& options) {
        options.setDestination(ReportDestination::rdPrinter);
        options.printer().setOutputFormat(QPrinter::PdfFormat);
        options.printer().setOutputFileName(pdf);
        options.setPageRange(2, 3);
    });
    EXPECT_TRUE(system.Execute());
    ASSERT_EQ(test::PrintedPdf(pdf).pageCount(), 2);
    // 612 by 792 points is Letter paper.
    EXPECT_EQ(test::PrintedPdf(pdf).pagePointSize(0), QSizeF(612, 792));
    // The PDF's title is the SystemPrinter title set in SetUp.
    EXPECT_EQ(test::PrintedPdf(pdf).title(), QStringLiteral("Rave Report"));
    // The word drawn on page 2 comes through, which shows that page 2 is among the printed pages.
    EXPECT_TRUE(findWord(pdf, QStringLiteral("Corvane")).has_value());
}

TEST_F(ReportSystemJob, PreviewShowsThePagesAndSavesThem) {
    const QString saved = path(QStringLiteral("from-preview.pdf"));
    // An empty script accepts the defaults, and the default destination is preview, so the second
    // queued answer handles the preview dialog.
    answerOptions({});
    dialogs.answerDialog([&](QDialog& dialog) {
        auto* preview = dynamic_cast<ReportPreviewDialog*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->pageCount(), 3);
        EXPECT_EQ(preview->zoom(), 100);
        // The status window is gone by the time the preview is shown.
        EXPECT_EQ(visibleStatusDialog(), nullptr);

        const QImage pageOne = preview->currentPageImage();
        preview->showPage(2);
        EXPECT_EQ(preview->currentPage(), 2);
        EXPECT_NE(preview->currentPageImage(), pageOne);  // page 2 has the word
        // A page number past the end is clamped to the last page, 3.
        preview->showPage(99);
        EXPECT_EQ(preview->currentPage(), 3);
        const int width = preview->currentPageImage().width();
        preview->zoomIn();
        EXPECT_GT(preview->currentPageImage().width(), width);

        // savePages asks for a file name through a save dialog, so its answer is queued just
        // before the call; all three answers are used up by the end.
        dialogs.answerSaveFile(saved);
        EXPECT_TRUE(preview->savePages());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(system.Execute());
    EXPECT_EQ(test::PrintedPdf(saved).pageCount(), 3);
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace corvane
