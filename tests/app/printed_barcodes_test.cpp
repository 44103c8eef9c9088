// Barcodes of real print jobs, written to PDF and rendered by the renderers that viewers and
// printer filters use: every symbol must decode, at its place, with sharp module edges.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "merge_print.h"
#include "plain_print.h"
#include "print_test_tables.h"
#include "report_base.h"
#include "report_output.h"
#include "report_printer_output.h"
#include "support/barcode_decoder.h"
#include "support/pdf_renderers.h"
#include "support/printed_pdf.h"
#include "support/private_print_server.h"
#include "support/qt_app.h"

namespace corvane {
namespace {

using test::PdfRenderer;
using test::PdfRendering;
using test::RenderShades;

struct Placement {
    const char* column;
    double left, top, width;
    int modules;
};

// The job of the benchmark: a 22x22 symbol of a 20-character value in a 1-inch square and a
// 16x16 symbol in 0.75 inch, with texts.
constexpr Placement kCode{"Code", 6.5, 0.5, 1.0, 22};
constexpr Placement kSerial{"Serial", 0.75, 9.0, 0.75, 16};

const std::vector<QStringList> kRecords = {{"ORDER000123-LN-45-AB", "SN-000123", "Customer 1"},
                                           {"ORDER000124-LN-46-CD", "SN-000124", "Customer 2"},
                                           {"ORDER000125-LN-47-EF", "SN-000125", "Customer 3"}};

// Where the symbol's modules lie in the placement's square, in inches: the bitmap of
// 7 x (N + 6) pixels fills the square and the modules start 20 pixels in.
QRectF moduleArea(const Placement& p) {
    const double pixel = p.width / (7.0 * (p.modules + 6));
    return QRectF(p.left + 20 * pixel, p.top + 20 * pixel, 7 * p.modules * pixel,
                  7 * p.modules * pixel);
}

QRectF inPixels(const QRectF& inches, double dotsPerInch) {
    return QRectF(inches.topLeft() * dotsPerInch, inches.size() * dotsPerInch);
}

// The dark pixels' bounds in an image.
QRect darkBounds(const QImage& grey) {
    QRect bounds;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool isGrey(const QImage& grey, int x, int y) {
    const int level = grey.constScanLine(y)[x];
    return level > 24 && level < 232;
}

bool allGrey(const QImage& grey, const QRect& block) {
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            if (!isGrey(grey, x, y)) return false;
    return true;
}

// Places where grey runs along an edge more than one pixel wide: two columns of grey three
// pixels long, or two rows three pixels long. The one pixel that a sharp edge cuts never
// makes one, not even where edges meet.
int wideGreyBands(const QImage& grey) {
    int bands = 0;
    for (int y = 0; y + 2 < grey.height(); ++y)
        for (int x = 0; x + 2 < grey.width(); ++x)
            bands += allGrey(grey, QRect(x, y, 2, 3)) || allGrey(grey, QRect(x, y, 3, 2));
    return bands;
}

class PrintedBarcodes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::qtApp();
        folder = std::make_unique<QTemporaryDir>();
        plainPdf = folder->filePath("plain.pdf");
        mergePdf = folder->filePath("merge.pdf");
        printPlain();
        printMerge();
    }
    static void TearDownTestSuite() { folder.reset(); }

    static void addPlacements(test::PrintTestTables& t, int page) {
        for (const Placement& p : {kCode, kSerial})
            test::addBar(t.bars, p.column, page, p.left, p.top, p.width,
                         QStringLiteral("%1x%1").arg(p.modules));
        test::addText(t.texts, "Name", page, 0.75, 1.0, "Arial", 12, true);
        test::addText(t.texts, "Serial", page, 0.75, 1.3, "Arial", 12, false);
        test::addText(t.texts, "Code", page, 0.75, 1.6, "Arial", 10, false);
    }

    // Three records of one page each, held in memory.
    static std::unique_ptr<ReportDisplayList> plainPages() {
        test::PrintTestTables t;
        t.setRecords({"Code", "Serial", "Name"}, kRecords);
        addPlacements(t, 1);
        auto pages =
            std::make_unique<ReportDisplayList>(QSizeF(8.5, 11), ReportStreamMode::smMemory);
        BaseReport report(*pages);
        printPlainJob(report, t.tables(), 1, false);
        return pages;
    }

    static void printPlain() { writeReportPdf(*plainPages(), plainPdf); }

    // Two records over a 2-page source, held in the temporary file.
    static void printMerge() {
        test::PrintTestTables t;
        t.setRecords({"Code", "Serial", "Name"}, {kRecords[0], kRecords[1]});
        addPlacements(t, 1);
        addPlacements(t, 2);
        const QString source = folder->filePath("source.pdf");
        test::writeSourcePdf(source, 2);
        ReportDisplayList pages(QSizeF(8.5, 11), ReportStreamMode::smTempFile);
        BaseReport report(pages);
        printMergeJob(report, t.tables(), source, false);
        writeReportPdf(pages, mergePdf);
    }

    // Decodes both symbols of every page of a job in a render of its PDF.
    static void expectEverySymbolDecodes(const QString& pdf, int pages, int pagesPerRecord,
                                         const PdfRendering& r) {
        for (int page = 1; page <= pages; ++page) {
            const QImage image = renderPdfPage(pdf, page, r);
            ASSERT_FALSE(image.isNull()) << pdf.toStdString() << " page " << page;
            const QStringList& record = kRecords[(page - 1) / pagesPerRecord];
            const struct {
                Placement placement;
                QString value;
            } expected[] = {{kCode, record[0]}, {kSerial, record[1]}};
            for (const auto& e : expected) {
                const Placement& p = e.placement;
                EXPECT_EQ(
                    test::decodeDataMatrixIn(
                        image, inPixels(QRectF(p.left, p.top, p.width, p.width), r.dotsPerInch)),
                    e.value.toStdString())
                    << pdf.toStdString() << " page " << page << " renderer " << int(r.renderer)
                    << " shades " << int(r.shades) << " at " << r.dotsPerInch;
            }
        }
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString plainPdf;
    static inline QString mergePdf;
};

// The symbols are shapes: a plain job holds no image at all, a merge only its source pages, each
// once for every page that shows it.
TEST_F(PrintedBarcodes, OnlySourcePagesArePicturesInThePdf) {
    EXPECT_TRUE(test::PrintedPdf(plainPdf).images().empty());
    const std::vector<test::PrintedImage> images = test::PrintedPdf(mergePdf).images();
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[2].object, images[0].object);
    EXPECT_EQ(images[3].object, images[1].object);
    EXPECT_NE(images[1].object, images[0].object);
}

TEST_F(PrintedBarcodes, EverySymbolDecodesInEveryRenderer) {
    const PdfRendering renderings[] = {
        {PdfRenderer::Poppler, RenderShades::Mono, 300},
        {PdfRenderer::Poppler, RenderShades::Mono, 203},
        {PdfRenderer::Poppler, RenderShades::Grey, 150},
        {PdfRenderer::Ghostscript, RenderShades::Mono, 300},
        {PdfRenderer::Ghostscript, RenderShades::Grey, 150},
    };
    const struct {
        const QString& pdf;
        int pages;
        int pagesPerRecord;
    } jobs[] = {{plainPdf, 3, 1}, {mergePdf, 4, 2}};
    for (const auto& job : jobs)
        for (const PdfRendering& r : renderings)
            expectEverySymbolDecodes(job.pdf, job.pages, job.pagesPerRecord, r);
}

// The modules are where the square puts them, in the page's own measure: inches, and so
// points, whatever the resolution it is rendered at.
TEST_F(PrintedBarcodes, ModulesFillTheirPartOfTheSquare) {
    const PdfRendering renderings[] = {{PdfRenderer::Poppler, RenderShades::Mono, 300},
                                       {PdfRenderer::Poppler, RenderShades::Grey, 600},
                                       {PdfRenderer::Ghostscript, RenderShades::Mono, 300}};
    for (const PdfRendering& r : renderings) {
        for (const Placement& p : {kCode, kSerial}) {
            // Inside the square, clear of its outline.
            const QRect inside =
                inPixels(QRectF(p.left, p.top, p.width, p.width).adjusted(0.03, 0.03, -0.03, -0.03),
                         r.dotsPerInch)
                    .toAlignedRect();
            const QImage square = renderPdfPage(plainPdf, 1, r, inside);
            ASSERT_EQ(square.size(), inside.size());
            const QRect dark = darkBounds(square).translated(inside.topLeft());
            const QRectF expected = inPixels(moduleArea(p), r.dotsPerInch);
            const std::string where = std::string(p.column) + " at " +
                                      std::to_string(r.dotsPerInch) + " renderer " +
                                      std::to_string(int(r.renderer));
            EXPECT_NEAR(dark.left(), expected.left(), 1.0) << where;
            EXPECT_NEAR(dark.top(), expected.top(), 1.0) << where;
            EXPECT_NEAR(dark.right() + 1, expected.right(), 1.0) << where;
            EXPECT_NEAR(dark.bottom() + 1, expected.bottom(), 1.0) << where;
        }
    }
}

// An enlarged image would show several pixels of grey along every module edge; a filled
// shape shows at most the one pixel that the edge cuts.
TEST_F(PrintedBarcodes, ModuleEdgesAreSharpAt600Dpi) {
    const PdfRendering grey600{PdfRenderer::Poppler, RenderShades::Grey, 600};
    for (const QString& pdf : {plainPdf, mergePdf}) {
        for (const Placement& p : {kCode, kSerial}) {
            const QRect modules =
                inPixels(moduleArea(p).adjusted(-0.02, -0.02, 0.02, 0.02), 600).toAlignedRect();
            const QImage symbol = renderPdfPage(pdf, 1, grey600, modules);
            ASSERT_EQ(symbol.size(), modules.size());
            EXPECT_FALSE(darkBounds(symbol).isEmpty()) << "the symbol is there";
            EXPECT_EQ(wideGreyBands(symbol), 0) << pdf.toStdString() << " " << p.column;
        }
    }
}

// Through a real print queue: the job goes to the print server like any printer's job, its
// filters turn it into what the queue's device takes, and the device writes a PDF file.
TEST_F(PrintedBarcodes, SymbolsPrintedThroughAQueueDecode) {
    test::PrivatePrintServer server;
    if (!server.problem().isEmpty()) GTEST_SKIP() << server.problem().toStdString();
    const QString title =
        QStringLiteral("corvane-queue-test-%1").arg(QCoreApplication::applicationPid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(server.queueName());
    ASSERT_TRUE(printer.isValid());
    ASSERT_TRUE(printReport(*plainPages(), printer, {}, title, QStringLiteral("Printing page %p")));

    const QString printed = server.waitForOutput(90000);
    ASSERT_FALSE(printed.isEmpty());
    expectEverySymbolDecodes(printed, 3, 1, {PdfRenderer::Poppler, RenderShades::Mono, 300});
}

}  // namespace
}  // namespace corvane
