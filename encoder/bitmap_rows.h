#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace corvane {

// One painting of a symbol as the canvas path draws it, in 64-bit pixel coordinates.
struct RowPainting {
    // The background rectangle, edges included; none when right < left or bottom < top.
    qint64 backLeft, backTop, backRight, backBottom;
    QRgb back;
    // The first module's top-left pixel and the modules' side (no modules when not positive).
    qint64 left, top;
    int pixelsDot;
    int cols, rows;
    std::span<const std::uint8_t> modules;  // row-major; nonzero is dark
    QRgb bar;
};

// Writes every pixel of a 32-bit RGB image: white, the background rectangle over it and the
// modules over that, each clipped to the image. Pixel rows that show the same thing (every
// row of one module row) are copied from the row above instead of being painted again.
void paintRows(QImage& image, const RowPainting& painting);

}  // namespace corvane
