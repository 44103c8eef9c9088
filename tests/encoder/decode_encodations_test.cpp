#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Datamatrix.h"
#include "dmtxread_reader.h"
#include "support/barcode_decoder.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::bytesOf;
using test::textOf;

struct Symbol {
    QImage image;  // null when no size holds the text
    TFormat format;
};

// The component's own painting at 7 pixels a module from a 20-pixel margin.
Symbol paint(const QString& text, TEncoding encoding, bool processTilde = false,
             TFormat preferred = AUTO) {
    TDatamatrix symbol;
    symbol.setCode(text);
    symbol.setEncoding(encoding);
    symbol.setProcessTilde(processTilde);
    symbol.setPreferredFormat(preferred);
    symbol.setPixelsDot(7);
    symbol.setMargin(20);
    symbol.paintBarcode(nullptr);
    if (symbol.symbolCols() == 0) return {QImage(), AUTO};
    QImage image(40 + 7 * symbol.symbolCols(), 40 + 7 * symbol.symbolRows(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    symbol.paintBarcode(&canvas);
    canvas.end();
    return {image, symbol.CalculatedFormat()};
}

std::string allBytes() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

struct Text {
    const char* name;
    QString text;
    bool processTilde;
};

Text plain(const char* name, const std::string& bytes) {
    return {name, QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), false};
}

// Texts that every encodation must give back: letter cases, digits, signs, controls, the upper
// half, texts that leave 0, 1 or 2 C40/Text values pending, the last character split over a
// triplet, and texts around the capacities where the unlatch is dropped or becomes a pad.
const Text kTexts[] = {
    plain("Upper", "HELLO WORLD"),
    plain("Lower", "hello world"),
    plain("Mixed", "Hello World 2024, Order No. 815/b"),
    plain("Digits", "0123456789"),
    plain("OddDigits", "12345"),
    plain("Punctuation", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
    plain("Controls", bytesOf({0, 1, 9, 10, 13, 27, 29, 30, 31, 127})),
    plain("UpperHalf",
          "Gr\xFC\xDF"
          "e \xE4\xF6\xFC \xFF \x80\x9F\xA0 \xC1\xE1\xC8\xE8"),
    plain("AllBytes", allBytes()),
    plain("Single", "A"),
    plain("SingleSmall", "a"),
    plain("Pending0", "ABCDEF"),
    plain("Pending1", "ABCDEFG"),
    plain("Pending2", "ABCDEFGH"),
    plain("SmallPending0", "abcdef"),
    plain("SmallPending1", "abcdefg"),
    plain("SmallPending2", "abcdefgh"),
    plain("SplitSmallLast", "ab"),
    plain("SplitCapitalLast", "AB"),
    plain("SplitUpperHalfLast", "A\xC4"),
    plain("SplitUpperHalfRun", "A\xC4\xC4\xC4"),
    plain("FourValueLast", "\xC8"),
    plain("FourValueLastSmall", "\xE8"),
    plain("DropUnlatch12", "ABCDEF"),
    plain("DropUnlatchBeforeAscii14", "ABCDEFGHIJ"),
    plain("PadFinalUnlatch14", "ABCDEFGHI"),
    plain("TextDropUnlatch12", "abcdef"),
    plain("TextDropUnlatchBeforeAscii14", "abcdefghij"),
    plain("TextPadFinalUnlatch14", "abcdefghi"),
    plain("SegmentsMixed",
          "ABCDEFGHabcdefgh\xC0\xC1\xC2\xC3\xC4"
          "0123456789xyzXYZ"),
    plain("Long", std::string(300, '\xE9') + std::string(400, 'k')),
    {"TildeFnc1First", "~1ABCDEFGH", true},
    {"TildeFnc1InsideCapitals", "ABCD~1EFGHIJ", true},
    {"TildeGroupSeparator", "AB~1CD", true},
    {"TildeCharacters", "~d065~d200B~M~J~~abc", true},
    {"TildeMacro05", "~5DATA", true},
    {"TildeMacro06", "~6data", true},
    {"TildeEci", "~7000003XYZ\xE9\xE8", true},
    {"TildeEciAmongUpperHalf", "\xC0\xC1\xC2~7000003\xC3\xC4\xC5", true},
    {"TildeStructuredAppend", "~2" + textOf({1, 1, 2}) + "ZQXWV", true},
    {"TildeReaderProgramming", "~3ABCDEF", true},
};

struct Case {
    TEncoding encoding;
    Text text;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.text.name << "/" << int(c.encoding);
}

const char* encodingName(TEncoding encoding) {
    switch (encoding) {
        case E_C40:
            return "C40";
        case E_TEXT:
            return "Text";
        case E_BASE256:
            return "Base256";
        default:
            return "Auto";
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (TEncoding encoding : {E_C40, E_TEXT, E_BASE256, E_AUTO})
        for (const Text& text : kTexts) cases.push_back({encoding, text});
    return cases;
}

class DecodeEncodations : public ::testing::TestWithParam<Case> {};

// zxing-cpp reads back the text; for escapes, what it reads from the ASCII symbol of the same
// text (tested on its own) is the reference.
TEST_P(DecodeEncodations, DecoderReadsBackTheText) {
    const Case& c = GetParam();
    std::string expected = c.text.text.toLatin1().toStdString();
    if (c.text.processTilde) {
        const auto reference = test::decodeDataMatrix(paint(c.text.text, E_ASCII, true).image);
        ASSERT_TRUE(reference.has_value());
        expected = *reference;
    }
    const Symbol symbol = paint(c.text.text, c.encoding, c.text.processTilde);
    ASSERT_FALSE(symbol.image.isNull()) << "no symbol size";
    const auto decoded = test::decodeDataMatrix(symbol.image);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeEncodations, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             return std::string(encodingName(info.param.encoding)) +
                                    info.param.text.name;
                         });

// Random texts from pieces that pull the look-ahead every way, with escapes among them: every
// segment join and end rule that they reach must read back as the ASCII symbol does.
TEST(DecodeEncodations, RandomTextsReadLikeAscii) {
    const char* const pieces[] = {"A",  "Z",    "a",    "q",    "0",    "7",  " ",
                                  "!",  "\x01", "\xC4", "\xE9", "\xC8", "~1", "~d200",
                                  "~M", "{",    "12",   "ABC",  "xyz",  "~~", "\xC0\xC1"};
    std::mt19937 random(20261217);
    for (int round = 0; round < 30; ++round) {
        QString text;
        const int count = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(pieces[random() % std::size(pieces)]);
        const auto reference = test::decodeDataMatrix(paint(text, E_ASCII, true).image);
        ASSERT_TRUE(reference.has_value()) << text.toStdString();
        for (TEncoding encoding : {E_C40, E_TEXT, E_BASE256, E_AUTO}) {
            EXPECT_EQ(test::decodeDataMatrix(paint(text, encoding, true).image), reference)
                << encodingName(encoding) << " " << text.toStdString();
        }
    }
}

// The unlatch that a size makes needless is dropped, or becomes a pad in a full symbol;
// Base256 has no such rule.
TEST(C40TextEndRules, SizesChosen) {
    struct SizeCase {
        QString text;
        TEncoding encoding;
        TFormat preferred;
        TFormat expected;
    };
    const SizeCase cases[] = {
        {"ABCDEF", E_C40, AUTO, C12X12},      // 6 codewords, the last an unlatch
        {"ABCDEFGHIJ", E_C40, AUTO, C14X14},  // 9 codewords, unlatch before the J
        {"ABCDEFGHI", E_C40, AUTO, C14X14},   // 8 codewords, exactly full
        {"ABCDEFGH", E_C40, AUTO, C14X14},    // two pending: the unlatch stays
        {"abcdef", E_TEXT, AUTO, C12X12},
        {"abcdefghij", E_TEXT, AUTO, C14X14},
        {"ABCDEF", E_AUTO, AUTO, C12X12},
        {"ABCDEFGHIJ", E_AUTO, AUTO, C14X14},  // 9 codewords: A..I, unlatch, J
        {"ABCDEF", E_C40, C10X10, C12X12},     // a preferred size too small: search from 10x10
        {"ABCDEF", E_C40, C8X18, C12X12},      // the preferred test compares 5 with 6 alone
        {"ABCDEF", E_C40, C12X26, C12X26},
        {"A", E_BASE256, AUTO, C10X10},                // latch, length, byte: full
        {"ABC", E_BASE256, AUTO, C12X12},              // 5: full
        {"ABCD", E_BASE256, AUTO, C14X14},             // 6: one over, no end rule
        {QString(2334, u'Q'), E_C40, AUTO, C144X144},  // 1558 codewords: full
        {QString(2335, u'Q'), E_C40, AUTO, C144X144},  // 1559: unlatch before the last Q
        {QString(2334, u'q'), E_AUTO, AUTO, C144X144},
    };
    for (const SizeCase& c : cases) {
        const Symbol symbol = paint(c.text, c.encoding, false, c.preferred);
        EXPECT_EQ(symbol.format, c.expected) << c.text.size() << " " << encodingName(c.encoding);
        EXPECT_EQ(test::decodeDataMatrix(symbol.image), c.text.toStdString()) << c.text.size();
    }
}

TEST(C40TextEndRules, TextsThatFitNoSize) {
    TDatamatrix symbol;
    for (TEncoding encoding : {E_C40, E_TEXT, E_BASE256, E_AUTO}) {
        symbol.setEncoding(encoding);
        symbol.setCode(QString(2400, u'Q'));
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        EXPECT_EQ(symbol.CalculatedFormat(), AUTO) << encodingName(encoding);
        symbol.setCode(QString(20000, QChar(0xE9)));
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        EXPECT_EQ(symbol.CalculatedFormat(), AUTO) << encodingName(encoding);
    }
}

// libdmtx's reader, without error correction, on the end rules and the segment joins. It is
// not given a segment whose latch is followed at once by its unlatch (a lone capital in C40):
// libdmtx 0.7 reads a first pair before it looks for the unlatch, while zxing-cpp, like the
// reference decoding, tests each pair's first codeword for the unlatch.
TEST(DecodeEncodationsWithDmtxread, ReadsBackWithoutCorrection) {
    if (!test::hasDmtxread()) GTEST_SKIP() << "dmtxread is not installed";
    struct ReadCase {
        QString text;
        TEncoding encoding;
    };
    const ReadCase cases[] = {
        {"ABCDEF", E_C40},
        {"ABCDEFGHIJ", E_C40},
        {"ABCDEFGHI", E_C40},
        {"ABX", E_C40},  // the last pair ends in 254 once the unlatch is dropped
        {"abx", E_TEXT},
        {"ab", E_C40},
        {"abcdefghij", E_TEXT},
        {"Hello World", E_TEXT},
        {QString::fromLatin1("ABCD\xC4"), E_C40},
        {QString::fromLatin1("Gr\xFC\xDF"
                             "e \xC0\xC1\xC2"),
         E_BASE256},
        {QString::fromLatin1("ABCDEFGHabcdefgh\xC0\xC1\xC2\xC3\xC4"
                             "0123456789"),
         E_AUTO},
        {"ABCDEFGHIJ", E_AUTO},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(test::readWithDmtxread(paint(c.text, c.encoding).image), c.text.toLatin1())
            << c.text.toStdString() << " " << encodingName(c.encoding);
    }
}

}  // namespace
}  // namespace corvane
