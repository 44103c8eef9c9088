/*
 * Tests the Reed-Solomon helpers behind the check codewords. rsMultiply multiplies in GF(256),
 * rsCoefficient returns generator polynomial coefficients for a given check count, and rsEncode
 * writes nc check codewords after nd data codewords in a block. Known products and coefficients
 * pin the tables, while algebraic properties check them throughout: every element has a unique
 * inverse, and generators and encoded blocks vanish at 2^1 to 2^nc. Arguments outside the field or
 * the block must leave everything unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "reed.h"

namespace corvane {
namespace {

// Zero on either side gives zero, and 1 is the identity.
TEST(ReedSolomon, Multiplication) {
    struct Case {
        int a, b, product;
    };
    const Case cases[] = {
        {0, 77, 0},     {77, 0, 0}, {1, 77, 77}, {200, 1, 200}, {2, 128, 45},  // 256 reduced by 301
        {150, 150, 75},  // logs 254 + 254 wrap once
        {2, 2, 4},      {3, 3, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(rsMultiply(c.a, c.b), c.product) << c.a << " x " << c.b;
}

TEST(ReedSolomon, MultiplicationIsAGroupOnNonZeroElements) {
    // Every non-zero element has exactly one inverse: catches a wrong log or antilog table.
    for (int a = 1; a < 256; ++a) {
        int inverses = 0;
        for (int b = 1; b < 256; ++b) inverses += rsMultiply(a, b) == 1 ? 1 : 0;
        EXPECT_EQ(inverses, 1) << a;
    }
}

TEST(ReedSolomon, GeneratorTables) {
    struct Case {
        int nc;
        std::vector<int> head;
    };
    // Only the leading coefficients are compared; the 68-check table is also checked at its tail,
    // indices 64 to 67.
    const Case cases[] = {
        {5, {62, 111, 15, 48, 228}},
        {7, {254, 92, 240, 134, 144, 68, 23}},
        {10, {61, 110, 255, 116, 248, 223, 166, 185, 24, 28}},
        {68, {186, 82, 103, 96}},
    };
    for (const Case& c : cases)
        for (std::size_t j = 0; j < c.head.size(); ++j)
            EXPECT_EQ(rsCoefficient(c.nc, static_cast<int>(j)), c.head[j]) << c.nc << "/" << j;
    const int tail68[] = {89, 173, 228, 220};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(rsCoefficient(68, 64 + j), tail68[j]);
}

TEST(ReedSolomon, UnknownCountTakesTheLargestTable) {
    // 9 is not a check count of any size, so it gets the 68 table. Index 69 lies past even that
    // table's 68 coefficients and yields 0.
    for (int j = 0; j < 68; ++j) EXPECT_EQ(rsCoefficient(9, j), rsCoefficient(68, j));
    EXPECT_EQ(rsCoefficient(70, 69), 0);
}

// Every generator has the roots 2^1 .. 2^nc: evaluating it there gives zero.
TEST(ReedSolomon, GeneratorsVanishAtTheirRoots) {
    for (int nc : {5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68}) {
        int root = 1;
        for (int i = 1; i <= nc; ++i) {
            root = rsMultiply(root, 2);
            int value = 1;  // the leading coefficient of x^nc
            // Horner's rule, with XOR as addition, treats coefficient j as that of x^(nc - 1 - j).
            for (int j = 0; j < nc; ++j) value = rsMultiply(value, root) ^ rsCoefficient(nc, j);
            EXPECT_EQ(value, 0) << "nc " << nc << " root " << i;
        }
    }
}

TEST(ReedSolomon, EncodesTheCheckCodewordsOfABlock) {
    std::array<int, 255> block{};
    block.fill(0x5A);  // whatever lies past the block must not matter or change
    block[0] = 142;
    block[1] = 164;
    block[2] = 186;
    // Three data codewords and five checks give an 8-codeword block, the same sequence as "123456"
    // in 10x10.
    rsEncode(block, 3, 5);
    const int expected[] = {142, 164, 186, 114, 25, 5, 88, 102};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], expected[i]) << i;
    // Slots from nd + nc onward keep 0x5A, showing that nothing beyond the block was written.
    for (std::size_t i = 8; i < block.size(); ++i) ASSERT_EQ(block[i], 0x5A) << i;
}

TEST(ReedSolomon, AllZeroDataGivesAllZeroChecks) {
    std::array<int, 255> block{};
    block.fill(7);
    for (int i = 0; i < 156; ++i) block[i] = 0;
    // 156 data and 62 checks are the largest size's long block. Encoding is linear, so zero data
    // must give zero checks in all 218 slots.
    rsEncode(block, 156, 62);
    for (int i = 0; i < 218; ++i) EXPECT_EQ(block[i], 0) << i;
}

// Values that no build passes: nothing is read outside the tables, nothing written outside
// the block.
TEST(ReedSolomon, ValuesOutsideTheFieldAndTheBlock) {
    EXPECT_EQ(rsMultiply(256, 2), 0);
    EXPECT_EQ(rsMultiply(2, -1), 0);
    // 255 is still inside the field, so this product is a real result and not the out-of-range 0.
    EXPECT_EQ(rsMultiply(255, 1), 255);

    struct Case {
        const char* name;
        int badSlot, badValue, nd, nc;
    };
    // Each case is invalid in one way: a value outside 0 to 255, nd + nc = 11 exceeding the
    // 10-slot block, or a negative data count.
    const Case cases[] = {
        {"data above 255", 1, 300, 3, 5},
        {"negative data", 2, -7, 3, 5},
        {"checks past the block", -1, 0, 6, 5},
        {"negative data count", -1, 0, -1, 5},
    };
    for (const Case& c : cases) {
        std::array<int, 10> block;
        block.fill(0x5A);
        if (c.badSlot >= 0) block[c.badSlot] = c.badValue;
        const std::array<int, 10> before = block;
        rsEncode(block, c.nd, c.nc);
        EXPECT_EQ(block, before) << c.name;
    }
}

// A codeword block is a multiple of the generator: it vanishes at every root.
TEST(ReedSolomon, EncodedBlocksAreCodewords) {
    // 155 + 62 is the largest size's short block, and 175 + 68 the 120x120 block.
    for (auto [nd, nc] : {std::pair{156, 62}, std::pair{155, 62}, std::pair{175, 68}}) {
        std::array<int, 255> block{};
        for (int i = 0; i < nd; ++i) block[i] = (i * 37 + 11) % 256;
        rsEncode(block, nd, nc);
        int root = 1;
        for (int r = 1; r <= nc; ++r) {
            root = rsMultiply(root, 2);
            int value = 0;
            // Data and checks are evaluated together as one polynomial, data first.
            for (int i = 0; i < nd + nc; ++i) value = rsMultiply(value, root) ^ block[i];
            EXPECT_EQ(value, 0) << nd << "+" << nc << " root " << r;
        }
    }
}

}  // namespace
}  // namespace corvane
