#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "printable_control.h"

class QPainter;

namespace corvane {

// The encodation of the data codewords.
enum TEncoding : std::uint8_t { E_ASCII, E_C40, E_TEXT, E_BASE256, E_NONE, E_AUTO };

// The symbol size; the ordinal is the row of SymbolAttributes (symbol_attributes.h).
enum TFormat : std::uint8_t {
    AUTO,
    C10X10,
    C12X12,
    C14X14,
    C16X16,
    C18X18,
    C20X20,
    C22X22,
    C24X24,
    C26X26,
    C32X32,
    C36X36,
    C40X40,
    C44X44,
    C48X48,
    C52X52,
    C64X64,
    C72X72,
    C80X80,
    C88X88,
    C96X96,
    C104X104,
    C120X120,
    C132X132,
    C144X144,
    C8X18,
    C8X32,
    C12X26,
    C12X36,
    C16X36,
    C16X48,
};

// A colour with red in the low byte and blue in the third: 0xFFFFFF white, 0 black, 0xFF red.
using TColor = std::uint32_t;

// Codeword values of ECC 200 that the encodations and the build emit or test.
inline constexpr int C40_SHIFT1 = 0;
inline constexpr int CW_PAD = 129;
inline constexpr int CW_LATCH_C40 = 230;
inline constexpr int CW_LATCH_BASE256 = 231;
inline constexpr int CW_FNC1 = 232;
inline constexpr int CW_STRUCTURED_APPEND = 233;
inline constexpr int CW_READER_PROGRAMMING = 234;
inline constexpr int CW_UPPER_SHIFT = 235;
inline constexpr int CW_MACRO05 = 236;
inline constexpr int CW_MACRO06 = 237;
inline constexpr int CW_LATCH_TEXT = 239;
inline constexpr int CW_ECI = 241;
inline constexpr int CW_UNLATCH = 254;

constexpr bool isDigit(int code) {
    return code >= 48 && code <= 57;
}

// Escape annotations, parallel to the character codes: empty for an ordinary character; for a
// function character made by a tilde escape, the characters whose codes follow its codeword.
using EscapeAnnotations = std::vector<QString>;

// Limits of one build. A text of more characters needs more than the 1558 data codewords of
// the largest size in every encodation (two digits per codeword at best), so it is refused
// before encoding. The codeword buffer that the build hands to an encodation has room for
// kMaxCodewordsPerCharacter codewords per character plus kCodewordSlack, and never less than
// the largest symbol's data codewords: an encodation may rely on that room and on character
// codes 0..255, and must write nothing beyond it.
inline constexpr int kMaxEncodableCharacters = 2 * 1558;
inline constexpr int kMaxCodewordsPerCharacter = 8;
inline constexpr int kCodewordSlack = 16;

// The character code of one UTF-16 code unit: itself up to 255, above that its byte in the
// program's ANSI code page ("?" where the code page lacks it), so every code fits a codeword.
int characterCode(QChar unit);

// Pad randomising of the 253-state algorithm; position is 1-based.
int randomize253(int value, int position);
// Copies count codewords; only those whose source and destination lie inside the arrays.
void copyCodewords(std::span<const int> source, std::span<int> destination, int sourceStart,
                   int destinationStart, int count);

// The DataMatrix ECC 200 symbol component: holds the text and the options, builds the symbol
// when it is marked for rebuilding and paints the module matrix.
class TDatamatrix : public PrintableControl {
public:
    // A new component: 200 x 200, 4 pixels a module, a 30-pixel margin, marked for building.
    explicit TDatamatrix(QObject* owner = nullptr) : PrintableControl(owner) {}

    int offsetX() const { return FoffsetX; }
    void setOffsetX(int value) { FoffsetX = value; }
    int offsetY() const { return FoffsetY; }
    void setOffsetY(int value) { FoffsetY = value; }
    bool AutoFit() const { return FAutoFit; }
    void setAutoFit(bool value) { FAutoFit = value; }
    int PixelsDot() const { return FPixelsDot; }
    void setPixelsDot(int value) { FPixelsDot = value; }
    const QString& Code() const { return FCode; }
    void setCode(const QString& value) { FCode = value; }
    bool rebuild() const { return FreBuild; }
    void setRebuild(bool value) { FreBuild = value; }
    int CurrentX() const { return FCurrentX; }
    int CurrentY() const { return FCurrentY; }
    int Margin() const { return FMargin; }
    void setMargin(int value) { FMargin = value; }
    bool ProcessTilde() const { return FProcessTilde; }
    void setProcessTilde(bool value) { FProcessTilde = value; }
    TFormat PreferredFormat() const { return FPreferredFormat; }
    void setPreferredFormat(TFormat value) { FPreferredFormat = value; }
    TEncoding Encoding() const { return FEncoding; }
    void setEncoding(TEncoding value) { FEncoding = value; }
    TColor BackColor() const { return FBackColor; }
    void setBackColor(TColor value) { FBackColor = value; }
    TColor BarColor() const { return FBarColor; }
    void setBarColor(TColor value) { FBarColor = value; }
    TFormat CalculatedFormat() const { return FCalculatedFormat; }

    // Read-only view of the last build.
    const QString& internalCode() const { return FInternalCode; }
    TEncoding currentEncoding() const { return FCurrentEncoding; }
    int symbolRows() const { return rows; }
    int symbolCols() const { return cols; }
    // The module matrix, row-major (cols modules a row); nonzero is a dark module.
    const std::vector<std::uint8_t>& moduleMatrix() const { return FBitmap; }
    int module(int col, int row) const {
        return FBitmap[static_cast<std::size_t>(row) * cols + col];
    }
    std::span<const int> charPlacerArray() const { return FCharPlacer_array; }
    int charPlacerRows() const { return FCharPlacer_nrow; }
    int charPlacerCols() const { return FCharPlacer_ncol; }

    std::vector<int> FBinaryCode;

    // Painting (symbol_painting.cpp). A null canvas builds without painting.
    void paintBarcode(QPainter* canvas);
    // A new white width x height bitmap with what paintBarcode paints on it, written row by
    // row without a painter; a null image for a size that is not positive.
    QImage paintBitmap(int width, int height);
    void paintBarcodeAutoSize(QPainter* canvas);
    void Paint() override;
    void printAt(int X, int Y) override;

    // The build (symbol_build.cpp): expands the escapes, encodes, sizes, protects and places.
    void generate();
    void calculateSymbol(std::span<const int> characterCodes,
                         std::span<const QString> escapeAnnotations);

    // Tilde escapes (tilde_escapes.cpp): returns the expanded text and writes the annotations
    // of the function characters, one entry per character of the expanded text.
    static QString expandTilde(const QString& code, EscapeAnnotations& escapeAnnotations);

    // ASCII encodation (ascii_encodation.cpp) of the first count characters; returns the
    // number of codewords written from index 0. A code outside 0..255 is taken as "?", and a
    // returned count beyond the array's end means that the codewords did not fit it.
    static int encodeASCII(int count, std::span<const int> characterCodes, std::span<int> codewords,
                           std::span<const QString> escapeAnnotations);

    // C40, Text, Base256 and automatic encodation with their look-ahead. Character codes lie
    // in 0..255; codewords go only inside the given arrays, and a returned count beyond an
    // array's end means that the data did not fit it.
    // C40 or Text from position p (c40_text_encodation.cpp); sets C49rest and moves p on.
    int encodeC40Text(int n, int& p, std::span<const int> characterCodes, std::span<int> codewords,
                      bool textMode, bool writeLatch, bool automatic);
    // Base256 from position p at output index o (base256_encodation.cpp); moves both on.
    static int encodeBase256(int n, int& p, std::span<const int> characterCodes, int& o,
                             std::span<int> codewords, bool automatic,
                             std::span<const QString> escapeAnnotations);
    static int randomize255(int value, int position);
    // Segment by segment by the look-ahead (auto_encodation.cpp); sets FCurrentEncoding.
    int encodeAuto(int n, std::span<const int> characterCodes, std::span<int> codewords,
                   std::span<const QString> escapeAnnotations);
    // The encodation for the next segment from position p (lookahead.cpp).
    static TEncoding chooseEncoding(std::span<const int> characterCodes, TEncoding current, int p,
                                    std::span<const QString> escapeAnnotations);
    static int roundHalfUp(double x);
    // Encoding's C40, Text or Base256 with each escape character in ASCII between segments
    // (escape_segments.cpp).
    int encodeAroundEscapes(int n, std::span<const int> characterCodes, std::span<int> codewords,
                            std::span<const QString> escapeAnnotations);
    // The build's C40/Text end rules (c40_text_end_rules.cpp): at a size one codeword short,
    // drop the unlatch that the size makes needless; in a full symbol, a final unlatch
    // becomes a pad.
    bool dropNeedlessUnlatch(std::span<int> codewordBuffer, int& dataCount) const;
    void padFinalUnlatch(std::span<int> codewordBuffer, int dataCount) const;
    int c49Rest() const { return C49rest; }

    // The data codewords, padded, spread over the blocks, protected and interleaved for the
    // size of the given SymbolAttributes row (symbol_build.cpp). Empty unless the row is a
    // size, the buffer holds its capacity and the data count lies within it.
    static std::vector<int> symbolCodewords(std::span<int> codewordBuffer, int dataCount,
                                            int formatRow);

private:
    // The module matrix of the recorded size from its codeword sequence (symbol_layout.cpp).
    void buildMatrix(std::span<const int> codewords);

    // Painting helpers (symbol_painting.cpp).
    void drawModule(QPainter& canvas, qint64 x, qint64 y, int size, TColor color);
    static void fillBackground(QPainter& canvas, int x, int y, int w, int h);
    // CurrentX and CurrentY of a painting with the present geometry.
    void recordPaintedEdges();

    // Size search and recording (symbol_build.cpp).
    int chooseSymbolSize(std::span<int> codewordBuffer, int& dataCount) const;
    void recordSymbolSize(int formatRow);

    bool FAutoFit = true;
    int FPixelsDot = 4;
    int FMargin = 30;
    int FoffsetX = 0;
    int FoffsetY = 0;
    bool FProcessTilde = false;
    TEncoding FCurrentEncoding = E_ASCII;
    TFormat FPreferredFormat = AUTO;
    int rows = 0;
    int cols = 0;
    int datarows = 0;
    int datacols = 0;
    int maprows = 0;
    int mapcols = 0;
    int regions = 0;
    int totaldata = 0;
    int totalerr = 0;
    int reeddata = 0;
    int reederr = 0;
    int reedblocks = 0;
    int FCurrentX = 0;
    int FCurrentY = 0;
    int C49rest = 0;
    std::vector<std::uint8_t> FBitmap;
    bool FreBuild = true;
    QString FInternalCode;
    QString FCode = QStringLiteral("This is a test of the barcode DataMatrix");
    int FCharPlacer_nrow = 0;
    int FCharPlacer_ncol = 0;
    // Shared by every symbol of the size (symbol_layout.h).
    std::span<const int> FCharPlacer_array;
    TFormat FCalculatedFormat = AUTO;
    TEncoding FEncoding = E_ASCII;
    TColor FBackColor = 0xFFFFFF;
    TColor FBarColor = 0;
};

// A new white Width x Height image with the symbol of Text painted black at 7 pixels a module
// from a 20-pixel margin at the left and top, Format being the preferred size. The escapes
// are expanded. A text that yields no symbol gives an all-white image; a size that is not
// positive gives a null image.
QImage MakeDatamatrixBitmap(const QString& Text, TFormat Format, int Height, int Width);

// The two halves of the bitmap entry, for a caller that sizes the bitmap by the symbol it
// built: set a component up as the entry does (marked for rebuilding), and paint it into a
// new white bitmap (a null image for a size that is not positive).
void configureBitmapSymbol(TDatamatrix& symbol, const QString& Text, TFormat Format);
QImage paintSymbolBitmap(TDatamatrix& symbol, int Height, int Width);

}  // namespace corvane
