#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Datamatrix.h"
#include "support/barcode_decoder.h"
#include "symbol_attributes.h"

namespace corvane {
namespace {

TDatamatrix& built(TDatamatrix& symbol, const QString& text, TEncoding encoding) {
    symbol.setCode(text);
    symbol.setEncoding(encoding);
    symbol.setRebuild(true);
    symbol.paintBarcode(nullptr);
    return symbol;
}

// The data codewords as the modules carry them: each mapping cell names its codeword and bit,
// and the data codewords lead the symbol's codeword sequence in every size.
std::vector<int> dataCodewords(const TDatamatrix& symbol) {
    const auto& size = SymbolAttributes[symbol.CalculatedFormat()];
    const int ncol = symbol.charPlacerCols();
    std::vector<int> codewords(size[SA_TOTALDATA] + size[SA_TOTALERR], 0);
    for (int i = 0; i < symbol.charPlacerRows(); ++i) {
        for (int j = 0; j < ncol; ++j) {
            const int v = symbol.charPlacerArray()[i * ncol + j];
            const int x = j + 1 + 2 * (j / size[SA_DATACOLS]);
            const int y = i + 1 + 2 * (i / size[SA_DATAROWS]);
            if (v >= 10 && symbol.module(x, y) != 0) codewords[v / 10 - 1] |= 1 << (8 - v % 10);
        }
    }
    codewords.resize(size[SA_TOTALDATA]);
    return codewords;
}

// A reader of ASCII, C40 and Text data codewords as a decoder takes them: digit pairs, upper
// shift, latches, unlatch, the C40/Text shifts, one codeword left in C40/Text read as ASCII,
// and the first pad ending the data. Nullopt for anything else.
class CodewordReader {
public:
    std::optional<std::string> read(std::span<const int> codewords) {
        std::size_t k = 0;
        while (k < codewords.size()) {
            if (mode_ != Ascii && codewords[k] == CW_UNLATCH) {
                endSegment();
                ++k;
            } else if (mode_ != Ascii && k + 1 < codewords.size()) {
                const int v = 256 * codewords[k] + codewords[k + 1] - 1;
                k += 2;
                for (const int value : {v / 1600, v / 40 % 40, v % 40})
                    if (!takeValue(value)) return std::nullopt;
            } else {
                endSegment();
                const int c = codewords[k++];
                if (c == CW_PAD) break;
                if (!takeAscii(c)) return std::nullopt;
            }
        }
        if (upperShift_ || shift_ != 0) return std::nullopt;
        return text_;
    }

private:
    enum Mode { Ascii, C40, Text };

    void put(int code) {
        text_ += static_cast<char>(code + (upperShift_ ? 128 : 0));
        upperShift_ = false;
    }

    // A shift that completes the last triplet of a segment stands for nothing.
    void endSegment() {
        mode_ = Ascii;
        shift_ = 0;
    }

    bool takeAscii(int c) {
        if (c >= 1 && c <= 128) {
            put(c - 1);
        } else if (c >= 130 && c <= 229) {
            put('0' + (c - 130) / 10);
            put('0' + (c - 130) % 10);
        } else if (c == CW_UPPER_SHIFT) {
            upperShift_ = true;
        } else if (c == CW_LATCH_C40 || c == CW_LATCH_TEXT) {
            mode_ = c == CW_LATCH_C40 ? C40 : Text;
        } else {
            return false;
        }
        return true;
    }

    bool takeValue(int value) {
        const int shift = shift_;
        shift_ = 0;
        const char letterA = mode_ == C40 ? 'A' : 'a';
        const char otherA = mode_ == C40 ? 'a' : 'A';
        if (shift == 0 && value <= 2) {
            shift_ = value + 1;
        } else if (shift == 0) {
            put(value == 3 ? ' ' : value <= 13 ? '0' + value - 4 : letterA + value - 14);
        } else if (shift == 1) {
            put(value);
        } else if (shift == 2) {
            if (value == 30) {
                upperShift_ = true;
            } else if (value <= 26) {
                put(value <= 14 ? 33 + value : value <= 21 ? 58 + value - 15 : 91 + value - 22);
            } else {
                return false;
            }
        } else {
            if (value > 31) return false;
            put(value == 0 ? 96 : value <= 26 ? otherA + value - 1 : 123 + value - 27);
        }
        return true;
    }

    Mode mode_ = Ascii;
    int shift_ = 0;
    bool upperShift_ = false;
    std::string text_;
};

std::optional<std::string> readBack(const TDatamatrix& symbol) {
    return CodewordReader().read(dataCodewords(symbol));
}

const char* encodingName(TEncoding encoding) {
    return encoding == E_C40 ? "C40" : encoding == E_TEXT ? "Text" : "Auto";
}

// A size one codeword short drops the final unlatch; the last codeword is then the second
// byte of a C40/Text pair, and when that is 254 it stays 254 and is no pad.
TEST(C40TextFullSymbol, PairEndingIn254StaysData) {
    struct Case {
        QString text;
        TEncoding encoding;
        std::vector<int> data;
        TFormat format;
    };
    const Case cases[] = {
        {"ABX", E_C40, {230, 89, 254}, C10X10},
        {"1JX", E_C40, {230, 34, 254}, C10X10},
        {"ABCABX", E_C40, {230, 89, 233, 89, 254}, C12X12},
        {"abx", E_TEXT, {239, 89, 254}, C10X10},
        {"1jx", E_TEXT, {239, 34, 254}, C10X10},
        {"ABCABX", E_AUTO, {230, 89, 233, 89, 254}, C12X12},
        {"abcabx", E_AUTO, {239, 89, 233, 89, 254}, C12X12},
        // The encodation's own unlatch in a full symbol still becomes a pad.
        {"ABCDEFGHI", E_C40, {230, 89, 233, 109, 36, 128, 95, 129}, C14X14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + encodingName(c.encoding));
        TDatamatrix symbol;
        symbol.setPixelsDot(7);
        symbol.setMargin(20);
        built(symbol, c.text, c.encoding);
        ASSERT_EQ(symbol.CalculatedFormat(), c.format);
        EXPECT_EQ(dataCodewords(symbol), c.data);
        EXPECT_EQ(readBack(symbol), c.text.toStdString());
        QImage image(40 + 7 * symbol.symbolCols(), 40 + 7 * symbol.symbolRows(),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        symbol.paintBarcode(&canvas);
        canvas.end();
        EXPECT_EQ(test::decodeDataMatrix(image), c.text.toStdString());
    }
}

// Every three-character text over an alphabet of C40 and Text single values, shifted
// characters and pairs that end in 254, alone and behind a run that takes the automatic
// encodation into C40 or Text, must read back as itself.
TEST(C40TextFullSymbol, EveryShortTextReadsBack) {
    const std::string alphabet = " 09ABMXZabmxz!";
    struct Sweep {
        TEncoding encoding;
        const char* prefix;
    };
    const Sweep sweeps[] = {{E_C40, ""},   {E_TEXT, ""},    {E_AUTO, ""},
                            {E_C40, "AB"}, {E_AUTO, "ABC"}, {E_AUTO, "abc"}};
    TDatamatrix symbol;
    int failures = 0;
    for (const Sweep& sweep : sweeps) {
        for (const char a : alphabet) {
            for (const char b : alphabet) {
                for (const char c : alphabet) {
                    const std::string text = std::string(sweep.prefix) + a + b + c;
                    built(symbol, QString::fromLatin1(text), sweep.encoding);
                    const std::optional<std::string> read = readBack(symbol);
                    if (read == text) continue;
                    ADD_FAILURE() << encodingName(sweep.encoding) << " \"" << text
                                  << "\" reads as \"" << read.value_or("<unreadable>") << "\"";
                    if (++failures >= 20) return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvane
