// Source pages as the PDF draws them, pdftoppm's drawing at the same resolution the reference:
// translucent stamps, soft masks, shadings and thin rules; 1-bit scans stay black and white.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTransform>

#include "support/drawing_pdfs.h"
#include "support/hand_written_pdf.h"
#include "support/pdf_renderers.h"
#include "support/qt_app.h"
#include "support/scanned_pages.h"
#include "uPdfUtils.h"

namespace corvane {
namespace {

constexpr int Dpi = 200;

class SourcePageDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        ASSERT_TRUE(dir.isValid());
    }

    static QPoint pixelAt(const QPointF& inches) { return (inches * Dpi).toPoint(); }

    QTemporaryDir dir;
};

TEST_F(SourcePageDrawingTest, DrawsAsPdftoppmDraws) {
    for (const test::DrawingPdf& page : test::kDrawingPdfs) {
        SCOPED_TRACE(page.name);
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(page.name));
        page.write(path);
        const QImage reference = test::renderPdfPage(
            path, 1, {test::PdfRenderer::Poppler, test::RenderShades::Colour, Dpi});
        ASSERT_FALSE(reference.isNull());
        const test::PixelDifference difference =
            test::pixelDifference(RenderPdfPage(path, 1), reference);
        EXPECT_LT(difference.mean, 0.5);
        EXPECT_LT(difference.farShare, 0.0005);
    }
}

// A stamp at 30 % over a delivery note: the stamp a light red, the account numbers and amounts
// under it still dark.
TEST_F(SourcePageDrawingTest, TheNoteUnderATranslucentStampStaysReadable) {
    const QString path = dir.filePath("stamped.pdf");
    test::writeStampedNotePdf(path);
    const QImage page = RenderPdfPage(path, 1);
    const QColor stamp = page.pixelColor(pixelAt(test::kStampOnly));
    EXPECT_EQ(stamp.red(), 255);
    EXPECT_NEAR(stamp.green(), 178, 3);
    EXPECT_NEAR(stamp.blue(), 178, 3);
    const QRect band(pixelAt(test::kStampedTextBand.topLeft()),
                     pixelAt(test::kStampedTextBand.bottomRight()));
    EXPECT_GT(test::textPixelsUnderStamp(page, band, 100), 1000);
}

TEST_F(SourcePageDrawingTest, ASoftMaskFadesTheFillOut) {
    const QString path = dir.filePath("faded.pdf");
    test::writeSoftMaskedFillPdf(path);
    const QImage page = RenderPdfPage(path, 1);
    const QRectF square = test::kFadingSquare;
    auto at = [&](double share) {
        return page.pixelColor(
            pixelAt({square.left() + share * square.width(), square.center().y()}));
    };
    EXPECT_LE(at(0.02).red(), 10);
    EXPECT_NEAR(at(0.5).red(), 128, 12);
    EXPECT_GE(at(0.98).red(), 245);
    for (const double share : {0.02, 0.5, 0.98}) EXPECT_GE(at(share).blue(), 250) << share;
}

// Every rule, slanted line and rule drawn in a scaled coordinate system keeps at least 0.9 of a
// pixel of ink on every line of pixels it crosses.
TEST_F(SourcePageDrawingTest, EveryLineLeavesAPixelOfInk) {
    const QString path = dir.filePath("rules.pdf");
    test::writeRulesPdf(path);
    for (const int page : {1, 2}) {
        const QImage image = RenderPdfPage(path, page);
        for (const test::DrawnLine& line : test::ruledPageLines(page)) {
            EXPECT_GE(
                test::leastInkAcross(image, line, QTransform::fromScale(Dpi / 72.0, Dpi / 72.0)),
                0.9)
                << "page " << page << ", width " << line.width << " at " << line.from.x() << ","
                << line.from.y();
        }
    }
}

// Text recognition lays the words it reads over a scan, invisible: the page stays the scan's
// own black and white pixels.
TEST_F(SourcePageDrawingTest, AScanWithAHiddenTextLayerKeepsItsPixels) {
    const QString path = dir.filePath("scan.pdf");
    const QImage scan = test::scannedTextPage(QSize(1700, 2200), Dpi, 40);
    test::writeImagePagePdf(path, scan, QSizeF(612, 792), 1, "invoice customer delivery 12.50");
    EXPECT_EQ(RenderPdfPage(path, 1), scan.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace corvane
