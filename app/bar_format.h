#pragma once

#include <QString>

#include "Datamatrix.h"

namespace corvane {

// One row of the bar format table: the square size a placement names, the preferred symbol
// size handed to the encoder, and the cap on the data value's length (the size's alphanumeric
// capacity).
struct BarFormat {
    TFormat format;
    int modules;  // N of "NxN"
    int cap;      // characters (UTF-16 code units) of the value that are encoded
};

// The row that a placement's BarFormat text selects, compared exactly; "22x22" for any other
// text, the empty text included.
BarFormat barFormatFor(const QString& text);

// The side in pixels of the bitmap that holds an N x N symbol at 7 pixels a module after the
// 20-pixel margin at the left and top, leaving 22 pixels at the right and bottom.
constexpr int barcodeBitmapSide(int modules) {
    return 7 * (modules + 6);
}

}  // namespace corvane
