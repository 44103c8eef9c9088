/*
 * Checks how a built Data Matrix symbol becomes pixels. It covers the MakeDatamatrixBitmap entry
 * point, paintBarcode on a caller's QPainter, the row-wise paintBitmap, the component's own
 * surface through Paint, and printAt through a report printer. Most tests first build the symbol
 * without drawing by passing a null canvas, then read its grid with module(j, i) and compare that
 * with the pixels. CurrentX and CurrentY report where painting ended, so several tests check them
 * as the symbol's far edge in device pixels. The geometry comes from pixels per module, margin,
 * offsets and the control's Width and Height.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "Datamatrix.h"

namespace corvane {
namespace {

// Format_RGB32 pixels read back with full alpha, so these values compare directly with
// image.pixel().
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// The null canvas makes paintBarcode only encode, so the caller can read the module grid and
// CalculatedFormat afterwards. Tilde escapes are on, and the format is only the preferred size;
// the chosen one may be larger.
TDatamatrix& built(TDatamatrix& symbol, const QString& text, TFormat format) {
    symbol.setCode(text);
    symbol.setProcessTilde(true);
    symbol.setPreferredFormat(format);
    symbol.paintBarcode(nullptr);
    return symbol;
}

// Checks every pixel of a bitmap from MakeDatamatrixBitmap: 7 x 7 squares from (20, 20),
// black on the dark modules, white everywhere else.
void expectBitmapShowsSymbol(const QImage& image, const TDatamatrix& symbol) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Integer division truncates toward zero, so x from 14 to 19 would also give column 0;
            // the x >= 20 test below keeps those pixels white. Example: x = 27 gives column 1.
            const int j = (x - 20) / 7;
            const int i = (y - 20) / 7;
            const bool onModule =
                x >= 20 && y >= 20 && j < symbol.symbolCols() && i < symbol.symbolRows();
            const QRgb expected = onModule && symbol.module(j, i) != 0 ? kBlack : kWhite;
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(SymbolPainting, BitmapEntryGeometry) {
    struct Case {
        const char* name;
        QString text;
        TFormat format;
        int side;
        TFormat symbolFormat;
    };
    // The third case asks for 24x24, but 52 letters need 32x32. At 7 pixels that ends at 20 + 224
    // = 244, past the 213-pixel width, so the bitmap holds only the part that fits. "not square"
    // ends at 20 + 70 = 90 in a 53 x 50 bitmap and is cut off the same way.
    const Case cases[] = {
        {"14x14 in 140", "ABCDEFGH", C14X14, 140, C14X14},
        {"24x24 in 210", "ABC", C24X24, 210, C24X24},
        {"32x32 cut off in 210", QString(52, u'L'), C24X24, 210, C32X32},
        {"not square", "AB", C10X10, 50, C10X10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDatamatrix probe;
        // A separate probe, built the same way, supplies the grid the bitmap is checked against
        // and confirms the size actually chosen.
        ASSERT_EQ(built(probe, c.text, c.format).CalculatedFormat(), c.symbolFormat);
        // The third argument becomes the bitmap's height and the fourth its width, as the two
        // assertions show.
        const QImage image = MakeDatamatrixBitmap(c.text, c.format, c.side, c.side + 3);
        ASSERT_EQ(image.width(), c.side + 3);
        ASSERT_EQ(image.height(), c.side);
        expectBitmapShowsSymbol(image, probe);
    }
}

TEST(SymbolPainting, BitmapEntryWithoutSymbolIsWhite) {
    // An empty text and a text of 1559 letters both leave no symbol to draw, so the whole 196 x
    // 196 bitmap must stay white.
    for (const QString& text : {QString(), QString(1559, u'L')}) {
        const QImage image = MakeDatamatrixBitmap(text, C22X22, 196, 196);
        ASSERT_EQ(image.size(), QSize(196, 196));
        bool allWhite = true;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 196; ++x) allWhite = allWhite && image.pixel(x, y) == kWhite;
        EXPECT_TRUE(allWhite) << text.size();
    }
    // A zero or negative dimension gives a null image instead of a bitmap.
    EXPECT_TRUE(MakeDatamatrixBitmap("A", AUTO, 0, 100).isNull());
    EXPECT_TRUE(MakeDatamatrixBitmap("A", AUTO, 100, -5).isNull());
}

TEST(SymbolPainting, NullCanvasBuildsWithoutPainting) {
    TDatamatrix symbol;
    symbol.setCode("123456");
    symbol.paintBarcode(nullptr);
    // rebuild() turns false once the build has run; CurrentX and CurrentY stay 0 because nothing
    // was painted.
    EXPECT_FALSE(symbol.rebuild());
    EXPECT_EQ(symbol.CalculatedFormat(), C10X10);
    EXPECT_EQ(symbol.CurrentX(), 0);
    EXPECT_EQ(symbol.CurrentY(), 0);
}

// Background: Width + 1 by Height + 1 pixels from the offsets; modules from Margin + offset;
// the canvas is left with a red pen and a brush in the background colour.
TEST(SymbolPainting, PaintBarcodeOnALargerCanvas) {
    const QRgb blue = qRgb(0, 0, 255);
    QImage image(260, 260, QImage::Format_RGB32);
    image.fill(blue);
    TDatamatrix symbol;
    symbol.setCode("123456");
    symbol.setOffsetX(5);
    symbol.setOffsetY(9);
    symbol.setPixelsDot(3);
    symbol.setMargin(11);
    // TColor keeps red in its lowest byte, so 0x0000FF paints red and 0x00FF00 green.
    symbol.setBackColor(0x00FF00);  // green
    symbol.setBarColor(0x0000FF);   // red
    QPainter canvas(&image);
    symbol.paintBarcode(&canvas);
    EXPECT_EQ(canvas.pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pen().width(), 1);
    EXPECT_EQ(canvas.brush().color(), QColor(0, 255, 0));
    EXPECT_EQ(canvas.brush().style(), Qt::SolidPattern);
    canvas.end();

    const QRgb green = qRgb(0, 255, 0);
    const QRgb red = qRgb(255, 0, 0);
    // With the default 200 x 200 control, the background covers x 5..205 and y 9..209. Each pixel
    // just beyond those edges keeps the blue fill.
    EXPECT_EQ(image.pixel(4, 100), blue);
    EXPECT_EQ(image.pixel(5, 9), green);
    EXPECT_EQ(image.pixel(205, 209), green);
    EXPECT_EQ(image.pixel(206, 100), blue);
    EXPECT_EQ(image.pixel(100, 210), blue);
    // The cursor ends at the symbol's far edge: offset 5 + margin 11 + 10 modules of 3 pixels
    // gives 46.
    EXPECT_EQ(symbol.CurrentX(), 3 * 10 + 11 + 5);
    EXPECT_EQ(symbol.CurrentY(), 3 * 10 + 11 + 9);
    // Modules start at margin plus offset, (16, 20); d walks the nine pixels of each 3 x 3 module.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (int d = 0; d < 9; ++d)
                ASSERT_EQ(image.pixel(16 + 3 * j + d % 3, 20 + 3 * i + d / 3),
                          symbol.module(j, i) ? red : green);
}

// Sizes, margins and offsets at the ends of the integer range paint what falls on the canvas
// and nothing else, with no sum wrapping round.
TEST(SymbolPainting, ExtremeGeometryStaysOnTheCanvas) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const QRgb blue = qRgb(0, 0, 255);
    struct Case {
        const char* name;
        int pixelsDot, margin, offset, side;
        QRgb onFirstModule;  // the pixel (31, 31), inside module (0, 0) at the default margin
        QRgb inMargin;       // the pixel (10, 10)
    };
    // With kMax as the module size, module (0, 0) runs from 30 past the canvas, so everything
    // beyond the margin is black. Offsets near either end of the range put the whole background
    // off the 60 x 60 canvas and leave it blue. A kMax margin pushes every module off, leaving
    // only white background.
    const Case cases[] = {
        {"one module covers the canvas", kMax, 30, 0, 200, kBlack, kWhite},
        {"margin past the canvas", 4, kMax, 0, 200, kWhite, kWhite},
        {"offsets past the right", 4, 30, kMax - 100, 200, blue, blue},
        {"offsets past the left", 4, 30, kMin + 100, 200, blue, blue},
        {"control as large as can be", 4, 30, 0, kMax, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(blue);
        TDatamatrix symbol;
        symbol.setCode("ABC");
        symbol.setPixelsDot(c.pixelsDot);
        symbol.setMargin(c.margin);
        symbol.setOffsetX(c.offset);
        symbol.setOffsetY(c.offset);
        symbol.setWidth(c.side);
        symbol.setHeight(c.side);
        QPainter canvas(&image);
        symbol.paintBarcode(&canvas);
        canvas.end();
        EXPECT_EQ(image.pixel(31, 31), c.onFirstModule) << c.name;
        EXPECT_EQ(image.pixel(10, 10), c.inMargin) << c.name;
        // With offset 0 the cursor must still lie beyond the canvas, which a sum wrapped to a
        // negative value would fail.
        if (c.offset == 0) {
            EXPECT_GT(symbol.CurrentX(), 60) << c.name;
        }
    }
}

// The bitmap written row by row is pixel for pixel what the canvas painting gives on a white
// bitmap of the same size, whatever the geometry and colours.
TEST(SymbolPainting, BitmapRowsMatchTheCanvasPainting) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        QString text;
        TFormat format;
        int pixelsDot, margin, offsetX, offsetY, controlWidth, controlHeight;
        int bitmapWidth, bitmapHeight;
        TColor back, bar;
    };
    // The cases mix symbol sizes, bitmaps larger or smaller than the control, other colours,
    // negative offsets, module sizes of zero or below, extreme integers and an empty text. This
    // holds paintBitmap to the canvas path in every branch.
    const Case cases[] = {
        {"page", "ORDER-2024-000815", C22X22, 7, 20, 0, 0, 200, 200, 196, 196, 0xFFFFFF, 0},
        {"one pixel", "ORDER-2024-000815", C22X22, 1, 0, 0, 0, 200, 200, 22, 22, 0xFFFFFF, 0},
        {"beyond the control", "ABC", C24X24, 7, 20, 0, 0, 200, 200, 210, 215, 0xFFFFFF, 0},
        {"colours", "123456", AUTO, 3, 11, 5, 9, 200, 200, 260, 260, 0x00FF00, 0x0000FF},
        {"control ends in a module", "Hello", C16X48, 5, 4, 0, 0, 97, 33, 260, 90, 0xC0C0C0,
         0x102030},
        {"negative offsets", "Hello World", C20X20, 6, 2, -17, -40, 150, 120, 140, 100, 0xFFFF,
         0x800000},
        {"cut off", QString(52, u'L'), C24X24, 7, 20, 0, 0, 200, 200, 210, 210, 0xFFFFFF, 0},
        {"no module size", "ABC", AUTO, 0, 30, 0, 0, 200, 200, 60, 60, 0x00FF00, 0},
        {"negative module size", "ABC", AUTO, -3, 30, 0, 0, 200, 200, 60, 60, 0x00FF00, 0},
        {"negative control", "ABC", AUTO, 4, 30, 0, 0, -5, 200, 60, 60, 0x00FF00, 0},
        {"one module covers all", "ABC", AUTO, kMax, 30, 0, 0, 200, 200, 60, 60, 0xFF, 0},
        {"margin past the bitmap", "ABC", AUTO, 4, kMax, 0, 0, 200, 200, 60, 60, 0xFF, 0},
        {"offsets past the right", "ABC", AUTO, 4, 30, kMax - 100, kMax - 100, 200, 200, 60, 60,
         0xFF, 0},
        {"offsets past the left", "ABC", AUTO, 4, 30, kMin + 100, kMin + 100, 200, 200, 60, 60,
         0xFF, 0},
        {"control as large as can be", "ABC", AUTO, 4, 30, 0, 0, kMax, kMax, 60, 60, 0xFF, 0},
        {"nothing built", "", AUTO, 4, 30, 0, 0, 200, 200, 60, 60, 0xFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDatamatrix symbol;
        // The symbol is built at default geometry; the settings below change only how it is drawn.
        built(symbol, c.text, c.format);
        symbol.setPixelsDot(c.pixelsDot);
        symbol.setMargin(c.margin);
        symbol.setOffsetX(c.offsetX);
        symbol.setOffsetY(c.offsetY);
        symbol.setWidth(c.controlWidth);
        symbol.setHeight(c.controlHeight);
        symbol.setBackColor(c.back);
        symbol.setBarColor(c.bar);
        QImage painted(c.bitmapWidth, c.bitmapHeight, QImage::Format_RGB32);
        // Starting from white matters: pixels the background never covers must also come out white
        // from paintBitmap.
        painted.fill(Qt::white);
        QPainter canvas(&painted);
        symbol.paintBarcode(&canvas);
        canvas.end();
        const int paintedX = symbol.CurrentX();
        const int paintedY = symbol.CurrentY();
        // paintBitmap runs after paintBarcode on the same symbol and must leave CurrentX and
        // CurrentY where the canvas painting left them.
        const QImage rows = symbol.paintBitmap(c.bitmapWidth, c.bitmapHeight);
        ASSERT_EQ(rows.format(), QImage::Format_RGB32);
        EXPECT_EQ(rows, painted);
        EXPECT_EQ(symbol.CurrentX(), paintedX);
        EXPECT_EQ(symbol.CurrentY(), paintedY);
    }
}

TEST(SymbolPainting, FreshComponentPaintsOnlyItsBackground) {
    TDatamatrix symbol;
    // With an empty code no modules exist. Only the background from (0, 0) to (200, 200) is
    // painted over the black fill, and the cursor stops at the 30-pixel margin.
    symbol.setCode("");
    QImage image(220, 220, QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter canvas(&image);
    symbol.paintBarcode(&canvas);
    canvas.end();
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(200, 200), kWhite);
    EXPECT_EQ(image.pixel(100, 100), kWhite);
    EXPECT_EQ(image.pixel(201, 0), kBlack);
    EXPECT_EQ(symbol.CurrentX(), 30);
}

// Defaults: 4 pixels a module and a 30-pixel margin give a 100 x 100 symbol bitmap, stretched
// over the control's 200 x 200, so each module becomes 8 x 8 pixels from (60, 60).
TEST(SymbolPainting, AutoFitStretchesOverTheControl) {
    TDatamatrix symbol;
    symbol.setCode("123456");
    // Paint builds the symbol itself. The cursor reports unscaled bitmap coordinates, 30 + 10 x 4
    // = 70, not the stretched 140.
    symbol.Paint();
    EXPECT_EQ(symbol.CurrentX(), 70);
    EXPECT_EQ(symbol.CurrentY(), 70);
    const QImage& surface = symbol.surface();
    ASSERT_EQ(surface.size(), QSize(200, 200));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Column j begins at pixel 60 + 8j, because both the margin and the module size are
            // doubled.
            const int j = (x - 60) / 8;
            const int i = (y - 60) / 8;
            const bool dark = x >= 60 && y >= 60 && j < 10 && i < 10 && symbol.module(j, i) != 0;
            ASSERT_EQ(surface.pixel(x, y), dark ? kBlack : kWhite) << x << "," << y;
        }
    }
}

TEST(SymbolPainting, PaintWithoutAutoFitCopiesOneToOne) {
    TDatamatrix symbol;
    symbol.setCode("123456");
    // With auto-fit off, the surface takes the control's 120 x 200 size and receives the symbol
    // pixel for pixel, which direct painting on a white image reproduces.
    symbol.setAutoFit(false);
    symbol.setWidth(120);
    symbol.Paint();
    QImage expected(120, 200, QImage::Format_RGB32);
    expected.fill(kWhite);
    QPainter canvas(&expected);
    symbol.paintBarcode(&canvas);
    canvas.end();
    EXPECT_EQ(symbol.surface(), expected);
    EXPECT_EQ(symbol.surface().pixel(30, 30), kBlack);  // the finder's corner
}

// A report printer at two device pixels per report unit.
class PagePrinter : public ReportPrinter {
public:
    // Painting starts in the constructor on a white 400 x 400 page; finish ends the painter before
    // the page is handed out.
    PagePrinter() : page_(400, 400, QImage::Format_RGB32), painter_() {
        page_.fill(kWhite);
        painter_.begin(&page_);
    }
    QPainter* Canvas() override { return &painter_; }
    // Report units become device pixels at two per unit, rounded to the nearest: 8 units give 16.
    int XPos(double x) const override { return static_cast<int>(std::lround(2 * x)); }
    int YPos(double y) const override { return static_cast<int>(std::lround(2 * y)); }
    QImage finish() {
        painter_.end();
        return page_;
    }

private:
    QImage page_;
    QPainter painter_;
};

TEST(SymbolPainting, PrintAtBuildsAndPaintsAtTheReportPosition) {
    PagePrinter printer;
    TDatamatrix symbol;
    symbol.setReportPrinter(&printer);
    // Left and Top are added to the printAt arguments: x = 5 + 3 = 8 units, or 16 pixels, and y =
    // 7 + 4 = 11 units, or 22.
    symbol.setLeft(5);
    symbol.setTop(7);
    symbol.setCode("A");
    symbol.paintBarcode(nullptr);
    symbol.setCode("123456");  // printAt builds anew without being asked
    symbol.printAt(3, 4);
    // printAt leaves the offsets at zero. The cursor is the report position plus margin 30 plus
    // ten 4-pixel modules: 16 + 30 + 40 = 86.
    EXPECT_EQ(symbol.offsetX(), 0);
    EXPECT_EQ(symbol.offsetY(), 0);
    EXPECT_EQ(symbol.CurrentX(), 40 + 16 + 30);
    EXPECT_EQ(symbol.CurrentY(), 40 + 22 + 30);
    const QImage page = printer.finish();
    // Modules start at 16 + 30 = 46 and 22 + 30 = 52; the sample point (+1, +2) falls inside each
    // 4 x 4 module.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            ASSERT_EQ(page.pixel(46 + 4 * j + 1, 52 + 4 * i + 2),
                      symbol.module(j, i) ? kBlack : kWhite);
    EXPECT_EQ(symbol.internalCode(), "123456");
}

TEST(SymbolPainting, PrintAtWithoutReportDoesNothing) {
    TDatamatrix symbol;
    symbol.printAt(3, 4);
    // Without a report printer no build runs, so rebuild() stays true and the cursor stays at 0.
    EXPECT_TRUE(symbol.rebuild());
    EXPECT_EQ(symbol.CurrentX(), 0);
}

}  // namespace
}  // namespace corvane
