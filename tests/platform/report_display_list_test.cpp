/*
 * These tests check report drawing end to end: BaseReport records pen, text, rectangle and bitmap
 * calls into a ReportDisplayList, renderReportPage replays one page at a given resolution into a
 * QImage, and writeReportPdf writes all pages to a file. Most checks read single pixels of the
 * rendered page at known inch positions. ReportInkRuns, which turns pure black-and-white images
 * into rectangles, and ReportImageForm, which keeps pixels in a temporary file, are also tested on
 * their own. The ReportStreams tests run once in memory and once with a temporary file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cmath>
#include <limits>

#include "pending_messages.h"
#include "platform_error.h"
#include "report_base.h"
#include "report_image_form.h"
#include "report_ink_runs.h"
#include "report_output.h"
#include "support/printed_pdf.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

// Page size in inches: at 100 dots per inch the page renders 850 by 1100 pixels.
const QSizeF Letter(8.5, 11);

// Threshold on grey level: silver (192) and the grey 128 are not dark, and only values of 127 and
// below count.
bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Both ends are included, so edge - 20 to edge + 20 counts 41 pixels.
int darkPixelsInRow(const QImage& image, int y, int fromX, int toX) {
    int dark = 0;
    for (int x = fromX; x <= toX; ++x) dark += isDark(image.pixel(x, y));
    return dark;
}

// A run limit that fromImage never reaches, so only the image's colours decide whether runs are
// made.
constexpr int kAnyRuns = std::numeric_limits<int>::max();

// A cell is black when its column plus its row is odd, so the top-left cell is white. With side 21
// and cell 7 there are 3 by 3 cells, 4 of them black.
QImage blackAndWhiteChecker(int side, int cell, QImage::Format format) {
    QImage image(side, side, format);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, ((x / cell + y / cell) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// A page-sized picture that does not compress to nothing, like a rendered source page.
QImage noisyPage() {
    // Seed 7 makes every run draw the same image; each pixel is forced opaque, since Format_RGB32
    // expects alpha 0xff.
    QImage image(1700, 2200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = 0xff000000u | random.generate();
    }
    return image;
}

class ReportDrawing : public ::testing::Test {
protected:
    // Each rendering test needs the application object before any QImage or font work.
    void SetUp() override { test::qtApp(); }
};

// From the cases: the starting pen draws 1 pixel at 100 and 600 dpi. A negative width is
// hundredths of an inch: -1 at 300 dpi is 3 pixels, and -2 at 600 dpi is 12. At 50 dpi, -1 would
// be half a pixel, so it is raised to 1.
TEST_F(ReportDrawing, PenWidthIsHundredthsOfAnInchButNeverBelowOneDevicePixel) {
    struct Case {
        int penWidth;  // 0: the report's starting pen
        double dotsPerInch;
        int expectedPixels;
    };
    const Case cases[] = {{0, 100, 1}, {0, 600, 1},   {-1, 300, 3},
                          {-1, 50, 1}, {-2, 600, 12}, {3, 100, 3}};
    for (const Case& c : cases) {
        ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
        BaseReport report(pages);
        if (c.penWidth != 0)
            report.SetPen(clBlack, ReportPenStyle::psSolid, c.penWidth, ReportPenMode::pmCopy);
        report.Rectangle(2, 2, 4, 4);
        const QImage page = renderReportPage(pages, 0, c.dotsPerInch);
        // The rectangle runs from 2 to 4 inches, so the middle row is at 3 inches and the left
        // edge at 2. At 300 dpi this counts x = 580 to 620 on row 900.
        const int middle = int(3 * c.dotsPerInch);
        const int edge = int(2 * c.dotsPerInch);
        EXPECT_EQ(darkPixelsInRow(page, middle, edge - 20, edge + 20), c.expectedPixels)
            << "pen " << c.penWidth << " at " << c.dotsPerInch << " dpi";
        // An outline only: the inside stays white.
        EXPECT_FALSE(isDark(page.pixel(middle, middle)));
    }
}

TEST_F(ReportDrawing, PenColourAndPositionInInchesFromTheTopLeftCorner) {
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    BaseReport report(pages);
    // Pen -5 is 5 pixels at 100 dpi. The rectangle spans x 1 to 2 inches and y 0.5 to 1.5, so
    // (100, 100) lies on the left edge half-way down, (150, 50) on the top edge, and (80, 100) 20
    // pixels outside the line.
    report.SetPen(clSilver, ReportPenStyle::psSolid, -5, ReportPenMode::pmCopy);
    report.Rectangle(1, 0.5, 2, 1.5);
    const QImage page = renderReportPage(pages, 0, 100);
    EXPECT_EQ(page.size(), QSize(850, 1100));
    EXPECT_EQ(page.pixel(100, 100), qRgb(192, 192, 192));  // left edge, half-way down
    EXPECT_EQ(page.pixel(150, 50), qRgb(192, 192, 192));   // top edge
    EXPECT_EQ(page.pixel(80, 100), qRgb(255, 255, 255));
}

// The preview's zooms give resolutions such as 76.8 dots per inch (80 % of 96): the page is
// drawn at that resolution, not a rounded one, so the content keeps its place and stays on the
// page image up to its edges.
TEST_F(ReportDrawing, FractionalResolutionsDrawAtTheirExactScale) {
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    BaseReport report(pages);
    report.Rectangle(1, 1, 8.45, 10.98);
    for (double dotsPerInch : {76.8, 61.44, 49.152, 96.0, 120.0}) {
        const QImage page = renderReportPage(pages, 0, dotsPerInch);
        // The page image is rounded up, not down: at 76.8 dpi, 8.5 inches is 652.8 and becomes 653
        // pixels, and 11 inches is 844.8 and becomes 845.
        EXPECT_EQ(page.size(),
                  QSize(int(std::ceil(8.5 * dotsPerInch)), int(std::ceil(11 * dotsPerInch))));
        const int middleY = int(5 * dotsPerInch);
        const int middleX = int(4 * dotsPerInch);
        // The last dark pixel on the middle row is the right edge. At 76.8 dpi it must be within 1
        // of 648.96, and the bottom within 1 of 843.264, which is still inside the 845-pixel page.
        int right = -1;
        for (int x = 0; x < page.width(); ++x)
            if (isDark(page.pixel(x, middleY))) right = x;
        int bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            if (isDark(page.pixel(middleX, y))) bottom = y;
        EXPECT_NEAR(right, 8.45 * dotsPerInch, 1.0) << dotsPerInch;
        EXPECT_NEAR(bottom, 10.98 * dotsPerInch, 1.0) << dotsPerInch;
    }
}

TEST_F(ReportDrawing, TextSitsOnItsBaselineAtTheCursor) {
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    BaseReport report(pages);
    report.SetFont(QStringLiteral("Arial"), 36);
    report.SetBold(true);
    report.GotoXY(1, 2);
    report.Print(QStringLiteral("HHH"));
    const QImage page = renderReportPage(pages, 0, 100);
    // Bounding box of every dark pixel on the page, which here is only the text.
    int top = page.height(), bottom = -1, left = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (isDark(page.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    // 36 points at 100 dpi: capitals about 36 pixels tall, standing on y = 200.
    EXPECT_NEAR(bottom, 199, 1);
    EXPECT_NEAR(bottom - top, 35, 4);
    // The cursor's x of 1 inch is pixel 100; the first ink of the H is expected near 103, give or
    // take 4.
    EXPECT_NEAR(left, 103, 4);
}

// Nothing here is checked but that rendering does not throw. The calls include a nameless font of
// size 0, NaN and infinite coordinates, a font of size 1e9, a cursor at infinity and a null image.
TEST_F(ReportDrawing, FontOfNoSizePrintsNothingAndWildValuesAreHarmless) {
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    BaseReport report(pages);
    report.SetFont(QString(), 0);
    report.GotoXY(1, 1);
    report.Print(QStringLiteral("invisible"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    report.Rectangle(nan, -inf, 1e300, inf);
    report.PrintBitmapRect(-1e12, nan, 1e12, 5, blackAndWhiteChecker(8, 1, QImage::Format_RGB32));
    report.SetFont(QStringLiteral("Arial"), 1e9);
    report.GotoXY(inf, nan);
    report.Print(QStringLiteral("huge"));
    report.PrintBitmapRect(1, 1, 2, 2, QImage());
    EXPECT_NO_THROW(renderReportPage(pages, 0, 20));
}

TEST_F(ReportDrawing, NewPageOpensTheNextPageAndLetsMessagesRun) {
    int messageRuns = 0;
    // Counts each time the report lets pending messages run.
    setPendingMessagesHook([&] { ++messageRuns; });
    std::vector<int> opened;
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    // The callback gets the number of each page as it opens. The first page opens when the report
    // is made, so two NewPage calls give 1, 2, 3. Messages run only on NewPage, twice.
    BaseReport report(pages, [&](int page) { opened.push_back(page); });
    EXPECT_EQ(report.PageWidth(), 8.5);
    EXPECT_EQ(report.PageHeight(), 11);
    report.NewPage();
    report.NewPage();
    // Cleared before the checks, so no later code calls the hook after messageRuns, which it
    // captures by reference, is gone.
    setPendingMessagesHook({});
    EXPECT_EQ(opened, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(messageRuns, 2);
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(report.CurrentPage(), 3);
}

TEST_F(ReportDrawing, AfterCancelNothingMoreIsDrawnOrOpened) {
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    std::vector<int> opened;
    BaseReport report(pages, [&](int page) { opened.push_back(page); });
    // Cancel comes before any drawing, so every later call must do nothing. There is still one
    // page, no stored image, and only page 1 reported. At 20 dpi, row 80 is 4 inches down and
    // would cross the 10-pixel left edge of the square and the full-page checker, so no dark pixel
    // there shows neither was drawn.
    report.Cancel();
    report.SetPen(clBlack, ReportPenStyle::psSolid, -50, ReportPenMode::pmCopy);
    report.Rectangle(1, 1, 7, 7);
    report.NewPage();
    report.PrintBitmapRect(0, 0, 8.5, 11, blackAndWhiteChecker(4, 1, QImage::Format_Mono));
    EXPECT_TRUE(report.Cancelled());
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.imageCount(), 0);
    EXPECT_EQ(opened, std::vector<int>{1});
    const QImage page = renderReportPage(pages, 0, 20);
    EXPECT_EQ(darkPixelsInRow(page, 80, 0, page.width() - 1), 0);
}

// The image the rectangles cover, black on white.
QImage paintedInk(const ReportInkRuns& ink) {
    // White ARGB32, so the result can be compared with the source image converted to the same
    // format.
    QImage image(ink.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const std::vector<QRectF> rectangles = ink.rectangles();
    for (const QRectF& r : rectangles) painter.fillRect(r, Qt::black);
    return image;
}

TEST(ReportInkRuns, BlackAndWhitePicturesBecomeRunsThatCoverTheirBlackPixels) {
    struct Case {
        const char* name;
        QImage image;
        bool ink;
    };
    // The pixel at (3, 3) lies in a white cell; turning it grey, or transparent below, must make
    // fromImage refuse the image.
    QImage withGrey = blackAndWhiteChecker(16, 2, QImage::Format_RGB32);
    withGrey.setPixel(3, 3, qRgb(128, 128, 128));
    QImage withTransparency = blackAndWhiteChecker(16, 2, QImage::Format_ARGB32);
    withTransparency.setPixel(3, 3, qRgba(0, 0, 0, 0));
    // 23 is not a multiple of 3, so edge cells are cut short; the two changed pixels break the
    // pattern's regularity.
    QImage ragged = blackAndWhiteChecker(23, 3, QImage::Format_RGB32);
    ragged.setPixel(22, 22, qRgb(255, 255, 255));
    ragged.setPixel(0, 11, qRgb(0, 0, 0));
    QImage white(9, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    const Case cases[] = {
        {"rgb32", blackAndWhiteChecker(21, 7, QImage::Format_RGB32), true},
        {"rgb888", blackAndWhiteChecker(21, 7, QImage::Format_RGB888), true},
        {"grey8", blackAndWhiteChecker(21, 7, QImage::Format_Grayscale8), true},
        {"mono", blackAndWhiteChecker(21, 7, QImage::Format_Mono), true},
        {"mono-lsb", blackAndWhiteChecker(21, 7, QImage::Format_MonoLSB), true},
        {"one-pixel cells", blackAndWhiteChecker(17, 1, QImage::Format_RGB32), true},
        {"ragged", ragged, true},
        {"all white", white, true},
        {"grey pixel", withGrey, false},
        {"transparent pixel", withTransparency, false},
    };
    for (const Case& c : cases) {
        // fromImage gives no value when the image is not purely black and white, or, at 480, when
        // it is null.
        const auto ink = ReportInkRuns::fromImage(c.image, kAnyRuns);
        ASSERT_EQ(ink.has_value(), c.ink) << c.name;
        if (!ink) continue;
        EXPECT_EQ(paintedInk(*ink), c.image.convertToFormat(QImage::Format_ARGB32)) << c.name;
        // The runs must survive a round trip through their bytes and paint the same image.
        const auto copy = ReportInkRuns::deserialized(ink->serialized());
        ASSERT_TRUE(copy.has_value()) << c.name;
        EXPECT_EQ(paintedInk(*copy), paintedInk(*ink)) << c.name;
    }
    // Equal rows merge into one rectangle per run: a 7-pixel checker of 3 x 3 cells is 4 cells.
    EXPECT_EQ(ReportInkRuns::fromImage(blackAndWhiteChecker(21, 7, QImage::Format_RGB32), kAnyRuns)
                  ->rectangles()
                  .size(),
              4u);
    EXPECT_FALSE(ReportInkRuns::fromImage(QImage(), kAnyRuns).has_value());
    // Two arbitrary bytes are not valid runs and give no value, not an empty set.
    EXPECT_FALSE(ReportInkRuns::deserialized(QByteArray("\x01\x02", 2)).has_value());
}

TEST(ReportInkRuns, RunsBeyondTheLimitGiveNone) {
    // 4-pixel cells in 32 pixels: 8 bands of equal rows with 4 runs each, 32 in all.
    const QImage checker = blackAndWhiteChecker(32, 4, QImage::Format_RGB32);
    // The limit is inclusive: exactly 32 runs pass with a limit of 32 and fail with 31.
    EXPECT_TRUE(ReportInkRuns::fromImage(checker, 32).has_value());
    EXPECT_FALSE(ReportInkRuns::fromImage(checker, 31).has_value());
    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    // An all-white image has no runs, so even a limit of 0 accepts it.
    EXPECT_TRUE(ReportInkRuns::fromImage(white, 0).has_value());
}

TEST(ReportInkRuns, DamagedRunsDrawOnlyInsideTheImage) {
    // 40 pixels in cells of 5 make 8 by 8 cells.
    const QByteArray good =
        ReportInkRuns::fromImage(blackAndWhiteChecker(40, 5, QImage::Format_RGB32), kAnyRuns)
            ->serialized();
    // Every third byte from byte 9 on is set to 0xff in turn. A copy may be refused, but any copy
    // that is accepted must keep each rectangle inside the image's size.
    for (int cut = 9; cut < good.size(); cut += 3) {
        QByteArray damaged = good;
        damaged[cut] = char(0xff);
        const auto ink = ReportInkRuns::deserialized(damaged);
        if (!ink) continue;
        for (const QRectF& r : ink->rectangles())
            EXPECT_TRUE(QRectF(QPointF(0, 0), ink->size()).contains(r)) << cut;
    }
}

TEST(ReportImageForm, PicturesKeepTheirPixelsThroughTheTemporaryFile) {
    QImage colour(13, 7, QImage::Format_RGB32);
    colour.fill(qRgb(200, 30, 40));
    colour.setPixel(3, 3, qRgb(1, 2, 3));
    QImage indexed(5, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgba(40, 50, 60, 128)});
    indexed.fill(0);
    indexed.setPixel(2, 1, 1);
    QImage wide(3, 2, QImage::Format_RGB888);  // rows padded to whole words
    wide.fill(qRgb(7, 8, 9));
    // Black and white, whatever the format or the order of its colours, is kept as 1 bit a pixel.
    const QImage checker = blackAndWhiteChecker(29, 3, QImage::Format_RGB32);
    QImage whiteFirst = blackAndWhiteChecker(21, 2, QImage::Format_MonoLSB);
    whiteFirst.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    qint64 end = 5;  // mid-page: the bits go to the next page boundary
    for (const QImage& picture : {colour, indexed, wide, checker, whiteFirst, colour}) {
        // Each form starts at or after the previous end, and the next write starts at this form's
        // end, so the forms never overlap. Colour is written again last, after the other formats.
        const ReportImageForm form = writeReportImage(file, end, picture);
        const bool blackAndWhite = picture == checker || picture == whiteFirst;
        EXPECT_EQ(form.format == QImage::Format_Mono, blackAndWhite);
        EXPECT_GE(form.offset, end);
        end = form.offset + form.size;
        // Both ways back, mapped from the file and read into memory, must give every pixel of the
        // picture.
        const QImage mapped = mapReportImage(file, form);
        const QImage read = readReportImage(file, form);
        for (const QImage& back : {mapped, read}) {
            ASSERT_EQ(back.size(), picture.size());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    EXPECT_EQ(back.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        }
        // Dropped from memory, the mapped pixels come back from the file.
        const qint64 key = mapped.cacheKey();
        // After release the same QImage, with the same cacheKey, still gives its last pixel.
        releaseMappedImage(mapped);
        EXPECT_EQ(mapped.pixel(picture.width() - 1, picture.height() - 1),
                  picture.pixel(picture.width() - 1, picture.height() - 1));
        EXPECT_EQ(mapped.cacheKey(), key);
    }
    // A form made up by hand rather than returned by writeReportImage reads as a null image.
    EXPECT_TRUE(readReportImage(file, {end + 100, 28, 1, 7, 4, QImage::Format_RGB32}).isNull());
}

// Runs each stream test in both modes, as instantiated below.
class ReportStreams : public ::testing::TestWithParam<ReportStreamMode> {
protected:
    void SetUp() override { test::qtApp(); }
};

// Four pages each draw the same full-page colour image, the same picture as a symbol and a new
// 14-pixel checker. The four pages must hold 2 + 4 stored images.
TEST_P(ReportStreams, PagesReplayAsDrawnAndEachImageIsKeptOnce) {
    const QImage picture = blackAndWhiteChecker(40, 5, QImage::Format_RGB32);
    QImage colour(30, 20, QImage::Format_RGB32);
    colour.fill(qRgb(200, 30, 40));
    ReportDisplayList pages(Letter, GetParam());
    BaseReport report(pages);
    for (int page = 1; page <= 4; ++page) {
        if (page > 1) report.NewPage();
        report.PrintBitmapRect(0, 0, 8.5, 11, colour);
        report.PrintBitmapRect(1, 1, 3, 3, picture, ReportImageKind::Symbol);
        report.PrintBitmapRect(4, 4, 4.5, 4.5, blackAndWhiteChecker(14, 7, QImage::Format_RGB32),
                               ReportImageKind::Symbol);
        report.SetPen(page % 2 ? clBlack : clSilver, ReportPenStyle::psSolid, -page,
                      ReportPenMode::pmCopy);
        report.Rectangle(5, 5, 6, 6);
    }
    EXPECT_EQ(pages.pageCount(), 4);
    EXPECT_EQ(pages.imageCount(), 2 + 4);

    for (int index = 0; index < 4; ++index) {
        const QImage page = renderReportPage(pages, index, 40);
        // At 40 dpi, (10, 10) is under the full-page colour image. The picture covers 40 to 120
        // pixels, 2 page pixels to each image pixel, so a 5-pixel cell is 10 page pixels wide.
        // (44, 44) is in cell 0 (white) and (54, 44) in cell 1 (black).
        EXPECT_EQ(page.pixel(10, 10), qRgb(200, 30, 40));
        EXPECT_EQ(page.pixel(40 + 4, 40 + 4), qRgb(255, 255, 255));  // the checker's first cell
        EXPECT_EQ(page.pixel(40 + 14, 40 + 4), qRgb(0, 0, 0));       // its second cell
        // (200, 220) is 5 inches across and 5.5 down, on the rectangle's left edge. Odd pages,
        // index 0 and 2, use the black pen; the others use silver.
        EXPECT_EQ(page.pixel(200, 220), index % 2 ? qRgb(192, 192, 192) : qRgb(0, 0, 0));
    }
}

TEST_P(ReportStreams, RepeatedFullPageImageIsWrittenOnceIntoThePdf) {
    QTemporaryDir folder;
    const QImage sourcePage = noisyPage();
    // Builds a report of pageCount pages, each covered by the same noisy image, writes it as PDF,
    // checks its page count and returns the file's size.
    auto pdfSize = [&](int pageCount) {
        ReportDisplayList pages(Letter, GetParam());
        BaseReport report(pages);
        for (int page = 1; page <= pageCount; ++page) {
            if (page > 1) report.NewPage();
            report.PrintBitmapRect(0, 0, report.PageWidth(), report.PageHeight(), sourcePage);
        }
        const QString path = folder.filePath(QStringLiteral("pages%1.pdf").arg(pageCount));
        writeReportPdf(pages, path);
        EXPECT_EQ(test::PrintedPdf(path).pageCount(), pageCount);
        return QFileInfo(path).size();
    };
    const qint64 one = pdfSize(1);
    const qint64 thousand = pdfSize(1000);
    // The noisy 1700 by 2200 image does not compress to nothing, so one page must pass 1 MB. The
    // 999 further pages may add under 2,000,000 bytes in all, far less than the image, so it
    // cannot be written once per page.
    EXPECT_GT(one, 1'000'000);  // the picture is really in the file
    EXPECT_LT(thousand - one, 1000 * 2'000) << "bytes per further page";
}

// Random black and white pixels: far more runs than any symbol.
QImage blackAndWhiteNoise(int side) {
    // Seed 3 gives the same noise on every run; each pixel is black or white with even odds.
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.bounded(2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// Only a symbol of black and white within the runs of a barcode becomes shapes; any other image,
// a black-and-white picture included, is one image in the PDF whichever page draws it.
TEST_P(ReportStreams, OnlySymbolsBecomeShapesAndAnyPictureIsStoredOnce) {
    // A single grey pixel at (0, 0) makes the symbol no longer pure black and white.
    QImage greySymbol = blackAndWhiteChecker(40, 5, QImage::Format_RGB32);
    greySymbol.setPixel(0, 0, qRgb(128, 128, 128));
    const struct {
        const char* name;
        QImage image;
        ReportImageKind kind;
        bool shapes;
    } cases[] = {
        {"black-and-white picture", blackAndWhiteChecker(120, 3, QImage::Format_RGB32),
         ReportImageKind::Picture, false},
        {"1-bit picture", blackAndWhiteChecker(120, 3, QImage::Format_Mono),
         ReportImageKind::Picture, false},
        {"black-and-white symbol", blackAndWhiteChecker(40, 5, QImage::Format_RGB32),
         ReportImageKind::Symbol, true},
        {"symbol with a grey pixel", greySymbol, ReportImageKind::Symbol, false},
        {"symbol of too many runs", blackAndWhiteNoise(400), ReportImageKind::Symbol, false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        ReportDisplayList pages(Letter, GetParam());
        {
            // The report is kept in its own scope, so it is gone before the pages are counted and
            // written.
            BaseReport report(pages);
            // The returned reference is drawn again on pages 2 and 3, so one stored image serves
            // all three pages.
            const ReportImageRef first = report.PrintBitmapRect(1, 1, 5, 5, c.image, c.kind);
            for (int page = 2; page <= 3; ++page) {
                report.NewPage();
                report.PrintBitmapRectAgain(1, 1, 5, 5, first);
            }
        }
        EXPECT_EQ(pages.imageCount(), 1) << c.name;
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(c.name));
        writeReportPdf(pages, pdf);
        const std::vector<test::PrintedImage> images = test::PrintedPdf(pdf).images();
        // A symbol drawn as shapes leaves no image in the PDF. Any other case shows the image
        // three times, once a page, always as the same object at its full pixel size.
        if (c.shapes) {
            EXPECT_TRUE(images.empty()) << c.name;
        } else {
            ASSERT_EQ(images.size(), 3u) << c.name;
            for (const test::PrintedImage& image : images) {
                EXPECT_EQ(image.object, images[0].object) << c.name;
                EXPECT_EQ(image.pixels, c.image.size()) << c.name;
            }
        }
        // Every page shows the image's pixels: 100 pixels an inch, 4 inches from 100, 100.
        const QImage expected = c.image.convertToFormat(QImage::Format_RGB32);
        for (int index = 0; index < 3; ++index) {
            const QImage page = renderReportPage(pages, index, 100);
            for (const QPoint at : {QPoint(0, 0), QPoint(expected.width() / 2, 7),
                                    QPoint(expected.width() - 1, expected.height() - 1)}) {
                // Maps the centre of an image pixel to the page: 4 inches at 100 dpi is 400
                // pixels, starting at 100. For the 120-pixel picture, pixel (60, 7) lands at 100 +
                // int(60.5 × 400 / 120) = 301 and 100 + int(7.5 × 400 / 120) = 125.
                const QPoint onPage(100 + int((at.x() + 0.5) * 400 / expected.width()),
                                    100 + int((at.y() + 0.5) * 400 / expected.height()));
                EXPECT_EQ(isDark(page.pixel(onPage)), isDark(expected.pixel(at)))
                    << c.name << " page " << index + 1 << " at " << at.x() << "," << at.y();
            }
        }
    }
}

TEST_P(ReportStreams, TemporaryFileLivesOnlyAsLongAsTheJob) {
    QString fileName;
    {
        ReportDisplayList pages(Letter, GetParam());
        // In memory mode there is no file name, and the test returns before the file checks.
        fileName = pages.temporaryFileName();
        BaseReport report(pages);
        report.Rectangle(1, 1, 2, 2);
        if (GetParam() == ReportStreamMode::smMemory) {
            EXPECT_TRUE(fileName.isEmpty());
            return;
        }
        // While the pages exist, the file exists and already holds the rectangle.
        EXPECT_TRUE(QFile::exists(fileName));
        EXPECT_GT(QFileInfo(fileName).size(), 0);
    }
    // Destroying the pages removes the file.
    EXPECT_FALSE(QFile::exists(fileName));
}

// Names the instances Memory and TemporaryFile in place of parameter numbers.
INSTANTIATE_TEST_SUITE_P(MemoryAndTemporaryFile, ReportStreams,
                         ::testing::Values(ReportStreamMode::smMemory,
                                           ReportStreamMode::smTempFile),
                         [](const auto& info) {
                             return info.param == ReportStreamMode::smMemory
                                        ? std::string("Memory")
                                        : std::string("TemporaryFile");
                         });

TEST(ReportPdfFile, UnwritableOrEmptyOutputLeavesNoHalfFile) {
    test::qtApp();
    QTemporaryDir folder;
    ReportDisplayList pages(Letter, ReportStreamMode::smMemory);
    BaseReport report(pages);
    report.Rectangle(1, 1, 2, 2);

    const QString missingFolder = folder.filePath(QStringLiteral("no/such/folder/out.pdf"));
    // A folder that does not exist gives a PlatformError whose text starts with "Cannot create
    // file \"".
    const QString error = test::errorOf([&] { writeReportPdf(pages, missingFolder); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \""))) << error.toStdString();

    const QString existing = folder.filePath(QStringLiteral("old.pdf"));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    // Writing {2, 3} of this one-page report gives no output: writeReportPdf throws PlatformError,
    // and the file already there must keep its old bytes.
    EXPECT_THROW(writeReportPdf(pages, existing, {2, 3}), PlatformError);
    QFile check(existing);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old contents"));
}

}  // namespace
}  // namespace corvane
