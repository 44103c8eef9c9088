/*
 * Checks how TDatamatrix places codeword bits into its mapping matrix and how it wraps that matrix
 * in finder patterns to form the module grid. Each mapping cell read through charPlacerArray holds
 * 0 or 1 for a fixed light or dark module, or codeword * 10 + bit, with codewords counted from 1
 * and bit 1 as the most significant. The tests decode these values to check the 10x10 layout, that
 * every bit is placed exactly once, and the four corner shapes. They then check module() for the
 * solid and alternating borders of every data region. built() must run first, because paintBarcode
 * fills the arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "Datamatrix.h"
#include "symbol_attributes.h"

namespace corvane {
namespace {

// A one-character text fits every size, so forcing the preferred format must give exactly that
// format; a mismatch is reported without stopping the test.
TDatamatrix& built(TDatamatrix& symbol, TFormat format, const QString& text = "A") {
    symbol.setCode(text);
    symbol.setPreferredFormat(format);
    symbol.paintBarcode(nullptr);
    EXPECT_EQ(symbol.CalculatedFormat(), format);
    return symbol;
}

// The mapping is read row by row, with charPlacerCols cells in each row.
int cell(const TDatamatrix& symbol, int row, int col) {
    return symbol.charPlacerArray()[row * symbol.charPlacerCols() + col];
}

TEST(ModulePlacement, TenByTenMapping) {
    TDatamatrix symbol;
    built(symbol, C10X10);
    ASSERT_EQ(symbol.charPlacerRows(), 8);
    ASSERT_EQ(symbol.charPlacerCols(), 8);
    // 21 and 22 are bits 1 and 2 of codeword 2, 36 to 38 are bits 6 to 8 of codeword 3, and 43 to
    // 45 are bits 3 to 5 of codeword 4.
    const int topRow[] = {21, 22, 36, 37, 38, 43, 44, 45};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(cell(symbol, 0, c), topRow[c]) << c;

    // Bits 5 and 8 of the first codeword wrap around from the right edge to column 0.
    const int firstCodeword[8][2] = {{2, 6}, {2, 7}, {3, 6}, {3, 7},
                                     {3, 0}, {4, 6}, {4, 7}, {4, 0}};
    for (int bit = 1; bit <= 8; ++bit)
        EXPECT_EQ(cell(symbol, firstCodeword[bit - 1][0], firstCodeword[bit - 1][1]), 10 + bit);

    const int secondCodeword[8][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1},
                                      {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int bit = 1; bit <= 8; ++bit)
        EXPECT_EQ(cell(symbol, secondCodeword[bit - 1][0], secondCodeword[bit - 1][1]), 20 + bit);
}

// Every size places each bit of each of its codewords exactly once and nothing else but the
// fixed corner pattern, which only the sizes 12, 16, 20 and 24 have.
TEST(ModulePlacement, EverySizePlacesEveryBitOnce) {
    for (int s = 1; s <= kSymbolSizeCount; ++s) {
        SCOPED_TRACE(s);
        TDatamatrix symbol;
        built(symbol, static_cast<TFormat>(s));
        const int nrow = SymbolAttributes[s][SA_MAPROWS];
        const int ncol = SymbolAttributes[s][SA_MAPCOLS];
        // A 10x10 symbol has an 8x8 mapping, which gives 64 bits and 8 codewords.
        const int codewords = nrow * ncol / 8;
        // The array has ncol + 10 cells per row, but only its first nrow * ncol entries, the
        // mapping itself, are scanned below.
        EXPECT_EQ(symbol.charPlacerArray().size(), static_cast<std::size_t>((ncol + 10) * nrow));
        std::map<int, int> seen;
        int fixed = 0;
        for (int i = 0; i < nrow * ncol; ++i) {
            const int v = symbol.charPlacerArray()[i];
            if (v >= 10) ++seen[v];
            if (v == 1) ++fixed;
            EXPECT_TRUE(v == 0 || v == 1 || (v >= 11 && v % 10 >= 1 && v % 10 <= 8)) << v;
        }
        // 8 distinct values per codeword, each seen once, show that no bit is lost or placed
        // twice.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(codewords * 8));
        for (const auto& [value, times] : seen) EXPECT_EQ(times, 1) << value;
        // The largest value must be bit 8 of the last codeword, so no cell names a codeword beyond
        // the count.
        EXPECT_EQ(seen.rbegin()->first, codewords * 10 + 8);

        const int rows = SymbolAttributes[s][SA_ROWS];
        // The bound keeps to the square sizes; rectangles with 12 or 16 rows do not have the
        // pattern.
        const bool hasFixedPattern =
            s <= C144X144 && (rows == 12 || rows == 16 || rows == 20 || rows == 24);
        // The pattern is the bottom-right 2x2 of the mapping: dark on its main diagonal and light
        // on the other two cells.
        EXPECT_EQ(fixed, hasFixedPattern ? 2 : 0);
        if (hasFixedPattern) {
            EXPECT_EQ(cell(symbol, nrow - 1, ncol - 1), 1);
            EXPECT_EQ(cell(symbol, nrow - 2, ncol - 2), 1);
            EXPECT_EQ(cell(symbol, nrow - 2, ncol - 1), 0);
            EXPECT_EQ(cell(symbol, nrow - 1, ncol - 2), 0);
        }
    }
}

TEST(ModulePlacement, CornerCases) {
    struct Case {
        TFormat format;
        int corner;
        int codeword;
    };
    const Case cases[] = {
        {C14X14, 1, 8},     {C22X22, 1, 23},     {C32X32, 1, 46}, {C40X40, 1, 77}, {C48X48, 1, 116},
        {C120X120, 1, 716}, {C144X144, 1, 1073}, {C16X16, 2, 8},  {C24X24, 2, 23}, {C8X32, 3, 1},
        {C16X48, 3, 8},     {C8X18, 4, 7},       {C16X36, 4, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        TDatamatrix symbol;
        built(symbol, c.format);
        // Each shape is located relative to the mapping's edges, so the same three cells serve
        // every size that uses that corner case.
        const int r = symbol.charPlacerRows();
        const int k = symbol.charPlacerCols();
        // Three telling bits of each corner shape: bit 1, bit 4 (bit 2 for case 4) and bit 8.
        const std::map<int, std::vector<std::array<int, 3>>> shapes{
            {1, {{r - 1, 0, 1}, {0, k - 2, 4}, {3, k - 1, 8}}},
            {2, {{r - 3, 0, 1}, {0, k - 4, 4}, {1, k - 1, 8}}},
            {3, {{r - 3, 0, 1}, {0, k - 2, 4}, {3, k - 1, 8}}},
            {4, {{r - 1, 0, 1}, {r - 1, k - 1, 2}, {1, k - 1, 8}}},
        };
        for (const auto& [row, col, bit] : shapes.at(c.corner))
            EXPECT_EQ(cell(symbol, row, col), c.codeword * 10 + bit) << row << "," << col;
    }
}

TEST(ModulePlacement, MappingLandsInsideTheFinders) {
    // "A" in 10x10: codeword 2 is the pad 129, whose bit 1 lands on module (1, 1) as 128.
    TDatamatrix small;
    built(small, C10X10);
    // module(x, y) at (1, 1) is mapping cell (0, 0), which holds bit 1 of codeword 2. The test
    // expects the masked bit value 128, not 1.
    EXPECT_EQ(small.module(1, 1), 128);

    // Mapping column datacols (14 in 32x32) lands on module column 17.
    TDatamatrix large;
    built(large, C32X32);
    std::vector<int> buffer(100);
    // 66 is the ASCII codeword for 'A'. Rebuilding the sequence from one data codeword gives the
    // same padding and checks as the painted symbol.
    buffer[0] = 'A' + 1;
    const std::vector<int> sequence = TDatamatrix::symbolCodewords(buffer, 1, C32X32);
    const int v = cell(large, 0, 14);
    ASSERT_GE(v, 11);
    // v / 10 - 1 is the codeword's zero-based index, and bit b selects the mask 1 << (8 - b); for
    // bit 1 that is 128.
    EXPECT_EQ(large.module(17, 1), sequence[v / 10 - 1] & (1 << (8 - v % 10)));
}

TEST(ModulePlacement, TenByTenFinder) {
    TDatamatrix symbol;
    built(symbol, C10X10);
    ASSERT_EQ(symbol.symbolCols(), 10);
    ASSERT_EQ(symbol.moduleMatrix().size(), 100u);
    for (int i = 0; i < 10; ++i) {
        // Read as module(x, y) with y = 0 at the top: the top row alternates starting dark, the
        // right column is dark on odd rows, and the left column and bottom row are solid.
        EXPECT_EQ(symbol.module(i, 0), i % 2 == 0 ? 1 : 0) << "top " << i;
        EXPECT_EQ(symbol.module(9, i), i % 2 == 1 ? 1 : 0) << "right " << i;
        EXPECT_EQ(symbol.module(0, i), 1) << "left " << i;
        EXPECT_EQ(symbol.module(i, 9), 1) << "bottom " << i;
    }
}

// Every data region of every size has its solid left and bottom and its alternating top and right.
TEST(ModulePlacement, FindersOfEveryRegion) {
    for (int s = 1; s <= kSymbolSizeCount; ++s) {
        SCOPED_TRACE(s);
        TDatamatrix symbol;
        built(symbol, static_cast<TFormat>(s));
        const auto& a = SymbolAttributes[s];
        ASSERT_EQ(symbol.symbolCols(), a[SA_COLS]);
        ASSERT_EQ(symbol.symbolRows(), a[SA_ROWS]);
        ASSERT_EQ(symbol.moduleMatrix().size(), static_cast<std::size_t>(a[SA_COLS] * a[SA_ROWS]));
        // Each region adds one finder module on every side; for 32x32 that is w = 16, giving two
        // regions across 32 columns.
        const int w = a[SA_DATACOLS] + 2;
        const int h = a[SA_DATAROWS] + 2;
        for (int x0 = 0; x0 < a[SA_COLS]; x0 += w) {
            for (int y0 = 0; y0 < a[SA_ROWS]; y0 += h) {
                for (int i = 0; i < w; ++i) {
                    // Only nonzero matters here, because module returns masked bit values such as
                    // 128 for dark data cells.
                    ASSERT_EQ(symbol.module(x0 + i, y0 + h - 1) != 0, true) << x0 << "," << y0;
                    ASSERT_EQ(symbol.module(x0 + i, y0) != 0, i % 2 == 0) << x0 << "," << y0;
                }
                for (int i = 0; i < h; ++i) {
                    ASSERT_EQ(symbol.module(x0, y0 + i) != 0, true) << x0 << "," << y0;
                    ASSERT_EQ(symbol.module(x0 + w - 1, y0 + i) != 0, i % 2 == 1)
                        << x0 << "," << y0;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvane
