/*
 * Checks that symbols built by TDatamatrix decode back to the intended bytes when read by an
 * external decoder. A parameterised table pairs each input text and preferred format with the
 * bytes the reader must return and the size the encoder must choose. Each case first builds a
 * probe symbol without a canvas to check that size, then paints the same text through
 * MakeDatamatrixBitmap and decodes it with test::decodeDataMatrix. Further tests read the main
 * window's bitmap at each named size's capacity, read through dmtxread when it is installed, and
 * paint a symbol whose encodation is none.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>

#include "Datamatrix.h"
#include "dmtxread_reader.h"
#include "support/barcode_decoder.h"
#include "symbol_attributes.h"
#include "test_text.h"

namespace corvane {
namespace {

// fromLatin1 maps each byte to the code point of equal value, so the bytes above 127 in the tables
// reach the encoder as single characters.
QString latin1(const std::string& text) {
    return QString::fromLatin1(text);
}

// expected holds raw bytes rather than a QString because tilde escapes and the ANSI mapping change
// what the reader returns.
struct RoundTrip {
    const char* name;
    QString text;
    TFormat format;
    std::string expected;  // the decoded bytes
    TFormat expectedFormat;
};

// gtest prints a failing parameter through PrintTo, so only the case name shows instead of a byte
// dump of the struct.
void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class DecodeRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Painted through the bitmap entry, with room for the whole symbol, and read by zxing-cpp.
TEST_P(DecodeRoundTrip, DecoderReadsBackTheText) {
    const RoundTrip& c = GetParam();
    TDatamatrix probe;
    probe.setCode(c.text);
    // Tilde processing is switched on so that the probe sizes the expanded text of the Tilde
    // cases, not the escapes as written.
    probe.setProcessTilde(true);
    probe.setPreferredFormat(c.format);
    // With no canvas the call only builds the symbol, which fills CalculatedFormat and symbolCols
    // for the lines below.
    probe.paintBarcode(nullptr);
    ASSERT_EQ(probe.CalculatedFormat(), c.expectedFormat);
    // The bitmap side grows with the symbol: 22 columns give 40 + 7 * 22 = 194 pixels.
    const int side = 40 + 7 * probe.symbolCols();
    const QImage image = MakeDatamatrixBitmap(c.text, c.format, side, side);
    // The result is an optional that stays empty when nothing is found, so presence is asserted
    // before it is dereferenced.
    const auto decoded = test::decodeDataMatrix(image);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.expected);
}

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Only the first 52 entries, the letters, are used; because 7 and 52 share no factor, 52
// consecutive indices visit each letter once. For example i = 1 gives 'H' and i = 8 gives 56 % 52
// = 4, 'E'.
std::string letters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += kLetters[(i * 7) % 52];
    return text;
}

// For cases without tildes or characters outside Latin-1, the reader must return exactly the input
// bytes.
RoundTrip plain(const char* name, const std::string& text, TFormat format, TFormat expected) {
    return {name, latin1(text), format, text, expected};
}

// The Capacity and Over pairs probe each size's limit: 8 letters stay in 14x14, while a ninth
// moves the symbol up to 16x16.
const RoundTrip kRoundTrips[] = {
    plain("Letters", "Hello World", C22X22, C22X22),
    plain("Digits", "0123456789", AUTO, C12X12),
    plain("OddDigits", "12345", AUTO, C10X10),
    plain("MixedDigitPairs", "A12B345C6 78 9x", AUTO, C16X16),
    plain("Punctuation", "a-b_c.d/e:f;g<h>i?j@k[l]m{n}o|p^q", AUTO, C24X24),
    plain("ControlCharacters", test::bytesOf({0, 1, 9, 10, 13, 27, 31, 127}), AUTO, C14X14),
    plain("Above127",
          "Gr\xFC\xDF"
          "e \xE4\xF6\xFC \xFF \x80\x9F\xA0",
          AUTO, C22X22),
    {"AnsiOnlyCharacters", QString::fromUtf8("5\u20AC \u2013 \u201Cx\u201D \u03A9"), AUTO,
     test::bytesOf({'5', 0x80, ' ', 0x96, ' ', 0x93, 'x', 0x94, ' ', '?'}), C18X18},
    {"TildeCharacters", "~d065~d200B~M~J~~", AUTO, test::bytesOf({'A', 200, 'B', 13, 10, '~'}),
     C14X14},
    {"TildeGroupSeparator", "AB~1CD", AUTO, test::bytesOf({'A', 'B', 29, 'C', 'D'}), C12X12},
    {"TildeLiteral", "X~5~2ab", AUTO, "X52ab", C12X12},
    {"TildeFnc1First", "~1ABC", AUTO, "ABC", C12X12},
    {"TildeMacro05", "~5DATA", AUTO,
     "[)>\x1E"
     "05\x1D"
     "DATA\x1E\x04",
     C12X12},
    {"TildeMacro06", "~6DATA", AUTO,
     "[)>\x1E"
     "06\x1D"
     "DATA\x1E\x04",
     C12X12},
    {"TildeEci", "~7000003X\u00E9", AUTO, "X\xE9", C12X12},
    {"TildeStructuredAppend", "~2" + test::textOf({1, 1, 2}) + "Zq", AUTO, "Zq", C14X14},
    {"TildeReaderProgramming", "~3AB", AUTO, "AB", C10X10},
    plain("Capacity14", letters(8), C14X14, C14X14),
    plain("Over14", letters(9), C14X14, C16X16),
    plain("Capacity16", letters(12), C16X16, C16X16),
    plain("Over16", letters(13), C16X16, C18X18),
    plain("Capacity18", letters(18), C18X18, C18X18),
    plain("Over18", letters(19), C18X18, C20X20),
    plain("Capacity20", letters(22), C20X20, C20X20),
    plain("Over20", letters(23), C20X20, C22X22),
    plain("Capacity22", letters(30), C22X22, C22X22),
    plain("Over22", letters(31), C22X22, C24X24),
    plain("Capacity24", letters(36), C24X24, C24X24),
    plain("Over24", letters(37), C24X24, C26X26),
    plain("MainWindowCap24", letters(52), C24X24, C32X32),
    plain("Above127Cap24", std::string(52, '\xE9'), C24X24, C40X40),
    plain("Rectangle8x18", "ABC", C8X18, C8X18),
    plain("Rectangle8x32", "ABCDEFGHIJ", C8X32, C8X32),
    plain("Rectangle12x26", letters(16), C12X26, C12X26),
    plain("Rectangle12x36", letters(22), C12X36, C12X36),
    plain("Rectangle16x36", letters(32), C16X36, C16X36),
    plain("Rectangle16x48", letters(49), C16X48, C16X48),
    plain("TwoBlocks52", letters(200), AUTO, C52X52),
    plain("SixteenRegions", letters(600), AUTO, C96X96),
    plain("Largest", letters(1558), AUTO, C144X144),
};

// Test names come from the case names, so each name has to be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window's bitmap: a square of 7 x (N + 6) pixels for the named size N.
TEST(DecodeMainWindowBitmap, EachNamedSizeAtItsCapacity) {
    // side is the named size N and capacity is the number of letters that fill it, the same counts
    // as the Capacity cases above.
    struct Case {
        TFormat format;
        int side;
        int capacity;
    };
    const Case cases[] = {{C14X14, 14, 8},  {C16X16, 16, 12}, {C18X18, 18, 18},
                          {C20X20, 20, 22}, {C22X22, 22, 30}, {C24X24, 24, 36}};
    for (const Case& c : cases) {
        const std::string text = letters(c.capacity);
        const QImage image =
            MakeDatamatrixBitmap(latin1(text), c.format, 7 * (c.side + 6), 7 * (c.side + 6));
        EXPECT_EQ(test::decodeDataMatrix(image), text) << c.side;
    }
}

// libdmtx's reader without error correction, so that any misplaced codeword shows. It is not
// asked about 144 x 144, whose interleaving of the two short blocks it reads differently.
TEST(DecodeWithDmtxread, ReadsBackWithoutCorrection) {
    if (!test::hasDmtxread()) GTEST_SKIP() << "dmtxread is not installed";
    struct Case {
        QString text;
        TFormat format;
    };
    // Every text is Latin-1 because the expected bytes come from toLatin1.
    const Case cases[] = {
        {"Hello World 2024", C22X22},
        {QString::fromLatin1("Gr\xFC\xDF"
                             "e 123"),
         C16X16},
        {QString(52, u'L'), C24X24},
        {"ABCDEFGHIJ", C8X32},
        {QString::fromLatin1(letters(49).c_str()), C16X48},
        {QString(200, u'L'), AUTO},   // two blocks
        {QString(1000, u'L'), AUTO},  // six blocks, 36 regions
        {QString(1300, u'7'), AUTO},
    };
    for (const Case& c : cases) {
        // A reader that cannot be run yields nullopt, which never equals the expected bytes, so
        // that case fails rather than passing silently.
        EXPECT_EQ(test::readWithDmtxread(MakeDatamatrixBitmap(c.text, c.format, 1100, 1100)),
                  c.text.toLatin1())
            << c.text.left(20).toStdString();
    }
}

// With no encodation each character code becomes a codeword unchanged; because an ASCII codeword
// is the character plus one, 'B' (66) is read back as 'A' (65).
TEST(DecodeMainWindowBitmap, NoneEncodationTakesCodesAsCodewords) {
    TDatamatrix symbol;
    symbol.setEncoding(E_NONE);
    symbol.setCode("BCD");
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    symbol.paintBarcode(&canvas);
    // Painting has to end before the image is handed to the decoder.
    canvas.end();
    EXPECT_EQ(test::decodeDataMatrix(image), "ABC");
}

}  // namespace
}  // namespace corvane
