// Our DataMatrix encoder beside libzint and libdmtx, as a fair race: the same label texts, all
// at the 22x22 size that the page prefers, each peer reusing what it lets us reuse. Three
// races: (i) the symbol build alone, (ii) a 1-pixel-per-module image, (iii) the page's image at
// 7 pixels a module. libdmtx has no build without an image, so it enters (ii) and (iii) only.
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

#include <QString>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Datamatrix.h"

namespace {

using corvane::TDatamatrix;

constexpr corvane::TFormat kFormat = corvane::C22X22;
constexpr int kZintSize22 = 7;  // option_2 of the 22x22 size
constexpr int kModules = 22;
constexpr int kPageSide = 7 * (kModules + 6);  // the page's bitmap for 22x22

// Label-like values (order numbers, serials, names, links, article codes) that every encoder
// puts in 22x22: at most 30 ASCII codewords.
std::vector<std::string> makeTexts() {
    std::mt19937 random(20261217);
    const auto number = [&](int below) { return static_cast<int>(random() % below); };
    const char* const names[] = {"Hans Mueller", "Anna Schmidt", "Lukas Weber", "Mia Fischer"};
    const char* const streets[] = {"Hauptstr.", "Ringweg", "Am Markt", "Lindenallee"};
    std::vector<std::string> texts;
    char text[64];
    while (texts.size() < 1000) {
        switch (texts.size() % 6) {
            case 0:
                std::snprintf(text, sizeof text, "ORDER-2024-%06d", number(1000000));
                break;
            case 1:
                std::snprintf(text, sizeof text, "SN:%04X-%04X-%04X", number(65536), number(65536),
                              number(65536));
                break;
            case 2:
                std::snprintf(text, sizeof text, "%s, %s %d", names[number(4)], streets[number(4)],
                              1 + number(120));
                break;
            case 3:
                std::snprintf(text, sizeof text, "https://ex.com/t/%08x", number(1 << 30));
                break;
            case 4:
                std::snprintf(text, sizeof text, "40%011d", number(1000000000));
                break;
            default:
                std::snprintf(text, sizeof text, "Invoice %d/2024 - paid", number(100000));
                break;
        }
        texts.emplace_back(text);
    }
    return texts;
}

const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = makeTexts();
    return all;
}

const std::vector<QString>& qtTexts() {
    static const std::vector<QString> all = [] {
        std::vector<QString> converted;
        for (const std::string& text : texts()) converted.push_back(QString::fromLatin1(text));
        return converted;
    }();
    return all;
}

bool allTextsTakeTheRaceSize() {
    TDatamatrix symbol;
    for (const QString& text : qtTexts()) {
        corvane::configureBitmapSymbol(symbol, text, kFormat);
        symbol.paintBarcode(nullptr);
        if (symbol.CalculatedFormat() != kFormat) return false;
    }
    return true;
}

void OursBuild(benchmark::State& state, corvane::TEncoding encoding) {
    static const bool fair = allTextsTakeTheRaceSize();
    if (!fair) state.SkipWithError("a text outgrows the race's size");
    TDatamatrix symbol;
    corvane::configureBitmapSymbol(symbol, QString(), kFormat);
    symbol.setEncoding(encoding);
    std::size_t i = 0;
    for (auto _ : state) {
        symbol.setCode(qtTexts()[i++ % qtTexts().size()]);
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        benchmark::DoNotOptimize(symbol.symbolCols());
    }
}

void OursImage1px(benchmark::State& state) {
    TDatamatrix symbol;
    std::size_t i = 0;
    for (auto _ : state) {
        corvane::configureBitmapSymbol(symbol, qtTexts()[i++ % qtTexts().size()], kFormat);
        symbol.setPixelsDot(1);
        symbol.setMargin(0);
        QImage image = corvane::paintSymbolBitmap(symbol, kModules, kModules);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// As the page prints it: a new component and a new bitmap for every symbol.
void OursImage7px(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        QImage image = corvane::MakeDatamatrixBitmap(qtTexts()[i++ % qtTexts().size()], kFormat,
                                                     kPageSide, kPageSide);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One libzint symbol for the whole run, cleared before each text. Its scale counts half
// modules, and its white space (3 modules a side at 7 pixels) gives an image as large as ours.
void Zint(benchmark::State& state, int pixelsPerModule, bool render) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->option_2 = kZintSize22;
    symbol->scale = pixelsPerModule / 2.0f;
    if (pixelsPerModule > 1) symbol->whitespace_width = symbol->whitespace_height = 3;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts()[i++ % texts().size()];
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        const int length = static_cast<int>(text.size());
        ZBarcode_Clear(symbol);
        const int error = render ? ZBarcode_Encode_and_Buffer(symbol, data, length, 0)
                                 : ZBarcode_Encode(symbol, data, length);
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(render ? static_cast<void*>(symbol->bitmap)
                                        : static_cast<void*>(symbol->encoded_data));
    }
    if (symbol->rows != kModules) state.SkipWithError("not the race's size");
    ZBarcode_Delete(symbol);
}

// libdmtx takes a new encoder for each symbol.
void Dmtx(benchmark::State& state, int pixelsPerModule, int margin) {
    std::size_t i = 0;
    for (auto _ : state) {
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAscii);
        dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbol22x22);
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, pixelsPerModule);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, margin);
        std::string text = texts()[i++ % texts().size()];
        const bool built = dmtxEncodeDataMatrix(encode, static_cast<int>(text.size()),
                                                reinterpret_cast<unsigned char*>(text.data()));
        benchmark::DoNotOptimize(encode->image);
        dmtxEncodeDestroy(&encode);
        if (!built) {
            state.SkipWithError("libdmtx built no symbol");
            break;
        }
    }
}

// A text near the largest size's capacity, mixing the encodations' favourite characters, where
// each look-ahead may weigh the whole rest of the text.
void OursLongBuild(benchmark::State& state, corvane::TEncoding encoding) {
    QString text;
    while (text.size() < 1000)
        text += QString::fromLatin1("ORDER 4711 shipped to Hans M\xFCller; ");
    TDatamatrix symbol;
    symbol.setEncoding(encoding);
    symbol.setCode(text.left(1000));
    for (auto _ : state) {
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        benchmark::DoNotOptimize(symbol.symbolCols());
    }
}

BENCHMARK_CAPTURE(OursBuild, ascii, corvane::E_ASCII);
BENCHMARK_CAPTURE(OursBuild, auto, corvane::E_AUTO);
BENCHMARK_CAPTURE(Zint, build, 1, false);
BENCHMARK(OursImage1px);
BENCHMARK_CAPTURE(Zint, image1px, 1, true);
BENCHMARK_CAPTURE(Dmtx, image1px, 1, 0);
BENCHMARK(OursImage7px);
BENCHMARK_CAPTURE(Zint, image7px, 7, true);
BENCHMARK_CAPTURE(Dmtx, image7px, 7, 20);
BENCHMARK_CAPTURE(OursLongBuild, ascii, corvane::E_ASCII);
BENCHMARK_CAPTURE(OursLongBuild, auto, corvane::E_AUTO);

}  // namespace
