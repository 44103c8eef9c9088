/*
 * Holds the ECC 200 size table that the build and the layout index by format row, with one named
 * constant per column. Row 0 is all zeros and stands for the automatic choice, rows 1 to 24 are
 * the square sizes from 10x10 to 144x144, and rows 25 to 30 are the rectangular ones. Each row
 * gives the symbol size, the data region size and count, the mapping matrix size, the total data
 * and check codewords, and the split into Reed-Solomon blocks.
 */
#pragma once

#include <array>

namespace corvane {

// Columns of SymbolAttributes, named after the fields that the build fills from them.
inline constexpr int SA_ROWS = 0;
inline constexpr int SA_COLS = 1;
inline constexpr int SA_DATAROWS = 2;
inline constexpr int SA_DATACOLS = 3;
inline constexpr int SA_REGIONS = 4;
// The mapping matrix is the data regions joined without their finders: at 32x32, two regions of 14
// per side give 28, and the 2 x 2 finder modules bring it to 32.
inline constexpr int SA_MAPROWS = 5;
inline constexpr int SA_MAPCOLS = 6;
inline constexpr int SA_TOTALDATA = 7;
inline constexpr int SA_TOTALERR = 8;
inline constexpr int SA_REEDDATA = 9;
inline constexpr int SA_REEDERR = 10;
// The block columns multiply out to the totals, as at 52x52 where 2 blocks of 102 data and 42
// check codewords give 204 and 84. Only 144x144 gives 1560 against 1558, so the build shortens its
// last two blocks by one.
inline constexpr int SA_REEDBLOCKS = 11;

inline constexpr int kSymbolSizeCount = 30;  // rows 1..30; row 0 stands for AUTO

// The ECC 200 symbol sizes, one row per TFormat ordinal.
inline constexpr std::array<std::array<int, 12>, kSymbolSizeCount + 1> SymbolAttributes{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10, 10, 8, 8, 1, 8, 8, 3, 5, 3, 5, 1},
    {12, 12, 10, 10, 1, 10, 10, 5, 7, 5, 7, 1},
    {14, 14, 12, 12, 1, 12, 12, 8, 10, 8, 10, 1},
    {16, 16, 14, 14, 1, 14, 14, 12, 12, 12, 12, 1},
    {18, 18, 16, 16, 1, 16, 16, 18, 14, 18, 14, 1},
    {20, 20, 18, 18, 1, 18, 18, 22, 18, 22, 18, 1},
    {22, 22, 20, 20, 1, 20, 20, 30, 20, 30, 20, 1},
    {24, 24, 22, 22, 1, 22, 22, 36, 24, 36, 24, 1},
    {26, 26, 24, 24, 1, 24, 24, 44, 28, 44, 28, 1},
    {32, 32, 14, 14, 4, 28, 28, 62, 36, 62, 36, 1},
    {36, 36, 16, 16, 4, 32, 32, 86, 42, 86, 42, 1},
    {40, 40, 18, 18, 4, 36, 36, 114, 48, 114, 48, 1},
    {44, 44, 20, 20, 4, 40, 40, 144, 56, 144, 56, 1},
    {48, 48, 22, 22, 4, 44, 44, 174, 68, 174, 68, 1},
    {52, 52, 24, 24, 4, 48, 48, 204, 84, 102, 42, 2},
    {64, 64, 14, 14, 16, 56, 56, 280, 112, 140, 56, 2},
    {72, 72, 16, 16, 16, 64, 64, 368, 144, 92, 36, 4},
    {80, 80, 18, 18, 16, 72, 72, 456, 192, 114, 48, 4},
    {88, 88, 20, 20, 16, 80, 80, 576, 224, 144, 56, 4},
    {96, 96, 22, 22, 16, 88, 88, 696, 272, 174, 68, 4},
    {104, 104, 24, 24, 16, 96, 96, 816, 336, 136, 56, 6},
    {120, 120, 18, 18, 36, 108, 108, 1050, 408, 175, 68, 6},
    {132, 132, 20, 20, 36, 120, 120, 1304, 496, 163, 62, 8},
    {144, 144, 22, 22, 36, 132, 132, 1558, 620, 156, 62, 10},
    {8, 18, 6, 16, 1, 6, 16, 5, 7, 5, 7, 1},
    {8, 32, 6, 14, 2, 6, 28, 10, 11, 10, 11, 1},
    {12, 26, 10, 24, 1, 10, 24, 16, 14, 16, 14, 1},
    {12, 36, 10, 16, 2, 10, 32, 22, 18, 22, 18, 1},
    {16, 36, 14, 16, 2, 14, 32, 32, 24, 32, 24, 1},
    {16, 48, 14, 22, 2, 14, 44, 49, 28, 49, 28, 1},
}};

}  // namespace corvane
