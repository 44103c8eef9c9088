/*
 * Tests the merge print job, which lays each source PDF page under every record's barcode and text
 * placements, by running printMergeJob into a page list and reading the result back. The fixture
 * writes a three-page source PDF in a temporary directory, and its two print overloads build a new
 * ReportDisplayList and BaseReport for each call, from a file path or from a page count with a
 * callback that supplies page images. Checks render output pages, or pages of a PDF written with
 * writeReportPdf, compare them with renders of the source by sampling pixels outside the placement
 * squares, and decode each Data Matrix symbol from its square. Other tests cover shared page
 * images, unreadable or empty sources, 1-bit scans, translucent drawings, landscape pages and
 * current-record jobs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "merge_print.h"
#include "print_test_tables.h"
#include "report_base.h"
#include "report_output.h"
#include "support/barcode_decoder.h"
#include "support/drawing_pdfs.h"
#include "support/hand_written_pdf.h"
#include "support/pdf_renderers.h"
#include "support/printed_pdf.h"
#include "support/qt_app.h"
#include "support/scanned_pages.h"
#include "uPdfUtils.h"

namespace corvane {
namespace {

using test::addBar;
using test::addText;
using test::decodeDataMatrixIn;
using test::squareInPixels;

// Runs the merge print's loop into a page list, as the print event does.
class MergePrintTest : public ::testing::Test {
protected:
    // Every test starts with a three-page source; tests that need another source overwrite the
    // same path.
    void SetUp() override {
        test::qtApp();
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath("source.pdf");
        test::writeSourcePdf(source, 3);
    }

    void print(const QString& sourceFile, bool currentRecordOnly = false) {
        // Each call replaces the page list, so a test that prints twice reads only the latest job;
        // pages are 8.5 by 11 inches.
        pages = std::make_unique<ReportDisplayList>(QSizeF(8.5, 11), ReportStreamMode::smTempFile);
        BaseReport report(*pages);
        printMergeJob(report, t.tables(), sourceFile, currentRecordOnly);
    }

    void print(const std::vector<QImage>& pageImages, bool currentRecordOnly) {
        pages = std::make_unique<ReportDisplayList>(QSizeF(8.5, 11), ReportStreamMode::smTempFile);
        BaseReport report(*pages);
        // The job asks for pages from 1, so the callback looks them up one place lower in the
        // 0-based vector.
        printMergeJob(
            report, t.tables(), int(pageImages.size()),
            [&](int page) { return pageImages[page - 1]; }, currentRecordOnly);
    }

    static std::vector<QImage> renderSourcePages(const QString& sourceFile) {
        // One image per source page, numbered from 1 up to the count the PDF reports, rendered by
        // the same calls the comparisons use.
        std::vector<QImage> images;
        for (int page = 1; page <= GetPdfPageCount(sourceFile); ++page)
            images.push_back(RenderPdfPage(sourceFile, page));
        return images;
    }

    // Renders the output page with 0-based index from the latest job.
    QImage page(int index, double dpi) const { return renderReportPage(*pages, index, dpi); }

    // The share of sampled pixels of an output page (at 200 DPI) that match the source page
    // image, outside the given squares.
    double matchingShare(const QImage& output, const QImage& sourcePage,
                         const std::vector<QRect>& skipped) const {
        // Samples every 37th pixel from 5 in both directions, skipping points inside any square; a
        // colour distance up to 24 counts as a match. A 1700 by 2200 page at 200 DPI gives 46 by
        // 60 samples before skipping.
        int compared = 0;
        int matching = 0;
        for (int y = 5; y < output.height(); y += 37) {
            for (int x = 5; x < output.width(); x += 37) {
                const QPoint at(x, y);
                if (std::any_of(skipped.begin(), skipped.end(),
                                [&](const QRect& r) { return r.contains(at); }))
                    continue;
                ++compared;
                if (test::colourDistance(output.pixelColor(at), sourcePage.pixelColor(at)) <= 24)
                    ++matching;
            }
        }
        return double(matching) / compared;
    }

    // Positions are in the same units the placements were added with; squareInPixels turns them
    // into pixels at a given DPI.
    struct PrintedSymbol {
        int page;  // from 0
        double left, top, width;
        const char* value;
    };

    // Each symbol decodes from its square of its page rendered at 300 DPI.
    static void expectSymbols(const std::function<QImage(int page)>& pageAt300,
                              std::initializer_list<PrintedSymbol> symbols) {
        // Failures name the page counting from 1, while the symbol list counts from 0.
        for (const PrintedSymbol& e : symbols) {
            EXPECT_EQ(
                decodeDataMatrixIn(pageAt300(e.page), squareInPixels(e.left, e.top, e.width, 300)),
                std::string(e.value))
                << "page " << e.page + 1;
        }
    }

    // Pixels of the rectangle whose colours are far apart in the two images.
    static int differingPixels(const QImage& a, const QImage& b, const QRect& rect) {
        // The threshold of 96 is much looser than the 24 in matchingShare, so only clearly wrong
        // pixels count; both edges of the rectangle are included.
        int differing = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (test::colourDistance(a.pixelColor(x, y), b.pixelColor(x, y)) > 96) ++differing;
        return differing;
    }

    // Merges the three records, each with a barcode on page 1, over a source whose one page is
    // the 1-bit scan: one picture for the job, its pixels on every page, the barcodes over it.
    void printOverScan(const QImage& scan) {
        // A 612 by 792 point page renders to 1700 by 2200, as asserted next, so rendered pixels
        // line up with the scan's pixels one to one.
        test::writeImagePagePdf(source, scan, QSizeF(612, 792));
        const QImage rendered = RenderPdfPage(source, 1);
        ASSERT_EQ(rendered.size(), QSize(1700, 2200));
        // Every seventh row is checked to hold only black and white, showing the source is truly
        // 1-bit before the merge is judged.
        for (int y = 0; y < rendered.height(); y += 7)
            for (int x = 0; x < rendered.width(); ++x)
                ASSERT_TRUE(rendered.pixel(x, y) == qRgb(0, 0, 0) ||
                            rendered.pixel(x, y) == qRgb(255, 255, 255))
                    << x << "," << y;

        print(source);
        ASSERT_EQ(pages->pageCount(), 3);
        const QString pdf = dir.filePath("merged.pdf");
        writeReportPdf(*pages, pdf);

        const test::PrintedPdf printed(pdf);
        const std::vector<test::PrintedImage> images = printed.images();
        // Three images with one object number mean the picture is stored once and drawn on each
        // page, keeping its size, gray colour and 1 bit per pixel.
        ASSERT_EQ(images.size(), 3u);
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(images[index].page, index + 1);
            EXPECT_EQ(images[index].object, images[0].object);
            EXPECT_EQ(images[index].pixels, scan.size());
            EXPECT_EQ(images[index].colour, QStringLiteral("gray"));
            EXPECT_EQ(images[index].bits, 1);
        }
        // Only the barcode's square is skipped, since the scan covers the whole page.
        const std::vector<QRect> placement = {squareInPixels(1.0, 6.0, 1.5, 200).toAlignedRect()};
        for (int index = 0; index < 3; ++index)
            EXPECT_GT(matchingShare(printed.page(index, 200), rendered, placement), 0.99) << index;
        expectSymbols([&](int index) { return printed.page(index, 300); },
                      {{0, 1.0, 6.0, 1.5, "FIRST-0001"},
                       {1, 1.0, 6.0, 1.5, "SECOND-002"},
                       {2, 1.0, 6.0, 1.5, "THIRD-0003"}});
    }

    QTemporaryDir dir;
    QString source;
    // Holds the record, bar and text tables passed to every job.
    test::PrintTestTables t;
    // The latest job's pages, kept for the test to read after print returns.
    std::unique_ptr<ReportDisplayList> pages;
};

TEST_F(MergePrintTest, EveryRecordGetsEverySourcePageUnderItsPlacements) {
    t.setRecords({"Code", "Ref"}, {{"FIRST-0001", "R1"}, {"SECOND-002", "R2"}});
    addBar(t.bars, "Code", 1, 1.0, 6.0, 1.5, "14x14");  // over the coloured half
    addBar(t.bars, "Ref", 2, 5.0, 1.5, 1.0, "16x16");
    addBar(t.bars, "Code", 4, 5.0, 7.0, 1.0, "14x14");  // beyond the source's pages
    print(source);

    // Two records times three source pages gives six pages; the page-4 bar adds none.
    ASSERT_EQ(pages->pageCount(), 6);
    const std::vector<QImage> sourcePages = renderSourcePages(source);
    const std::vector<QRect> placements = {squareInPixels(1.0, 6.0, 1.5, 200).toAlignedRect(),
                                           squareInPixels(5.0, 1.5, 1.0, 200).toAlignedRect()};
    for (int index = 0; index < 6; ++index) {
        // Output index modulo 3 picks the source page, so indices 3 to 5 repeat pages 1 to 3 for
        // the second record.
        const int sourcePage = index % 3 + 1;
        const QImage output = page(index, 200);
        EXPECT_GT(matchingShare(output, sourcePages[sourcePage - 1], placements), 0.98)
            << "page " << index + 1;
        // The page-4 placement's square shows the background alone.
        const QColor behind =
            output.pixelColor(squareInPixels(5.0, 7.0, 1.0, 200).toAlignedRect().center());
        EXPECT_EQ(behind.name(), test::sourcePageColour(sourcePage).name()) << index + 1;
    }
    // Indices 0 and 1 carry the first record's page-1 and page-2 bars, 3 and 4 the second
    // record's.
    expectSymbols([&](int index) { return page(index, 300); }, {{0, 1.0, 6.0, 1.5, "FIRST-0001"},
                                                                {1, 5.0, 1.5, 1.0, "R1"},
                                                                {3, 1.0, 6.0, 1.5, "SECOND-002"},
                                                                {4, 5.0, 1.5, 1.0, "R2"}});
    // The job walks the record table to its end.
    EXPECT_TRUE(t.data.eof());
}

TEST_F(MergePrintTest, EachPageImageIsStoredOnceForTheWholeJob) {
    std::vector<QStringList> records;
    for (int i = 0; i < 5; ++i) records.push_back({QString("R%1").arg(i)});
    t.setRecords({"Text"}, records);
    addText(t.texts, "Text", 2, 1.0, 1.0, "Arial", 12, false);
    print(source);
    // Five records over three source pages give 15 pages but only three stored images, one per
    // source page.
    EXPECT_EQ(pages->pageCount(), 15);
    EXPECT_EQ(pages->imageCount(), 3);
}

// A long source: each page rendered once, when first drawn; in the PDF file each page image
// once, under both records, with its own pixels and the barcodes over it.
TEST_F(MergePrintTest, ALongSourceIsRenderedOnceAndStoredOnceInThePdf) {
    constexpr int SourcePages = 30;
    test::writeSourcePdf(source, SourcePages);
    t.setRecords({"Code"}, {{"FIRST-0001"}, {"SECOND-002"}});
    addBar(t.bars, "Code", 1, 1.0, 6.0, 1.5, "14x14");
    addBar(t.bars, "Code", SourcePages, 5.0, 1.5, 1.0, "14x14");
    // Counts how often the job asks for each source page.
    std::vector<int> renders(SourcePages);
    pages = std::make_unique<ReportDisplayList>(QSizeF(8.5, 11), ReportStreamMode::smTempFile);
    {
        BaseReport report(*pages);
        printMergeJob(
            report, t.tables(), SourcePages,
            [&](int page) {
                ++renders[page - 1];
                return RenderPdfPage(source, page);
            },
            false);
    }
    // Every one of the 30 pages was asked for exactly once, though both records draw it.
    EXPECT_EQ(renders, std::vector<int>(SourcePages, 1));
    ASSERT_EQ(pages->pageCount(), 2 * SourcePages);
    const QString pdf = dir.filePath("merged.pdf");
    writeReportPdf(*pages, pdf);

    const test::PrintedPdf printed(pdf);
    const std::vector<test::PrintedImage> images = printed.images();
    ASSERT_EQ(images.size(), size_t(2 * SourcePages));
    // Groups image objects by source page: 30 objects, each used for a single source page, show
    // both records share one image per page.
    std::map<int, std::set<int>> sourcePagesOfImage;
    for (const test::PrintedImage& image : images)
        sourcePagesOfImage[image.object].insert((image.page - 1) % SourcePages);
    EXPECT_EQ(sourcePagesOfImage.size(), size_t(SourcePages));
    for (const auto& [object, sourcePages] : sourcePagesOfImage)
        EXPECT_EQ(sourcePages.size(), 1u) << "object " << object;

    const std::vector<QRect> placements = {squareInPixels(1.0, 6.0, 1.5, 200).toAlignedRect(),
                                           squareInPixels(5.0, 1.5, 1.0, 200).toAlignedRect()};
    const QRect pageTitle(150, 90, 700, 140);  // "Source page N"
    // Indices 30 and 59 are the second record's first and last pages, matching 0 and 29 for the
    // first.
    for (int index : {0, 1, 16, 29, 30, 46, 59}) {
        const int sourcePage = index % SourcePages + 1;
        const QImage output = printed.page(index, 200);
        const QImage sourceImage = RenderPdfPage(source, sourcePage);
        EXPECT_GT(matchingShare(output, sourceImage, placements), 0.98) << "page " << index + 1;
        // Fewer than 100 far-off pixels in the title area show each page got its own source image,
        // which the loose sampling alone could miss.
        EXPECT_LT(differingPixels(output, sourceImage, pageTitle), 100) << "page " << index + 1;
    }
    expectSymbols([&](int index) { return printed.page(index, 300); },
                  {{0, 1.0, 6.0, 1.5, "FIRST-0001"},
                   {29, 5.0, 1.5, 1.0, "FIRST-0001"},
                   {30, 1.0, 6.0, 1.5, "SECOND-002"},
                   {59, 5.0, 1.5, 1.0, "SECOND-002"}});
}

// A scanned form, sparse or full of text: a 1-bit page that renders to black and white pixels
// alone. It is one 1-bit picture for the whole job, drawn under every record with its own pixels,
// the barcodes over it.
TEST_F(MergePrintTest, AOneBitScannedPageIsOnePictureForTheWholeJob) {
    t.setRecords({"Code"}, {{"FIRST-0001"}, {"SECOND-002"}, {"THIRD-0003"}});
    addBar(t.bars, "Code", 1, 1.0, 6.0, 1.5, "14x14");
    // The two line counts give the sparse and the full page named above.
    for (const int lines : {2, INT_MAX}) {
        SCOPED_TRACE(lines);
        // The record cursor is rewound because the previous job left it at the end.
        t.data.first();
        printOverScan(test::scannedTextPage(QSize(1700, 2200), 200, lines));
    }
}

TEST_F(MergePrintTest, AnUnreadableSourceGivesOneBlankPagePerRecord) {
    const QString notPdf = dir.filePath("notes.pdf");
    QFile file(notPdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    t.setRecords({"Code"}, {{"ONE"}, {"TWO"}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addBar(t.bars, "Code", 2, 3.0, 3.0, 1.0, "14x14");
    // A missing file and a file that is not a PDF both yield one page per record: the page-1 bar
    // is printed and the page-2 square stays empty.
    for (const QString& path : {dir.filePath("missing.pdf"), notPdf}) {
        t.data.first();
        print(path);
        ASSERT_EQ(pages->pageCount(), 2) << path.toStdString();
        for (int index = 0; index < 2; ++index) {
            const QImage output = page(index, 300);
            EXPECT_EQ(decodeDataMatrixIn(output, squareInPixels(1.0, 1.0, 1.0, 300)),
                      std::string(index == 0 ? "ONE" : "TWO"));
            EXPECT_EQ(test::darkShare(output, squareInPixels(3.0, 3.0, 1.0, 300).toAlignedRect()),
                      0);
            // At 300 DPI, pixel 1500,3000 lies 5 inches across and 10 down, away from any
            // placement, and must be white.
            EXPECT_EQ(output.pixelColor(1500, 3000).name(), QColor(Qt::white).name());
        }
    }
}

TEST_F(MergePrintTest, ASourceWithoutPagesGivesOneEmptyPagePerRecord) {
    t.setRecords({"Code"}, {{"ONE"}, {"TWO"}, {"THREE"}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    // An empty image list means no source pages; each record still gets one page, and with nothing
    // dark on it even the page-1 bar is absent.
    print(std::vector<QImage>{}, false);
    ASSERT_EQ(pages->pageCount(), 3);
    const QImage output = page(2, 40);
    EXPECT_EQ(test::darkShare(output, output.rect()), 0);
}

// Translucency, a soft mask, shadings and thin rules print as pdftoppm draws the source: the
// drawing of the merged page, read back, matches it, every rule keeps a pixel of ink, and the
// barcode beside the drawing decodes.
TEST_F(MergePrintTest, TranslucencyShadingsAndThinRulesPrintAsTheSourceDrawsThem) {
    t.setRecords({"Code"}, {{"FIRST-0001"}});
    addBar(t.bars, "Code", 1, 5.0, 6.0, 1.5, "14x14");
    // The drawing sits in the top-left square of kDrawingInches at 200 DPI, beside the barcode at
    // 5 inches across.
    const QRect drawing(0, 0, int(test::kDrawingInches * 200), int(test::kDrawingInches * 200));
    for (const test::DrawingPdf& s : test::kDrawingPdfs) {
        SCOPED_TRACE(s.name);
        s.write(source);
        t.data.first();
        print(source);
        const QString pdf = dir.filePath("merged.pdf");
        writeReportPdf(*pages, pdf);
        const test::PrintedPdf printed(pdf);
        const QImage output = printed.page(0, 200);
        // The reference is a Poppler colour render at the same 200 DPI, so the two crops compare
        // pixel for pixel.
        const QImage reference = test::renderPdfPage(
            source, 1, {test::PdfRenderer::Poppler, test::RenderShades::Colour, 200});
        const test::PixelDifference difference =
            test::pixelDifference(output.copy(drawing), reference.copy(drawing));
        // The mean difference must stay under 2 and pixels that are far off under 0.1 percent.
        EXPECT_LT(difference.mean, 2);
        EXPECT_LT(difference.farShare, 0.001);
        // Only the rules drawing is checked for ink along each line, whose point positions are
        // scaled by 200/72 to pixels.
        if (s.write == test::writeRulesPdf) {
            for (const test::DrawnLine& line : test::ruledPageLines(1))
                EXPECT_GE(test::leastInkAcross(output, line,
                                               QTransform::fromScale(200 / 72.0, 200 / 72.0)),
                          0.9);
        }
        expectSymbols([&](int) { return printed.page(0, 300); },
                      {{0, 5.0, 6.0, 1.5, "FIRST-0001"}});
    }
}

TEST_F(MergePrintTest, ALandscapeSourcePageIsStretchedToThePortraitPaper) {
    QImage landscape(2200, 1700, QImage::Format_RGB32);
    landscape.fill(Qt::red);
    QPainter(&landscape).fillRect(1100, 0, 1100, 1700, Qt::blue);
    t.setRecords({"Code"}, {{"ONE"}});
    print(std::vector<QImage>{landscape}, false);

    // At 40 DPI the letter page is 340 by 440; the landscape image is stretched, not rotated, so
    // its red-blue edge at 1100 of 2200 lands at 170, red at 165 and blue at 175 at every height.
    const QImage output = page(0, 40);  // 340 x 440
    for (int y : {2, 220, 437}) {
        EXPECT_EQ(output.pixelColor(2, y), QColor(Qt::red)) << y;
        EXPECT_EQ(output.pixelColor(165, y), QColor(Qt::red)) << y;
        EXPECT_EQ(output.pixelColor(175, y), QColor(Qt::blue)) << y;
        EXPECT_EQ(output.pixelColor(337, y), QColor(Qt::blue)) << y;
    }
}

TEST_F(MergePrintTest, ACurrentRecordJobPrintsTheSourceOnceForThatRecord) {
    t.setRecords({"Code"}, {{"ONE"}, {"TWO"}, {"THREE"}});
    addBar(t.bars, "Code", 3, 1.0, 1.0, 1.0, "14x14");
    // Moves to the second record, the one the job must print.
    t.data.next();
    print(source, true);
    // Three pages are a single pass over the source for one record.
    ASSERT_EQ(pages->pageCount(), 3);
    // The bar sits on source page 3, index 2, and carries the current record's value.
    EXPECT_EQ(decodeDataMatrixIn(page(2, 300), squareInPixels(1.0, 1.0, 1.0, 300)),
              std::string("TWO"));
    // The cursor is left on the record that was printed.
    EXPECT_EQ(t.data.currentRow(), 1);
}

}  // namespace
}  // namespace corvane
