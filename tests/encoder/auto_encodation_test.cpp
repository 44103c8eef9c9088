/*
 * Checks TDatamatrix::encodeAuto, which picks among ASCII, C40, Text and Base256 segments. It
 * compares the codewords and checks the mode and pending C40 values that the symbol holds
 * afterwards. Other tests check that short output spans, counts and positions past the text, and
 * negative positions stay within the arrays.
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

// current and rest are read from the symbol after encoding, so they describe the state the last
// segment left behind.
struct Encoded {
    std::vector<int> codewords;
    TEncoding current;
    int rest;
};

Encoded encodeAuto(const QString& text, const EscapeAnnotations& annotations = {}) {
    const std::vector<int> codes = codesOf(text);
    // Eight slots per character leaves room for latches and Base256 overhead.
    std::vector<int> out(8 * codes.size() + 16, -1);
    TDatamatrix symbol;
    const int k = symbol.encodeAuto(static_cast<int>(codes.size()), codes, out, annotations);
    out.resize(k);
    return {out, symbol.currentEncoding(), symbol.c49Rest()};
}

const QString kAccented = textOf({192, 193, 194, 195, 196});
// 231 is the Base256 latch that opens this segment.
const std::vector<int> kAccentedSegment{231, 49, 129, 24, 174, 69, 220};

TEST(AutoEncodation, CodewordSequences) {
    struct Case {
        const char* name;
        QString text;
        std::vector<int> codewords;
        TEncoding current;
    };
    // C40 and Text map capitals and small letters to the same values, so both cases share this
    // payload and differ only in the latch.
    const std::vector<int> helloWorld{134, 42, 160, 164, 229, 128, 158, 233, 254};
    std::vector<int> withDigits = kAccentedSegment;
    withDigits.insert(withDigits.end(), {131, 153, 175, 197, 219});
    const Case cases[] = {
        {"digits", "1234567890", {142, 164, 186, 208, 220}, E_ASCII},
        {"digit beside letters", "AB12", {66, 67, 50, 51}, E_ASCII},
        {"tie keeps ASCII", "ABCD", {66, 67, 68, 69}, E_ASCII},
        {"ABCDE", "ABCDE", {230, 89, 233, 109, 17, 254}, E_C40},
        {"ABCDEF", "ABCDEF", {230, 89, 233, 109, 36, 254}, E_C40},
        {"HELLO WORLD", "HELLO WORLD", {}, E_C40},
        {"hello world", "hello world", {}, E_TEXT},
        {"C40 then Text",
         "ABCDEFGHabcdefgh",
         {230, 89, 233, 109, 36, 254, 239, 13, 155, 52, 64, 102, 187, 121, 246, 254},
         E_TEXT},
        {"upper half", kAccented, kAccentedSegment, E_BASE256},
        {"upper half then digits", kAccented + "0123456789", withDigits, E_ASCII},
        {"Text, unlatch, Base256",
         "aaaaaaaa" + textOf({192}) + "AAAA",
         {239, 89, 191, 89, 191, 254, 231, 180, 164, 57, 46, 69, 218, 112, 5},
         E_BASE256},
        {"one letter", "A", {66}, E_ASCII},
    };
    for (const Case& c : cases) {
        std::vector<int> expected = c.codewords;
        if (expected.empty()) {
            expected = helloWorld;
            // An empty list selects helloWorld behind 230 for C40 or 239 for Text.
            expected.insert(expected.begin(), c.current == E_C40 ? 230 : 239);
        }
        const Encoded e = encodeAuto(c.text);
        EXPECT_EQ(e.codewords, expected) << c.name;
        EXPECT_EQ(e.current, c.current) << c.name;
    }
}

TEST(AutoEncodation, PendingValuesOfTheLastSegment) {
    // Five capitals leave two values in the last triple, while six fill two triples and leave
    // none.
    EXPECT_EQ(encodeAuto("ABCDE").rest, 2);
    EXPECT_EQ(encodeAuto("ABCDEF").rest, 0);
    // G alone behind the unlatch.
    const Encoded e = encodeAuto("ABCDEFG");
    // After the unlatch, G is written as ASCII 72, yet the mode stays C40 with one value pending.
    EXPECT_EQ(e.codewords, (std::vector<int>{230, 89, 233, 109, 36, 254, 72}));
    EXPECT_EQ(e.rest, 1);
    EXPECT_EQ(e.current, E_C40);
}

TEST(AutoEncodation, EscapeCharactersStayInAscii) {
    const QString fnc1 = " ";
    // FNC1 and a digit in one step; the escape stays the single codeword 232.
    Encoded e = encodeAuto(textOf({CW_FNC1}) + "0123", {fnc1});
    // '0' gives 49, "12" pairs to 142, and '3' gives 52.
    EXPECT_EQ(e.codewords, (std::vector<int>{232, 49, 142, 52}));

    // An FNC1 within the look-ahead's reach sends the capitals before it to ASCII.
    EscapeAnnotations annotations(13);
    annotations[6] = fnc1;
    e = encodeAuto("ABCDEF" + textOf({CW_FNC1}) + "GHIJKL", annotations);
    // ABC is sent in C40 before the unlatch, then D, E and F go as ASCII 69..71. FNC1 follows as
    // 232, and a fresh C40 latch carries GHIJKL.
    EXPECT_EQ(e.codewords,
              (std::vector<int>{230, 89, 233, 254, 69, 70, 71, 232, 230, 128, 95, 147, 154, 254}));

    // An ECI before upper-half characters: its codewords, then Base256.
    annotations.assign(6, QString());
    annotations[0] = textOf({4});
    e = encodeAuto(textOf({CW_ECI}) + kAccented, annotations);
    // Only the first three codewords are compared, covering the ECI codeword, its value and the
    // Base256 latch.
    EXPECT_EQ(std::vector<int>(e.codewords.begin(), e.codewords.begin() + 3),
              (std::vector<int>{241, 4, 231}));
}

TEST(AutoEncodation, ShortArrayIsNotOverrun) {
    const std::vector<int> codes = codesOf("ABCDEFGHabcdefgh" + kAccented);
    std::vector<int> storage(40, -1);
    TDatamatrix symbol;
    const int k =
        symbol.encodeAuto(static_cast<int>(codes.size()), codes, std::span(storage).first(10), {});
    // The returned count exceeds the span, but nothing is written past its ten slots.
    EXPECT_GT(k, 10);
    for (std::size_t i = 10; i < storage.size(); ++i) EXPECT_EQ(storage[i], -1) << i;
}

// Counts beyond the character codes and positions past the text read nothing outside the
// arrays (the sanitizer build checks the reads).
TEST(AutoEncodation, ArgumentsBeyondTheArrays) {
    const std::vector<int> codes = codesOf("AB");
    std::vector<int> out(16, -1);
    TDatamatrix symbol;
    // A count past the two codes encodes just 'A' and 'B' as 66 and 67.
    EXPECT_EQ(symbol.encodeAuto(10, codes, out, {}), 2);
    int p = 0;
    // The count is limited to the text, so the position stops at 2.
    EXPECT_EQ(symbol.encodeC40Text(10, p, codes, out, false, true, false), 4);
    EXPECT_EQ(p, 2);
    p = 5;
    // A start position past the text produces no codewords.
    EXPECT_EQ(symbol.encodeC40Text(2, p, codes, out, false, false, false), 0);
    p = 0;
    int o = 0;
    EXPECT_EQ(TDatamatrix::encodeBase256(10, p, codes, o, out, true, {}), 4);
    // A negative position falls back to ASCII.
    EXPECT_EQ(TDatamatrix::chooseEncoding(codes, E_TEXT, -3, {}), E_ASCII);
}

}  // namespace
}  // namespace corvane
