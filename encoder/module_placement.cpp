/*
 * Builds the placement array that tells, for each module of a symbol's mapping matrix, which
 * codeword bit it carries. ModulePlacer::place sweeps diagonals up-right and then down-left from
 * row 4, column 0, placing each codeword as an eight-bit shape numbered from 1, and puts one of
 * four corner shapes first when a sweep reaches set positions that depend on nrow and on ncol
 * modulo 4 or 8. placeBit wraps positions above or left of the matrix to the opposite edge, and a
 * cell still 0 when visited is free, which keeps the sweeps from writing over a corner shape. A
 * bottom-right corner left empty gets the fixed pattern.
 */
#include "module_placement.h"

#include <array>

namespace corvane {
namespace {

// The standard ECC 200 placement of codeword bits in the mapping matrix.
class ModulePlacer {
public:
    ModulePlacer(int nrow, int ncol)
        : nrow_(nrow), ncol_(ncol), cells_(static_cast<std::size_t>(ncol + 10) * nrow, 0) {}

    std::vector<int> place() {
        // Codeword numbers start at 1, so no cell value from a codeword is 0 or 1.
        int chr = 1;
        int row = 4;
        int col = 0;
        do {
            if (row == nrow_ && col == 0) placeCorner1(chr++);
            if (row == nrow_ - 2 && col == 0 && ncol_ % 4 != 0) placeCorner2(chr++);
            if (row == nrow_ - 2 && col == 0 && ncol_ % 8 == 4) placeCorner3(chr++);
            // Corner 4 is checked with the sweep start six rows below the matrix, which only
            // happens after earlier sweeps ran past the last row.
            if (row == nrow_ + 4 && col == 2 && ncol_ % 8 == 0) placeCorner4(chr++);
            // Sweep upward to the right.
            do {
                // The row check skips starts below the matrix; a nonzero cell already belongs to a
                // corner shape.
                if (row < nrow_ && col >= 0 && cell(row, col) == 0) placeUtah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < ncol_);
            // Leaving the top or right edge, the start moves to the next diagonal before sweeping
            // back down.
            row += 1;
            col += 3;
            // Sweep downward to the left.
            do {
                // The column check skips starts right of the matrix.
                if (row >= 0 && col < ncol_ && cell(row, col) == 0) placeUtah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < nrow_ && col >= 0);
            row += 3;
            col += 1;
        } while (row < nrow_ || col < ncol_);
        // Only the bottom-right and its diagonal neighbour turn dark; the two other cells of that
        // 2x2 square stay light.
        if (cell(nrow_ - 1, ncol_ - 1) == 0) {
            cell(nrow_ - 1, ncol_ - 1) = 1;
            cell(nrow_ - 2, ncol_ - 2) = 1;
        }
        return std::move(cells_);
    }

private:
    // Mapping positions (row, column) of bits 1..8 of one codeword.
    using ShapePositions = std::array<std::array<int, 2>, 8>;

    int& cell(int row, int col) { return cells_[static_cast<std::size_t>(row) * ncol_ + col]; }

    // Stores chr x 10 + bit, wrapping a position above or left of the matrix round.
    void placeBit(int row, int col, int chr, int bit) {
        // Example: with nrow 10, row -1 becomes 9 and col moves by 4 - (14 % 8) = -2.
        if (row < 0) {
            row += nrow_;
            col += 4 - ((nrow_ + 4) % 8);
        }
        if (col < 0) {
            col += ncol_;
            row += 4 - ((ncol_ + 4) % 8);
        }
        // Example: bit 5 of codeword 3 is stored as 35.
        cell(row, col) = chr * 10 + bit;
    }

    void placeShape(int chr, const ShapePositions& positions) {
        for (int bit = 1; bit <= 8; ++bit)
            placeBit(positions[bit - 1][0], positions[bit - 1][1], chr, bit);
    }

    void placeUtah(int row, int col, int chr) {
        // Bit 1, the most significant, sits two rows up and two columns left of (row, col), and
        // bit 8 at (row, col) itself.
        placeShape(chr, {{{row - 2, col - 2},
                          {row - 2, col - 1},
                          {row - 1, col - 2},
                          {row - 1, col - 1},
                          {row - 1, col},
                          {row, col - 2},
                          {row, col - 1},
                          {row, col}}});
    }

    // Split between the start of the last row and the top of the last column.
    void placeCorner1(int chr) {
        const int r = nrow_;
        const int c = ncol_;
        placeShape(chr, {{{r - 1, 0},
                          {r - 1, 1},
                          {r - 1, 2},
                          {0, c - 2},
                          {0, c - 1},
                          {1, c - 1},
                          {2, c - 1},
                          {3, c - 1}}});
    }

    // Used when ncol is not a multiple of 4: three cells up the first column and five along the
    // top right.
    void placeCorner2(int chr) {
        const int r = nrow_;
        const int c = ncol_;
        placeShape(chr, {{{r - 3, 0},
                          {r - 2, 0},
                          {r - 1, 0},
                          {0, c - 4},
                          {0, c - 3},
                          {0, c - 2},
                          {0, c - 1},
                          {1, c - 1}}});
    }

    // Used when ncol % 8 is 4, after corner 2 at the same start.
    void placeCorner3(int chr) {
        const int r = nrow_;
        const int c = ncol_;
        placeShape(chr, {{{r - 3, 0},
                          {r - 2, 0},
                          {r - 1, 0},
                          {0, c - 2},
                          {0, c - 1},
                          {1, c - 1},
                          {2, c - 1},
                          {3, c - 1}}});
    }

    // Used when ncol is a multiple of 8 and the sweep start is six rows below the matrix.
    void placeCorner4(int chr) {
        const int r = nrow_;
        const int c = ncol_;
        placeShape(chr, {{{r - 1, 0},
                          {r - 1, c - 1},
                          {0, c - 3},
                          {0, c - 2},
                          {0, c - 1},
                          {1, c - 3},
                          {1, c - 2},
                          {1, c - 1}}});
    }

    int nrow_;
    int ncol_;
    std::vector<int> cells_;
};

}  // namespace

std::vector<int> placeModules(int nrow, int ncol) {
    // A nonpositive size gives an empty array.
    if (nrow <= 0 || ncol <= 0) return {};
    return ModulePlacer(nrow, ncol).place();
}

}  // namespace corvane
