#include <QColor>
#include <QPainter>

#include "Datamatrix.h"
#include "white_bitmap.h"

namespace corvane {
namespace {

QColor qColorOf(TColor color) {
    return QColor(qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

constexpr TColor kRed = 0x0000FF;

// A closed polygon through the corners (left, top) and (right, bottom), its outline pixels
// included, filled with the canvas's brush and outlined with its pen; drawn pixel by pixel
// so that no rasterisation rule of the painter can move an edge.
void drawClosedRect(QPainter& canvas, int left, int top, int right, int bottom) {
    if (right < left || bottom < top) return;
    const QColor brush = canvas.brush().color();
    const QColor pen = canvas.pen().color();
    canvas.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), brush);
    if (pen == brush) return;
    canvas.fillRect(QRect(QPoint(left, top), QPoint(right, top)), pen);
    canvas.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), pen);
    canvas.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), pen);
    canvas.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), pen);
}

void setColors(QPainter& canvas, const QColor& pen, const QColor& brush) {
    canvas.setPen(QPen(pen, 1));
    canvas.setBrush(QBrush(brush, Qt::SolidPattern));
}

}  // namespace

void TDatamatrix::fillBackground(QPainter& canvas, int x, int y, int w, int h) {
    setColors(canvas, canvas.pen().color(), canvas.brush().color());
    drawClosedRect(canvas, x, y, x + w, y + h);
}

// One module square, exactly size x size pixels. The canvas's pen and brush are left alone:
// paintBarcode sets them once it has drawn every module.
void TDatamatrix::drawModule(QPainter& canvas, int x, int y, int size, TColor color) {
    if (size > 0) canvas.fillRect(QRect(x, y, size, size), qColorOf(color));
}

void TDatamatrix::paintBarcode(QPainter* canvas) {
    if (FreBuild) generate();
    if (!canvas) return;
    setColors(*canvas, qColorOf(FBackColor), qColorOf(FBackColor));
    fillBackground(*canvas, FoffsetX, FoffsetY, Width(), Height());
    const int x0 = FMargin + FoffsetX;
    const int y0 = FMargin + FoffsetY;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            drawModule(*canvas, x0 + j * FPixelsDot, y0 + i * FPixelsDot, FPixelsDot,
                       FBitmap[j][i] != 0 ? FBarColor : FBackColor);
    FCurrentX = FPixelsDot * cols + FMargin + FoffsetX;
    FCurrentY = FPixelsDot * rows + FMargin + FoffsetY;
    setColors(*canvas, qColorOf(kRed), qColorOf(FBackColor));
}

void TDatamatrix::paintBarcodeAutoSize(QPainter* canvas) {
    {
        QImage probe = whiteBitmap(100, 100);
        QPainter probeCanvas(&probe);
        paintBarcode(&probeCanvas);
    }
    QImage symbol = whiteBitmap(FCurrentX + FMargin, FCurrentY + FMargin);
    if (!symbol.isNull()) {
        QPainter symbolCanvas(&symbol);
        paintBarcode(&symbolCanvas);
    }
    if (!canvas) return;
    canvas->setBrush(QBrush(qColorOf(FBackColor), Qt::SolidPattern));
    fillBackground(*canvas, 0, 0, Width(), Height());
    if (symbol.isNull()) return;
    const QPainter::CompositionMode mode = canvas->compositionMode();
    canvas->setCompositionMode(QPainter::CompositionMode_Source);
    canvas->setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas->drawImage(QRect(0, 0, Width(), Height()), symbol);
    canvas->setCompositionMode(mode);
}

void TDatamatrix::Paint() {
    if (surface().isNull()) return;
    QPainter canvas(&surface());
    if (FAutoFit) {
        paintBarcodeAutoSize(&canvas);
        return;
    }
    QImage scratch = whiteBitmap(Width(), Height());
    {
        QPainter scratchCanvas(&scratch);
        paintBarcode(&scratchCanvas);
    }
    canvas.drawImage(QPoint(0, 0), scratch);
}

void TDatamatrix::printAt(int X, int Y) {
    ReportPrinter* printer = reportPrinter();
    if (!printer || !printer->Canvas()) return;
    FoffsetX = printer->XPos(Left() + X);
    FoffsetY = printer->YPos(Top() + Y);
    FreBuild = true;
    paintBarcode(printer->Canvas());
    FoffsetX = 0;
    FoffsetY = 0;
}

}  // namespace corvane
