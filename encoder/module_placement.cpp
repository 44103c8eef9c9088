#include <cmath>

#include "Datamatrix.h"

namespace corvane {

void TDatamatrix::buildMatrix(std::span<const int> codewords) {
    FBitmap.assign(cols, std::vector<int>(rows, 0));

    const int regionWidth = datacols + 2;
    const int regionHeight = datarows + 2;
    if (regions == 2) {
        drawFinder(0, 0, regionWidth, regionHeight);
        drawFinder(regionWidth, 0, regionWidth, regionHeight);
    } else {
        const int perSide = static_cast<int>(std::sqrt(static_cast<double>(regions)));
        for (int a = 0; a < perSide; ++a)
            for (int b = 0; b < perSide; ++b)
                drawFinder(a * regionWidth, b * regionHeight, regionWidth, regionHeight);
    }

    // Allocated cleared, so nothing of an earlier build survives the placement.
    FCharPlacer_array.assign(static_cast<std::size_t>(mapcols + 10) * maprows, 0);
    FCharPlacer_ncol = mapcols;
    FCharPlacer_nrow = maprows;
    placeModules();

    for (int i = 0; i < maprows; ++i) {
        for (int j = 0; j < mapcols; ++j) {
            const int v = FCharPlacer_array[i * mapcols + j];
            const int x = j + 1 + 2 * (j / datacols);
            const int y = i + 1 + 2 * (i / datarows);
            FBitmap[x][y] = v >= 10 ? codewords[v / 10 - 1] & (1 << (8 - v % 10)) : v;
        }
    }
}

void TDatamatrix::drawFinder(int x0, int y0, int width, int height) {
    for (int i = 0; i < width; ++i) {
        FBitmap[x0 + i][y0 + height - 1] = 1;
        FBitmap[x0 + i][y0] = i % 2 == 0 ? 1 : 0;
    }
    for (int i = 0; i < height; ++i) {
        FBitmap[x0][y0 + i] = 1;
        FBitmap[x0 + width - 1][y0 + i] = i % 2 == 1 ? 1 : 0;
    }
}

void TDatamatrix::placeBit(int row, int col, int chr, int bit) {
    const int nrow = FCharPlacer_nrow;
    const int ncol = FCharPlacer_ncol;
    if (row < 0) {
        row += nrow;
        col += 4 - ((nrow + 4) % 8);
    }
    if (col < 0) {
        col += ncol;
        row += 4 - ((ncol + 4) % 8);
    }
    FCharPlacer_array[row * ncol + col] = chr * 10 + bit;
}

void TDatamatrix::placeShape(int chr, const ShapePositions& positions) {
    for (int bit = 1; bit <= 8; ++bit)
        placeBit(positions[bit - 1][0], positions[bit - 1][1], chr, bit);
}

void TDatamatrix::placeUtah(int row, int col, int chr) {
    placeShape(chr, {{{row - 2, col - 2},
                      {row - 2, col - 1},
                      {row - 1, col - 2},
                      {row - 1, col - 1},
                      {row - 1, col},
                      {row, col - 2},
                      {row, col - 1},
                      {row, col}}});
}

void TDatamatrix::placeCorner1(int chr) {
    const int r = FCharPlacer_nrow;
    const int c = FCharPlacer_ncol;
    placeShape(chr, {{{r - 1, 0},
                      {r - 1, 1},
                      {r - 1, 2},
                      {0, c - 2},
                      {0, c - 1},
                      {1, c - 1},
                      {2, c - 1},
                      {3, c - 1}}});
}

void TDatamatrix::placeCorner2(int chr) {
    const int r = FCharPlacer_nrow;
    const int c = FCharPlacer_ncol;
    placeShape(chr, {{{r - 3, 0},
                      {r - 2, 0},
                      {r - 1, 0},
                      {0, c - 4},
                      {0, c - 3},
                      {0, c - 2},
                      {0, c - 1},
                      {1, c - 1}}});
}

void TDatamatrix::placeCorner3(int chr) {
    const int r = FCharPlacer_nrow;
    const int c = FCharPlacer_ncol;
    placeShape(chr, {{{r - 3, 0},
                      {r - 2, 0},
                      {r - 1, 0},
                      {0, c - 2},
                      {0, c - 1},
                      {1, c - 1},
                      {2, c - 1},
                      {3, c - 1}}});
}

void TDatamatrix::placeCorner4(int chr) {
    const int r = FCharPlacer_nrow;
    const int c = FCharPlacer_ncol;
    placeShape(chr, {{{r - 1, 0},
                      {r - 1, c - 1},
                      {0, c - 3},
                      {0, c - 2},
                      {0, c - 1},
                      {1, c - 3},
                      {1, c - 2},
                      {1, c - 1}}});
}

void TDatamatrix::placeModules() {
    const int nrow = FCharPlacer_nrow;
    const int ncol = FCharPlacer_ncol;
    const auto cell = [&](int r, int c) { return FCharPlacer_array[r * ncol + c]; };
    int chr = 1;
    int row = 4;
    int col = 0;
    do {
        if (row == nrow && col == 0) placeCorner1(chr++);
        if (row == nrow - 2 && col == 0 && ncol % 4 != 0) placeCorner2(chr++);
        if (row == nrow - 2 && col == 0 && ncol % 8 == 4) placeCorner3(chr++);
        if (row == nrow + 4 && col == 2 && ncol % 8 == 0) placeCorner4(chr++);
        // Sweep upward to the right.
        do {
            if (row < nrow && col >= 0 && cell(row, col) == 0) placeUtah(row, col, chr++);
            row -= 2;
            col += 2;
        } while (row >= 0 && col < ncol);
        row += 1;
        col += 3;
        // Sweep downward to the left.
        do {
            if (row >= 0 && col < ncol && cell(row, col) == 0) placeUtah(row, col, chr++);
            row += 2;
            col -= 2;
        } while (row < nrow && col >= 0);
        row += 3;
        col += 1;
    } while (row < nrow || col < ncol);
    if (cell(nrow - 1, ncol - 1) == 0) {
        FCharPlacer_array[(nrow - 1) * ncol + ncol - 1] = 1;
        FCharPlacer_array[(nrow - 2) * ncol + ncol - 2] = 1;
    }
}

}  // namespace corvane
