#include <QColor>
#include <QPainter>
#include <algorithm>

#include "Datamatrix.h"
#include "bitmap_rows.h"

namespace corvane {
namespace {

QRgb rgbOf(TColor color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QColor qColorOf(TColor color) {
    return QColor(rgbOf(color));
}

constexpr TColor kRed = 0x0000FF;

// The geometry is summed in 64 bits and held within this bound, far beyond any canvas, so
// that extreme sizes, margins or offsets paint what falls on the canvas and overflow nothing.
constexpr qint64 kCoordinateLimit = qint64(1) << 29;

int canvasCoordinate(qint64 value) {
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// A closed polygon through the corners (left, top) and (right, bottom), its outline pixels
// included, filled with the canvas's brush and outlined with its pen; drawn pixel by pixel
// so that no rasterisation rule of the painter can move an edge.
void drawClosedRect(QPainter& canvas, qint64 x1, qint64 y1, qint64 x2, qint64 y2) {
    if (x2 < x1 || y2 < y1) return;
    const int left = canvasCoordinate(x1);
    const int top = canvasCoordinate(y1);
    const int right = canvasCoordinate(x2);
    const int bottom = canvasCoordinate(y2);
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
    drawClosedRect(canvas, x, y, qint64(x) + w, qint64(y) + h);
}

// One module square, exactly size x size pixels. The canvas's pen and brush are left alone:
// paintBarcode sets them once it has drawn every module.
void TDatamatrix::drawModule(QPainter& canvas, qint64 x, qint64 y, int size, TColor color) {
    if (size <= 0) return;
    const QPoint topLeft(canvasCoordinate(x), canvasCoordinate(y));
    const QPoint bottomRight(canvasCoordinate(x + size - 1), canvasCoordinate(y + size - 1));
    canvas.fillRect(QRect(topLeft, bottomRight), qColorOf(color));
}

void TDatamatrix::paintBarcode(QPainter* canvas) {
    if (FreBuild) generate();
    if (!canvas) return;
    setColors(*canvas, qColorOf(FBackColor), qColorOf(FBackColor));
    fillBackground(*canvas, FoffsetX, FoffsetY, Width(), Height());
    const qint64 x0 = qint64(FMargin) + FoffsetX;
    const qint64 y0 = qint64(FMargin) + FoffsetY;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            drawModule(*canvas, x0 + qint64(j) * FPixelsDot, y0 + qint64(i) * FPixelsDot,
                       FPixelsDot, module(j, i) != 0 ? FBarColor : FBackColor);
    recordPaintedEdges();
    setColors(*canvas, qColorOf(kRed), qColorOf(FBackColor));
}

QImage TDatamatrix::paintBitmap(int width, int height) {
    if (FreBuild) generate();
    recordPaintedEdges();
    if (width <= 0 || height <= 0) return QImage();
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull()) return bitmap;
    const qint64 x0 = qint64(FMargin) + FoffsetX;
    const qint64 y0 = qint64(FMargin) + FoffsetY;
    paintRows(bitmap, {.backLeft = FoffsetX,
                       .backTop = FoffsetY,
                       .backRight = qint64(FoffsetX) + Width(),
                       .backBottom = qint64(FoffsetY) + Height(),
                       .back = rgbOf(FBackColor),
                       .left = x0,
                       .top = y0,
                       .pixelsDot = FPixelsDot,
                       .cols = cols,
                       .rows = rows,
                       .modules = FBitmap,
                       .bar = rgbOf(FBarColor)});
    return bitmap;
}

void TDatamatrix::recordPaintedEdges() {
    FCurrentX = canvasCoordinate(qint64(FPixelsDot) * cols + FMargin + FoffsetX);
    FCurrentY = canvasCoordinate(qint64(FPixelsDot) * rows + FMargin + FoffsetY);
}

void TDatamatrix::paintBarcodeAutoSize(QPainter* canvas) {
    // The build and the edges that a painting records size the bitmap; no probe painting.
    paintBarcode(nullptr);
    recordPaintedEdges();
    const QImage symbol = paintBitmap(canvasCoordinate(qint64(FCurrentX) + FMargin),
                                      canvasCoordinate(qint64(FCurrentY) + FMargin));
    if (!canvas) return;
    canvas->setBrush(QBrush(qColorOf(FBackColor), Qt::SolidPattern));
    fillBackground(*canvas, 0, 0, Width(), Height());
    if (symbol.isNull() || Width() <= 0 || Height() <= 0) return;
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
    canvas.drawImage(QPoint(0, 0), paintBitmap(Width(), Height()));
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
