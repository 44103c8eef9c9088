/*
 * Checks TDatamatrix::expandTilde, which rewrites tilde escapes in a code into character codes and
 * fills EscapeAnnotations with one entry per output character. Function characters such as FNC1,
 * macros, structured append and ECI come out as special codewords. Their extra data, when there is
 * any, goes into the annotation at the same position. Each case lists the expected codes and only
 * those positions whose annotation is not empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Datamatrix.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::codesOf;

// Codes of a Latin-1 literal, used to write the expected plain runs.
std::vector<int> ascii(const char* text) {
    return codesOf(QString::fromLatin1(text));
}

// Concatenates code runs in order, so special codewords can sit among plain characters.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Case {
    QString code;
    std::vector<int> expanded;
    std::map<int, std::vector<int>> annotations;  // position -> annotation codes
};

void expectExpansion(const Case& c) {
    SCOPED_TRACE(c.code.toStdString());
    EscapeAnnotations annotations;
    const QString expanded = TDatamatrix::expandTilde(c.code, annotations);
    EXPECT_EQ(codesOf(expanded), c.expanded);
    // Annotations run parallel to the output, so the sizes must agree before positions are
    // compared.
    ASSERT_EQ(annotations.size(), static_cast<std::size_t>(expanded.size()));
    for (std::size_t p = 0; p < annotations.size(); ++p) {
        const auto found = c.annotations.find(static_cast<int>(p));
        // Positions absent from the case must carry an empty annotation.
        if (found == c.annotations.end())
            EXPECT_TRUE(annotations[p].isEmpty()) << "position " << p;
        else
            EXPECT_EQ(codesOf(annotations[p]), found->second) << "position " << p;
    }
}

TEST(TildeEscapes, CharactersByLetterAndNumber) {
    // ~d takes the next three characters as a number capped at 255, reading digits and blanks up
    // to the first other character: "~d12x" gives 12 and "~dabc" gives 0. With fewer than three
    // characters left, the tilde is dropped and the rest kept, as "~d12" shows.
    const Case cases[] = {
        {"~~", {'~'}, {}},
        {"~~~A", {'~', 1}, {}},
        {"~A", {1}, {}},
        {"~Z", {26}, {}},
        {"~@", {0}, {}},
        {"~D", {4}, {}},
        {"~d065", {'A'}, {}},
        {"~d300", {255}, {}},
        {"~d  7", {7}, {}},
        {"~d12x", {12}, {}},
        {"~d126~", {'~', '~'}, {}},  // an appended tilde starts no escape
        {"~dabc", {0}, {}},
        {"~d12", ascii("d12"), {}},
        {"~x", ascii("x"), {}},
        {"plain text", ascii("plain text"), {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) expectExpansion(c);
}

TEST(TildeEscapes, FunctionCharacters) {
    // FNC1 becomes CW_FNC1 with a blank annotation at output positions 0, 1, 4 and 5, but code 29
    // with none at 2 and 6. ~3, ~5 and ~6 count only at the start; elsewhere the tilde is dropped
    // and the digit kept. ~2 and ~7 need their three or six characters plus one more, or the text
    // stays literal.
    const Case cases[] = {
        {"~1ABC", join({{CW_FNC1}, ascii("ABC")}), {{0, {' '}}}},
        {"A~1", {'A', CW_FNC1}, {{1, {' '}}}},
        {"ABCD~1", join({ascii("ABCD"), {CW_FNC1}}), {{4, {' '}}}},
        {"ABCDE~1", join({ascii("ABCDE"), {CW_FNC1}}), {{5, {' '}}}},
        {"AB~1C", {'A', 'B', 29, 'C'}, {}},
        {"ABCDEF~1", join({ascii("ABCDEF"), {29}}), {}},
        {"~5DATA", join({{CW_MACRO05}, ascii("DATA")}), {{0, {' '}}}},
        {"~6DATA", join({{CW_MACRO06}, ascii("DATA")}), {{0, {' '}}}},
        {"~3DATA", join({{CW_READER_PROGRAMMING}, ascii("DATA")}), {{0, {' '}}}},
        {"X~5", ascii("X5"), {}},
        {"X~3", ascii("X3"), {}},
        {"X~6", ascii("X6"), {}},
        {"~2abcZ", {CW_STRUCTURED_APPEND, 'Z'}, {{0, ascii("abc")}}},
        {"~2abc", ascii("2abc"), {}},
        {"~7000003X", {CW_ECI, 'X'}, {{0, {4}}}},
        {"~7000003", ascii("7000003"), {}},
        {"~7  3   X", {CW_ECI, 'X'}, {{0, {4}}}},
        {"Q~7000127X", {'Q', CW_ECI, 'X'}, {{1, {128, 1}}}},
    };
    for (const Case& c : cases) expectExpansion(c);
}

TEST(TildeEscapes, EciValues) {
    struct Eci {
        const char* digits;
        std::vector<int> codewords;
    };
    // ECI values below 127 take one codeword, the value plus one (0 gives 1, 126 gives 127).
    // Values from 127 to 16382 take two codewords, and 16383 and up take three.
    const Eci cases[] = {
        {"000000", {1}},        {"000126", {127}},       {"000127", {128, 1}},
        {"016382", {191, 254}}, {"016383", {192, 1, 1}}, {"999999", {207, 63, 129}},
    };
    for (const Eci& c : cases)
        expectExpansion({QStringLiteral("~7%1.").arg(c.digits), {CW_ECI, '.'}, {{0, c.codewords}}});
}

// A final tilde is kept as a character; everything before it is expanded.
TEST(TildeEscapes, TildeAtTheEnd) {
    const Case cases[] = {
        {"~", {'~'}, {}},
        {"AB~", ascii("AB~"), {}},
        {"~~~", {'~', '~'}, {}},
        {"~A~", {1, '~'}, {}},
    };
    for (const Case& c : cases) expectExpansion(c);
}

// Signs and hexadecimal prefixes are not digits: the group reads as the digits before them.
TEST(TildeEscapes, SignsAndPrefixesInNumbers) {
    // "0x4" reads as 0 and the "1" after the group stays. A minus sign also stops the ECI digits,
    // so "-00003" gives value 0 and codeword 1.
    const Case cases[] = {
        {"~d-65", {0}, {}},
        {"~d$41", {0}, {}},
        {"~d0x41", {0, '1'}, {}},
        {"~7-00003X", {CW_ECI, 'X'}, {{0, {1}}}},
    };
    for (const Case& c : cases) expectExpansion(c);
}

TEST(TildeEscapes, LongTextsAnnotateEveryFunctionCharacter) {
    // The escape sits past position 6000, so an annotation must be kept for every output position,
    // not just the first few.
    const QString code = QString("A").repeated(6000) + "~2abcZ";
    EscapeAnnotations annotations;
    const QString expanded = TDatamatrix::expandTilde(code, annotations);
    ASSERT_EQ(expanded.size(), 6002);
    ASSERT_EQ(annotations.size(), 6002u);
    EXPECT_EQ(annotations[6000], "abc");
}

}  // namespace
}  // namespace corvane
