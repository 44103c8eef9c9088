/*
 * Tests the stages that turn text into a symbol. These cover ASCII encodation into data codewords,
 * symbolCodewords with its padding, checks and interleaving, the randomize253 and copyCodewords
 * helpers, size choice, refusal of input that no size holds, and the mapping from characters to
 * codes. Several tests run a full build through setCode and paintBarcode(nullptr) and then read
 * CalculatedFormat, the symbol size, moduleMatrix and rebuild(). This includes checking that a
 * failed or empty build leaves the previous symbol in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Datamatrix.h"
#include "reed.h"
#include "symbol_attributes.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::codesOf;

// The ASCII data codewords of a text and the codeword sequence of the given size.
std::vector<int> sequenceOf(const QString& text, TFormat format,
                            std::vector<int>* dataCodewords = nullptr) {
    const std::vector<int> codes = codesOf(text);
    // The buffer is filled with -1 so that any slot left unwritten stands out. The data is read
    // back after symbolCodewords, so it includes the padding written there.
    std::vector<int> buffer(2000, -1);
    const int n = TDatamatrix::encodeASCII(static_cast<int>(codes.size()), codes, buffer, {});
    std::vector<int> sequence = TDatamatrix::symbolCodewords(buffer, n, format);
    if (dataCodewords)
        dataCodewords->assign(buffer.begin(),
                              buffer.begin() + SymbolAttributes[format][SA_TOTALDATA]);
    return sequence;
}

TEST(SymbolBuild, CodewordSequences) {
    struct Case {
        QString text;
        TFormat format;
        std::vector<int> data;
        std::vector<int> sequence;
    };
    // Digit pairs take one codeword each, 130 plus the pair: 12 gives 142. After "A" (66) comes
    // the pad 129, then 70, which is randomize253(129, 3).
    const Case cases[] = {
        {"123456", C10X10, {142, 164, 186}, {142, 164, 186, 114, 25, 5, 88, 102}},
        {"A", C10X10, {66, 129, 70}, {66, 129, 70, 138, 234, 82, 82, 95}},
        {"ABCDEF", C14X14, {66, 67, 68, 69, 70, 71, 129, 56}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> data;
        const std::vector<int> sequence = sequenceOf(c.text, c.format, &data);
        EXPECT_EQ(data, c.data) << c.text.toStdString();
        if (!c.sequence.empty()) {
            EXPECT_EQ(sequence, c.sequence) << c.text.toStdString();
        }
    }
}

TEST(SymbolBuild, Randomize253) {
    struct Case {
        int value, position, result;
    };
    // The values follow the 253-state pad randomization. For 129 at position 3: 149 * 3 mod 253 =
    // 194, plus 1 is 195, plus 129 is 324, and since that exceeds 254 it wraps to 70.
    const Case cases[] = {{129, 3, 70}, {129, 8, 56}, {129, 4, 220}, {0, 253, 1}, {254, 1, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(randomize253(c.value, c.position), c.result) << c.value << "@" << c.position;
}

TEST(SymbolBuild, CopyCodewords) {
    struct Case {
        const char* name;
        int sourceStart, destinationStart, count;
        std::vector<int> destination;
    };
    // Copies are clipped to both arrays; a start outside either array, or a negative count, copies
    // nothing.
    const Case cases[] = {
        {"inside both", 1, 2, 3, {0, 0, 2, 3, 4, 0}},
        {"cut at the destination's end", 0, 4, 5, {0, 0, 0, 0, 1, 2}},
        {"cut at the source's end", 3, 0, 9, {4, 5, 0, 0, 0, 0}},
        {"source start past the end", 7, 0, 2, {0, 0, 0, 0, 0, 0}},
        {"destination start past the end", 0, 6, 2, {0, 0, 0, 0, 0, 0}},
        {"negative start", -1, 0, 2, {0, 0, 0, 0, 0, 0}},
        {"negative count", 0, 0, -4, {0, 0, 0, 0, 0, 0}},
    };
    const std::vector<int> source{1, 2, 3, 4, 5};
    for (const Case& c : cases) {
        std::vector<int> destination(6, 0);
        copyCodewords(source, destination, c.sourceStart, c.destinationStart, c.count);
        EXPECT_EQ(destination, c.destination) << c.name;
    }
}

// Arguments that the build never passes give no sequence instead of reading or writing
// outside the arrays.
TEST(SymbolBuild, SymbolCodewordsRefusesWhatNoSizeHolds) {
    std::vector<int> buffer(100, 66);
    EXPECT_TRUE(TDatamatrix::symbolCodewords(buffer, 1, AUTO).empty());
    EXPECT_TRUE(TDatamatrix::symbolCodewords(buffer, 1, kSymbolSizeCount + 1).empty());
    // 10x10 holds 3 data codewords, so 4 is refused, as is a span of 2 that cannot supply 3.
    EXPECT_TRUE(TDatamatrix::symbolCodewords(buffer, 4, C10X10).empty());
    EXPECT_TRUE(TDatamatrix::symbolCodewords(buffer, -1, C10X10).empty());
    EXPECT_TRUE(TDatamatrix::symbolCodewords(std::span(buffer).first(2), 1, C10X10).empty());
    EXPECT_EQ(TDatamatrix::symbolCodewords(buffer, 3, C10X10).size(), 8u);
}

// Character codes come from generate in 0..255; others, from a direct call, build no symbol.
TEST(SymbolBuild, CharacterCodesOutsideTheByteRangeBuildNoSymbol) {
    for (TEncoding encoding : {E_NONE, E_ASCII, E_AUTO}) {
        TDatamatrix symbol;
        symbol.setEncoding(encoding);
        const std::vector<int> codes{'A', 1000, -5};
        // Any code outside 0 to 255 leaves the format at AUTO and no modules; the following
        // byte-range call shows that the same object still builds.
        symbol.calculateSymbol(codes, {});
        EXPECT_EQ(symbol.CalculatedFormat(), AUTO) << encoding;
        EXPECT_TRUE(symbol.moduleMatrix().empty()) << encoding;
        const std::vector<int> bytes{'A', 255, 0};
        symbol.calculateSymbol(bytes, {});
        EXPECT_NE(symbol.CalculatedFormat(), AUTO) << encoding;
    }
}

// In the largest size the last two blocks carry one data codeword less; all data comes first.
TEST(SymbolBuild, LargestSizeInterleavesItsShortBlocks) {
    std::vector<int> data;
    const std::vector<int> sequence =
        sequenceOf(QString("ABCDEFGH").repeated(190), C144X144, &data);
    // 1558 data plus 620 checks.
    ASSERT_EQ(sequence.size(), 2178u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), sequence.begin()));
    // After the data: the check codewords of blocks 8, 9, 0, ..., 7 in turn.
    std::array<std::vector<int>, 10> blocks;
    // Data codeword j belongs to block j % 10.
    for (int j = 0; j < 1558; ++j) blocks[j % 10].push_back(sequence[j]);
    // The first check codeword, at 1558, maps to (0 + 8) % 10 = 8.
    for (int k = 1558; k < 2178; ++k) blocks[(k - 1558 + 8) % 10].push_back(sequence[k]);
    for (int b = 0; b < 10; ++b) {
        // Blocks 0 to 7 hold 156 + 62 = 218 codewords, and blocks 8 and 9 hold 155 + 62 = 217.
        ASSERT_EQ(blocks[b].size(), b < 8 ? 218u : 217u) << b;
        // A block is a codeword of the generator: it vanishes at 2^1 .. 2^62.
        int root = 1;
        for (int r = 1; r <= 62; ++r) {
            root = rsMultiply(root, 2);
            int value = 0;
            for (const int codeword : blocks[b]) value = rsMultiply(value, root) ^ codeword;
            EXPECT_EQ(value, 0) << "block " << b << " root " << r;
        }
    }
}

struct SizeCase {
    const char* name;
    QString text;
    TFormat preferred;
    TFormat expected;
};

TEST(SymbolBuild, SizeChoice) {
    const QString above127 = QString(QChar(0xE9)).repeated(52);
    // When the preferred size is too small the next fitting square is taken, even from a
    // rectangle: 6 letters overflow 8x18 and skip 12x12, which holds 5. 3116 digits pack into 1558
    // pairs.
    const SizeCase cases[] = {
        {"six digits fill 10x10", "123456", AUTO, C10X10},
        {"five letters fill 12x12", "ABCDE", AUTO, C12X12},
        {"six letters", "ABCDEF", AUTO, C14X14},
        {"rectangle taken", "ABC", C8X18, C8X18},
        {"larger preferred taken", "ABC", C24X24, C24X24},
        {"10 letters over 14x14", QString(10, u'L'), C14X14, C16X16},
        {"8 letters at 14x14", QString(8, u'L'), C14X14, C14X14},
        {"52 letters over 24x24", QString(52, u'L'), C24X24, C32X32},
        {"52 above 127", above127, C24X24, C40X40},
        {"rectangle too small", QString(6, u'L'), C8X18, C14X14},
        {"largest", QString(1558, u'L'), AUTO, C144X144},
        {"digits to the largest", QString(3116, u'7'), AUTO, C144X144},
    };
    for (const SizeCase& c : cases) {
        TDatamatrix symbol;
        symbol.setCode(c.text);
        symbol.setPreferredFormat(c.preferred);
        symbol.paintBarcode(nullptr);
        EXPECT_EQ(symbol.CalculatedFormat(), c.expected) << c.name;
        EXPECT_EQ(symbol.symbolRows(), SymbolAttributes[c.expected][SA_ROWS]) << c.name;
        EXPECT_EQ(symbol.symbolCols(), SymbolAttributes[c.expected][SA_COLS]) << c.name;
    }
}

// A text that fits no size leaves the previous symbol in place, whatever its length.
TEST(SymbolBuild, TextsThatFitNoSizeKeepThePreviousSymbol) {
    const SizeCase cases[] = {
        {"1559 letters", QString(1559, u'L'), AUTO, AUTO},
        {"3117 digits", QString(3117, u'7'), AUTO, AUTO},
        {"far beyond the buffers", QString(20000, u'\u00E9'), C24X24, AUTO},
        {"escapes beyond the buffers", QString("~7999999X").repeated(3000), AUTO, AUTO},
        {"annotations past 5000", QString("~2abcZ").repeated(1200), AUTO, AUTO},
    };
    for (const SizeCase& c : cases) {
        TDatamatrix symbol;
        // Tilde processing is on so that the escape cases are expanded before sizing.
        symbol.setProcessTilde(true);
        symbol.setCode("A");
        symbol.paintBarcode(nullptr);
        // The first symbol's modules are copied here so they can be compared after the failed
        // build.
        const auto matrix = symbol.moduleMatrix();
        symbol.setCode(c.text);
        symbol.setPreferredFormat(c.preferred);
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        // The rebuild flag is cleared even though no symbol was built.
        EXPECT_FALSE(symbol.rebuild()) << c.name;
        EXPECT_EQ(symbol.CalculatedFormat(), C10X10) << c.name;
        EXPECT_EQ(symbol.symbolRows(), 10) << c.name;
        EXPECT_EQ(symbol.moduleMatrix(), matrix) << c.name;
    }
}

TEST(SymbolBuild, EmptyTextChangesNothingButTheFlagAndTheText) {
    TDatamatrix fresh;
    fresh.setCode("");
    fresh.paintBarcode(nullptr);
    EXPECT_FALSE(fresh.rebuild());
    EXPECT_EQ(fresh.CalculatedFormat(), AUTO);
    EXPECT_EQ(fresh.symbolRows(), 0);
    EXPECT_TRUE(fresh.moduleMatrix().empty());

    TDatamatrix symbol;
    symbol.setCode("ABC");
    symbol.paintBarcode(nullptr);
    symbol.setCode("");
    symbol.setRebuild(true);
    symbol.paintBarcode(nullptr);
    // The empty text replaces internalCode, but the symbol built from "ABC" stays.
    EXPECT_TRUE(symbol.internalCode().isEmpty());
    EXPECT_EQ(symbol.CalculatedFormat(), C10X10);
}

TEST(SymbolBuild, InternalCodeIsTheExpandedText) {
    TDatamatrix symbol;
    // Without tilde processing the text is kept as written. With it, ~d065 becomes 'A' and ~~
    // becomes '~'.
    symbol.setCode("~d065~~");
    symbol.paintBarcode(nullptr);
    EXPECT_EQ(symbol.internalCode(), "~d065~~");
    symbol.setProcessTilde(true);
    symbol.setRebuild(true);
    symbol.paintBarcode(nullptr);
    EXPECT_EQ(symbol.internalCode(), "A~");
}

TEST(SymbolBuild, CharacterCodes) {
    struct Case {
        char16_t unit;
        int code;
    };
    // Codes 0 to 255 map to themselves, characters in the Windows-1252 upper range get their byte
    // value, and anything else becomes '?'.
    const Case cases[] = {
        {u'A', 65},     {0x00, 0}, {0x81, 0x81}, {0xFF, 0xFF}, {0x20AC, 0x80},  // euro sign
        {0x2013, 0x96},                                                         // en dash
        {0x03A9, '?'},                                                          // no ANSI byte
        {0xD800, '?'},                                                          // lone surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(characterCode(QChar(c.unit)), c.code) << int(c.unit);
}

}  // namespace
}  // namespace corvane
