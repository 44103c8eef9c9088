#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "Datamatrix.h"
#include "support/barcode_decoder.h"

namespace corvane {
namespace {

// A page at 200 DPI with several symbols stretched into their squares, each with a thin
// silver outline, as the print pages carry them: each square decodes on its own.
TEST(PageDecoding, EachSquareOfAPageDecodesAlone) {
    struct Placement {
        QRectF square;
        QString text;
        TFormat format;
        int side;
    };
    const Placement placements[] = {
        {QRectF(100, 120, 200, 200), "top left 22x22", C22X22, 22},
        {QRectF(1390.5, 130, 180, 180), "right edge", C14X14, 14},
        {QRectF(800, 1000, 240, 240), "Centre of the page, 24x24 symbol", C24X24, 24},
        {QRectF(150, 1950, 160, 160), "bottom", C18X18, 18},
    };
    QImage page(1700, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        for (int line = 0; line < 8; ++line)  // dark blocks like lines of text between them
            painter.fillRect(QRectF(320, 400 + 40 * line, 900 - 60 * line, 14), Qt::black);
        for (const Placement& p : placements) {
            const int side = 7 * (p.side + 6);
            painter.drawImage(p.square, MakeDatamatrixBitmap(p.text, p.format, side, side));
            painter.setPen(QColor(192, 192, 192));
            painter.drawRect(p.square);
        }
    }
    for (const Placement& p : placements)
        EXPECT_EQ(test::decodeDataMatrixIn(page, p.square), p.text.toStdString());
    EXPECT_EQ(test::decodeDataMatrixIn(page, QRectF(600, 300, 200, 200)), std::nullopt);
}

TEST(PageDecoding, EmptyInputsDecodeNothing) {
    EXPECT_EQ(test::decodeDataMatrix(QImage()), std::nullopt);
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(test::decodeDataMatrix(blank), std::nullopt);
    EXPECT_EQ(test::decodeDataMatrixIn(blank, QRectF()), std::nullopt);
}

}  // namespace
}  // namespace corvane
