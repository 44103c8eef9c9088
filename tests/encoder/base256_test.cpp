/*
 * Checks the Base256 encodation codeword by codeword: a local helper runs
 * TDatamatrix::encodeBase256 on a text's codes at a chosen output position, then returns the
 * written slice with the updated input and output positions. Each segment is a latch, a length
 * field and the data bytes, each scrambled by its output position. The tests cover plain segments,
 * length-field sizes, automatic stopping, empty and short output, very long segments, and the
 * scrambling function itself.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "Datamatrix.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::codesOf;
using test::textOf;

struct Segment {
    // p and o hold the input and output positions as encodeBase256 leaves them through its
    // reference arguments.
    std::vector<int> codewords;  // from the output position on
    int p;
    int o;
};

Segment encode(const QString& text, bool automatic, int o = 0, int size = 0) {
    const std::vector<int> codes = codesOf(text);
    // The buffer is padded by 8 past the latch and the longest length field, and filled with -1 so
    // unwritten cells show.
    std::vector<int> out(size > 0 ? size : codes.size() + o + 8, -1);
    int p = 0;
    const int start = o;
    const int result =
        TDatamatrix::encodeBase256(static_cast<int>(codes.size()), p, codes, o, out, automatic, {});
    // The returned value must equal the output position written back through o.
    EXPECT_EQ(result, o);
    // The slice is clamped to the buffer so a too-large o cannot read past it.
    return {std::vector<int>(out.begin() + start, out.begin() + std::min<int>(o, out.size())), p,
            o};
}

const QString kAccented = textOf({192, 193, 194, 195, 196});

TEST(Base256Encodation, BuildSegments) {
    struct Case {
        const char* name;
        QString text;
        std::vector<int> codewords;
    };
    const Case cases[] = {
        {"A", "A", {231, 45, 2}},
        {"Hello", "Hello", {231, 49, 9, 188, 88, 238, 135}},
        {"upper half", kAccented, {231, 49, 129, 24, 174, 69, 220}},
        {"digits stay bytes", "12", {231, 46, 242, 137}},
    };
    for (const Case& c : cases) {
        const Segment s = encode(c.text, false);
        EXPECT_EQ(s.codewords, c.codewords) << c.name;
        EXPECT_EQ(s.p, c.text.size()) << c.name;
    }
}

TEST(Base256Encodation, LengthField) {
    struct Case {
        int length;
        std::vector<int> field;
    };
    // Lengths up to 249 take one field codeword and longer ones take two, so the total is latch,
    // field and data.
    const Case cases[] = {{249, {37}}, {250, {38, 193}}, {600, {39, 37}}, {1555, {43, 248}}};
    for (const Case& c : cases) {
        const Segment s = encode(QString(c.length, u'x'), false);
        EXPECT_EQ(s.o, 1 + static_cast<int>(c.field.size()) + c.length) << c.length;
        EXPECT_EQ(
            std::vector<int>(s.codewords.begin() + 1, s.codewords.begin() + 1 + c.field.size()),
            c.field)
            << c.length;
    }
}

TEST(Base256Encodation, SegmentAtAnOutputPosition) {
    // Starting at output 3 shifts every scrambling position, and o ends at 3 + 1 + 1 + 2 = 7.
    const Segment s = encode("AB", false, 3);
    EXPECT_EQ(s.codewords, (std::vector<int>{231, 238, 195, 90}));
    EXPECT_EQ(s.o, 7);
}

TEST(Base256Encodation, AutomaticSegmentEndsWhereTheLookaheadLeaves) {
    // The automatic segment ends after the five accented codes and leaves the digits to another
    // encodation.
    Segment s = encode(kAccented + "0123456789", true);
    EXPECT_EQ(s.codewords, (std::vector<int>{231, 49, 129, 24, 174, 69, 220}));
    EXPECT_EQ(s.p, 5);
    s = encode(kAccented, true);
    EXPECT_EQ(s.codewords, (std::vector<int>{231, 49, 129, 24, 174, 69, 220}));
    EXPECT_EQ(s.p, 5);
}

TEST(Base256Encodation, EmptySegmentWritesNothing) {
    const std::vector<int> codes = codesOf("AB");
    std::vector<int> out(4, -1);
    int p = 2;
    int o = 1;
    // With p already at the count there is no data, so nothing is written and o is returned
    // unchanged.
    EXPECT_EQ(TDatamatrix::encodeBase256(2, p, codes, o, out, false, {}), 1);
    EXPECT_EQ(out, (std::vector<int>{-1, -1, -1, -1}));
}

// Nothing is written past a short array; the output position tells how far it would reach.
TEST(Base256Encodation, ShortArrayIsNotOverrun) {
    const std::vector<int> codes = codesOf("Hello");
    std::vector<int> storage(6, -1);
    int p = 0;
    int o = 0;
    // 7 is latch, one length codeword and five bytes, though only four fit.
    EXPECT_EQ(TDatamatrix::encodeBase256(5, p, codes, o, std::span(storage).first(4), false, {}),
              7);
    EXPECT_EQ(storage, (std::vector<int>{231, 49, 9, 188, -1, -1}));
}

TEST(Base256Encodation, OverlongSegmentKeepsByteCodewords) {
    const Segment s = encode(QString(3000, u'x'), false);
    // 3003 is latch, a two-codeword field and 3000 bytes.
    EXPECT_EQ(s.o, 3003);
    for (int codeword : s.codewords) {
        EXPECT_GE(codeword, 0);
        EXPECT_LE(codeword, 255);
    }
}

TEST(Base256Encodation, Randomize255) {
    struct Case {
        int value, position, result;
    };
    // The expected values follow the standard 255-state randomizing: for 65 at position 3, 149 × 3
    // mod 255 + 1 = 193, and 65 + 193 = 258 wraps to 2.
    const Case cases[] = {{0, 1, 150}, {255, 1, 149}, {1, 2, 45}, {65, 3, 2}, {0, 255, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(TDatamatrix::randomize255(c.value, c.position), c.result)
            << c.value << "@" << c.position;
}

}  // namespace
}  // namespace corvane
