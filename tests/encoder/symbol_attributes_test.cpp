/*
 * Pins the SymbolAttributes table that sizing, placement and interleaving read from, with rows
 * indexed by TFormat and twelve values per row. A few full rows and every data capacity are
 * compared with fixed values. Every row is also checked for internal agreement between its
 * geometry, its capacities and its block layout, so an edited entry shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Datamatrix.h"
#include "symbol_attributes.h"

namespace corvane {
namespace {

TEST(SymbolAttributes, TellingRows) {
    struct Case {
        TFormat format;
        std::array<int, 12> row;
    };
    const Case cases[] = {
        {C10X10, {10, 10, 8, 8, 1, 8, 8, 3, 5, 3, 5, 1}},
        {C14X14, {14, 14, 12, 12, 1, 12, 12, 8, 10, 8, 10, 1}},
        {C24X24, {24, 24, 22, 22, 1, 22, 22, 36, 24, 36, 24, 1}},
        {C32X32, {32, 32, 14, 14, 4, 28, 28, 62, 36, 62, 36, 1}},
        {C52X52, {52, 52, 24, 24, 4, 48, 48, 204, 84, 102, 42, 2}},
        {C64X64, {64, 64, 14, 14, 16, 56, 56, 280, 112, 140, 56, 2}},
        {C120X120, {120, 120, 18, 18, 36, 108, 108, 1050, 408, 175, 68, 6}},
        {C144X144, {144, 144, 22, 22, 36, 132, 132, 1558, 620, 156, 62, 10}},
        {C8X18, {8, 18, 6, 16, 1, 6, 16, 5, 7, 5, 7, 1}},
        {C8X32, {8, 32, 6, 14, 2, 6, 28, 10, 11, 10, 11, 1}},
        {C16X48, {16, 48, 14, 22, 2, 14, 44, 49, 28, 49, 28, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(SymbolAttributes[c.format], c.row) << int(c.format);
    // The AUTO row is all zero.
    EXPECT_EQ(SymbolAttributes[AUTO], (std::array<int, 12>{}));
}

TEST(SymbolAttributes, DataCapacitiesInTableOrder) {
    // 24 square sizes come first, then 6 rectangles.
    const int capacities[] = {3,   5,    8,    12,   18,  22,  30,  36,  44,  62,
                              86,  114,  144,  174,  204, 280, 368, 456, 576, 696,
                              816, 1050, 1304, 1558, 5,   10,  16,  22,  32,  49};
    for (int s = 1; s <= kSymbolSizeCount; ++s)
        EXPECT_EQ(SymbolAttributes[s][SA_TOTALDATA], capacities[s - 1]) << s;
}

// The geometry of every row must agree with itself, or placement and interleaving break.
TEST(SymbolAttributes, EveryRowIsConsistent) {
    std::set<int> checkCounts;
    for (int s = 1; s <= kSymbolSizeCount; ++s) {
        const auto& r = SymbolAttributes[s];
        SCOPED_TRACE(s);
        EXPECT_EQ(r[SA_TOTALERR], r[SA_REEDERR] * r[SA_REEDBLOCKS]);
        // Data plus checks fill the mapping exactly: in 10x10, 3 + 5 = 8 * 8 / 8.
        EXPECT_EQ(r[SA_TOTALDATA] + r[SA_TOTALERR], r[SA_MAPROWS] * r[SA_MAPCOLS] / 8);
        const int blocksData = r[SA_REEDDATA] * r[SA_REEDBLOCKS];
        // In 144x144, 10 blocks of 156 make 1560, two more than 1558, because the last two blocks
        // hold 155.
        EXPECT_EQ(blocksData - (s == C144X144 ? 2 : 0), r[SA_TOTALDATA]);
        const int across = r[SA_MAPCOLS] / r[SA_DATACOLS];
        const int down = r[SA_MAPROWS] / r[SA_DATAROWS];
        EXPECT_EQ(across * r[SA_DATACOLS], r[SA_MAPCOLS]);
        EXPECT_EQ(down * r[SA_DATAROWS], r[SA_MAPROWS]);
        EXPECT_EQ(across * down, r[SA_REGIONS]);
        // Each region adds two finder modules in each direction; for 32x32 that is 2 * (14 + 2) =
        // 32.
        EXPECT_EQ(r[SA_COLS], across * (r[SA_DATACOLS] + 2));
        EXPECT_EQ(r[SA_ROWS], down * (r[SA_DATAROWS] + 2));
        EXPECT_EQ(r[SA_DATAROWS] % 2, 0);
        EXPECT_EQ(r[SA_DATACOLS] % 2, 0);
        checkCounts.insert(r[SA_REEDERR]);
    }
    // These are the same check counts for which the generator tests expect tables.
    EXPECT_EQ(checkCounts,
              (std::set<int>{5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68}));
}

TEST(SymbolAttributes, SquaresGrowAndComeFirst) {
    // Squares grow strictly in capacity, so the first size large enough is also the smallest that
    // fits.
    for (int s = C10X10; s <= C144X144; ++s) {
        EXPECT_EQ(SymbolAttributes[s][SA_ROWS], SymbolAttributes[s][SA_COLS]);
        if (s > C10X10) {
            EXPECT_GT(SymbolAttributes[s][SA_TOTALDATA], SymbolAttributes[s - 1][SA_TOTALDATA]);
        }
    }
    for (int s = C8X18; s <= C16X48; ++s)
        EXPECT_LT(SymbolAttributes[s][SA_ROWS], SymbolAttributes[s][SA_COLS]);
}

}  // namespace
}  // namespace corvane
