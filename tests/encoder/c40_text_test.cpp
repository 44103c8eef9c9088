#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "Datamatrix.h"
#include "c40_values.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::codesOf;
using test::textOf;

struct Encoded {
    std::vector<int> codewords;
    int rest;
    int p;
};

Encoded encode(const QString& text, bool textMode, bool automatic = false, int from = 0) {
    const std::vector<int> codes = codesOf(text);
    std::vector<int> out(4 * codes.size() + 8, -1);
    TDatamatrix symbol;
    int p = from;
    const int k = symbol.encodeC40Text(static_cast<int>(codes.size()), p, codes, out, textMode,
                                       true, automatic);
    out.resize(k);
    return {out, symbol.c49Rest(), p};
}

struct Case {
    const char* name;
    QString text;
    std::vector<int> codewords;
    int rest;
};

TEST(C40TextEncodation, C40Codewords) {
    const Case cases[] = {
        {"ABC", "ABC", {230, 89, 233, 254}, 0},
        {"two values pending, Shift 1 completes", "AB", {230, 89, 217, 254}, 2},
        {"one capital behind the unlatch", "ABCD", {230, 89, 233, 254, 69}, 1},
        {"A alone", "A", {230, 254, 66}, 1},
        {"letter and sign fill a triplet", "A!", {230, 87, 169, 254}, 0},
        {"HELLO", "HELLO", {230, 134, 42, 160, 161, 254}, 2},
        {"empty", "", {230, 254}, 0},
        {"digits and space", "0 9", {230, 25, 134, 254}, 0},                  // values 4, 3, 13
        {"above 127 in one triplet", textOf({193}), {230, 10, 255, 254}, 0},  // 1, 30, 14
    };
    for (const Case& c : cases) {
        const Encoded e = encode(c.text, false);
        EXPECT_EQ(e.codewords, c.codewords) << c.name;
        EXPECT_EQ(e.rest, c.rest) << c.name;
        EXPECT_EQ(e.p, c.text.size()) << c.name;
    }
}

TEST(C40TextEncodation, TextCodewords) {
    const Case cases[] = {
        {"abc as ABC in C40", "abc", {239, 89, 233, 254}, 0},
        {"capitals behind Shift 3", "ABC", {239, 12, 171, 12, 212, 254}, 0},
        {"Hello", "Hello", {239, 13, 211, 160, 69, 254}, 0},
        {"capital above 127", textOf({193, 'a', 'b'}), {239, 10, 243, 8, 128, 254}, 0},
        {"small letter above 127", textOf({225, 'a', 'b'}), {239, 10, 255, 89, 217, 254}, 2},
        {"small letter behind the unlatch", "abcd", {239, 89, 233, 254, 101}, 1},
    };
    for (const Case& c : cases) {
        const Encoded e = encode(c.text, true);
        EXPECT_EQ(e.codewords, c.codewords) << c.name;
        EXPECT_EQ(e.rest, c.rest) << c.name;
    }
}

// A last value that is the tail of a longer character: the characters back to a boundary with
// no or two values pending go to ASCII behind the unlatch, so no shift is left in a triplet.
TEST(C40TextEncodation, SplitLastCharacterGoesToAscii) {
    struct Split {
        const char* name;
        QString text;
        bool textMode;
        std::vector<int> codewords;
    };
    const Split cases[] = {
        // a = 2, 1 completed by Shift 1; b in ASCII.
        {"ab in C40", "ab", false, {230, 12, 169, 254, 99}},
        // A = 2, 1 in Text; B in ASCII.
        {"AB in Text", "AB", true, {239, 12, 169, 254, 67}},
        // A then 196 (1, 30, 17) keeps one value pending: both characters go to ASCII.
        {"three-value character", textOf({'A', 196}), false, {230, 254, 66, 235, 69}},
        // 200 in Text: 1, 30, 2, 8; all four behind a boundary with none pending.
        {"four-value character", textOf({200}), true, {239, 254, 235, 73}},
    };
    for (const Split& c : cases) {
        const Encoded e = encode(c.text, c.textMode);
        EXPECT_EQ(e.codewords, c.codewords) << c.name;
        EXPECT_EQ(e.rest, 1) << c.name;
    }
}

TEST(C40TextEncodation, AutomaticModeStopsAtTheFirstBoundary) {
    Encoded e = encode("ABCDE", false, true);
    EXPECT_EQ(e.codewords, (std::vector<int>{230, 89, 233}));
    EXPECT_EQ(e.p, 3);
    EXPECT_EQ(e.rest, 0);

    e = encode("ABC", false, true);
    EXPECT_EQ(e.codewords, (std::vector<int>{230, 89, 233, 254}));
    EXPECT_EQ(e.p, 3);

    // From a later position; the codewords still start at index 0.
    e = encode("xxABCDE", false, true, 2);
    EXPECT_EQ(e.codewords, (std::vector<int>{230, 89, 233}));
    EXPECT_EQ(e.p, 5);

    // No boundary before the end: the end rules apply.
    e = encode("ABCDE", false, true, 3);
    EXPECT_EQ(e.codewords, (std::vector<int>{230, 109, 17, 254}));  // D E Shift1
    EXPECT_EQ(e.rest, 2);
}

TEST(C40TextEncodation, WithoutLatch) {
    const std::vector<int> codes = codesOf("ABC");
    std::vector<int> out(8, -1);
    TDatamatrix symbol;
    int p = 0;
    EXPECT_EQ(symbol.encodeC40Text(3, p, codes, out, false, false, false), 3);
    EXPECT_EQ(out[0], 89);
    EXPECT_EQ(out[2], 254);
}

// Nothing is written past a short array; the count tells how many codewords were needed.
TEST(C40TextEncodation, ShortArrayIsNotOverrun) {
    const std::vector<int> codes = codesOf("HELLO");
    std::vector<int> storage(6, -1);
    TDatamatrix symbol;
    int p = 0;
    const int k =
        symbol.encodeC40Text(5, p, codes, std::span(storage).first(3), false, true, false);
    EXPECT_EQ(k, 6);
    EXPECT_EQ(storage, (std::vector<int>{230, 134, 42, -1, -1, -1}));
}

TEST(C40TextEncodation, CodesOutsideTheTableReadAsQuestionMark) {
    const Encoded wide = encode(textOf({0x20AC, 'A', 'B'}), false);
    const Encoded question = encode("?AB", false);
    EXPECT_EQ(wide.codewords, question.codewords);
}

TEST(C40Values, Rows) {
    struct Row {
        int code;
        C40Row c40;
        C40Row text;
    };
    const Row rows[] = {
        {0, {0, 0, -1, -1}, {0, 0, -1, -1}},       {31, {0, 31, -1, -1}, {0, 31, -1, -1}},
        {32, {3, -1, -1, -1}, {3, -1, -1, -1}},    {'!', {1, 0, -1, -1}, {1, 0, -1, -1}},
        {'/', {1, 14, -1, -1}, {1, 14, -1, -1}},   {'0', {4, -1, -1, -1}, {4, -1, -1, -1}},
        {'9', {13, -1, -1, -1}, {13, -1, -1, -1}}, {':', {1, 15, -1, -1}, {1, 15, -1, -1}},
        {'@', {1, 21, -1, -1}, {1, 21, -1, -1}},   {'A', {14, -1, -1, -1}, {2, 1, -1, -1}},
        {'Z', {39, -1, -1, -1}, {2, 26, -1, -1}},  {'[', {1, 22, -1, -1}, {1, 22, -1, -1}},
        {'_', {1, 26, -1, -1}, {1, 26, -1, -1}},   {'`', {2, 0, -1, -1}, {2, 0, -1, -1}},
        {'a', {2, 1, -1, -1}, {14, -1, -1, -1}},   {'z', {2, 26, -1, -1}, {39, -1, -1, -1}},
        {'{', {2, 27, -1, -1}, {2, 27, -1, -1}},   {127, {2, 31, -1, -1}, {2, 31, -1, -1}},
        {128, {1, 30, 0, 0}, {1, 30, 0, 0}},       {160, {1, 30, 3, -1}, {1, 30, 3, -1}},
        {193, {1, 30, 14, -1}, {1, 30, 2, 1}},     {225, {1, 30, 2, 1}, {1, 30, 14, -1}},
        {255, {1, 30, 2, 31}, {1, 30, 2, 31}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(C40Values[r.code], r.c40) << r.code;
        EXPECT_EQ(TextValues[r.code], r.text) << r.code;
    }
    // Shift 2 is followed only by 0..26, or by Upper Shift at the head of the upper half.
    for (int code = 0; code < 256; ++code) {
        const C40Row& row = C40Values[code];
        if (row[0] == 1) {
            EXPECT_TRUE(row[1] <= 26 || (row[1] == 30 && code >= 128)) << code;
        }
    }
}

TEST(C40Values, ValueCount) {
    EXPECT_EQ(c40ValueCount({14, -1, -1, -1}), 1);
    EXPECT_EQ(c40ValueCount({2, 1, -1, -1}), 2);
    EXPECT_EQ(c40ValueCount({1, 30, 14, -1}), 3);
    EXPECT_EQ(c40ValueCount({1, 30, 2, 1}), 4);
    EXPECT_EQ(c40ValueCount({-1, -1, -1, -1}), 1);  // entry 0 is not examined
}

}  // namespace
}  // namespace corvane
