// Symbols per second of our DataMatrix encoder beside libzint and libdmtx, on the same texts:
// a whole bitmap (7 pixels a module, 20-pixel margin) and the symbol build alone.
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

#include <QString>
#include <array>
#include <string>

#include "Datamatrix.h"

namespace {

using corvane::TDatamatrix;

// Values like those a data file brings: codes, names, addresses, up to the 52-character cap.
const std::array<std::string, 8> kTexts{
    "4006381333931",
    "ORDER-2024-000815",
    "Hans Mueller, Hauptstr. 12",
    "SN:77A4-19B2-0C5D",
    "https://example.com/t/9f8e7d6c",
    "1234567890123456789012345678901234567890",
    "Invoice 118/2024 - paid",
    "The quick brown fox jumps over the lazy dog, twice!",
};

const std::array<QString, 8>& qtTexts() {
    static const std::array<QString, 8> texts = [] {
        std::array<QString, 8> converted;
        for (std::size_t i = 0; i < kTexts.size(); ++i)
            converted[i] = QString::fromLatin1(kTexts[i]);
        return converted;
    }();
    return texts;
}

constexpr int kSide = 7 * (24 + 6);  // the main window's bitmap for 24x24

void OursBitmap(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        QImage image = corvane::MakeDatamatrixBitmap(qtTexts()[i++ % kTexts.size()],
                                                     corvane::C24X24, kSide, kSide);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void OursBuild(benchmark::State& state, corvane::TEncoding encoding) {
    TDatamatrix symbol;
    symbol.setEncoding(encoding);
    symbol.setProcessTilde(true);
    symbol.setPreferredFormat(corvane::C24X24);
    std::size_t i = 0;
    for (auto _ : state) {
        symbol.setCode(qtTexts()[i++ % kTexts.size()]);
        symbol.setRebuild(true);
        symbol.paintBarcode(nullptr);
        benchmark::DoNotOptimize(symbol.moduleMatrix().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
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
        benchmark::DoNotOptimize(symbol.moduleMatrix().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

zint_symbol* newZintSymbol() {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->scale = 3.5f;  // 7 pixels a module
    return symbol;
}

// With render, zint also draws its bitmap; without, it stops at the symbol.
void Zint(benchmark::State& state, bool render) {
    std::size_t i = 0;
    for (auto _ : state) {
        zint_symbol* symbol = newZintSymbol();
        const std::string& text = kTexts[i++ % kTexts.size()];
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        const int length = static_cast<int>(text.size());
        if (render) {
            ZBarcode_Encode_and_Buffer(symbol, data, length, 0);
            benchmark::DoNotOptimize(symbol->bitmap);
        } else {
            ZBarcode_Encode(symbol, data, length);
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// libdmtx always renders its image; there is no build alone to measure.
void DmtxBitmap(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAscii);
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 7);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 20);
        std::string text = kTexts[i++ % kTexts.size()];
        dmtxEncodeDataMatrix(encode, static_cast<int>(text.size()),
                             reinterpret_cast<unsigned char*>(text.data()));
        benchmark::DoNotOptimize(encode->image);
        dmtxEncodeDestroy(&encode);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(OursBitmap);
BENCHMARK_CAPTURE(Zint, bitmap, true);
BENCHMARK(DmtxBitmap);
BENCHMARK_CAPTURE(OursBuild, ascii, corvane::E_ASCII);
BENCHMARK_CAPTURE(OursBuild, auto, corvane::E_AUTO);
BENCHMARK_CAPTURE(Zint, build, false);
BENCHMARK_CAPTURE(OursLongBuild, ascii, corvane::E_ASCII);
BENCHMARK_CAPTURE(OursLongBuild, auto, corvane::E_AUTO);

}  // namespace
