/*
 * Turns the text into the interleaved data and check codewords of one ECC 200 symbol and hands
 * them to buildMatrix. generate expands tilde escapes and maps each character to a code 0..255.
 * calculateSymbol runs the selected encodation into a buffer, picks the size with chooseSymbolSize
 * and stores that row's figures with recordSymbolSize. symbolCodewords then pads the data, splits
 * it into Reed-Solomon blocks and reads them back interleaved. buildMatrix reads FCalculatedFormat
 * and maprows/mapcols, so recordSymbolSize must run before it.
 */
#include <algorithm>
#include <array>

#include "Datamatrix.h"
#include "ansi_codepage.h"
#include "reed.h"
#include "symbol_attributes.h"

namespace corvane {
namespace {

constexpr int kMaxBlocks = 10;
constexpr int kBlockSlots = 255;
constexpr int kLargestDataCapacity = SymbolAttributes[C144X144][SA_TOTALDATA];

// At least the largest data capacity, 1558, so that symbolCodewords can pad up to whichever size
// is chosen; symbolCodewords returns nothing when the buffer is shorter than the capacity.
int codewordBufferSize(int characterCount) {
    return std::max(kLargestDataCapacity,
                    kMaxCodewordsPerCharacter * characterCount + kCodewordSlack);
}

}  // namespace

// Codes up to 255 pass unchanged; any other character is converted to the ANSI codepage and its
// first byte is used, with '?' when the conversion gives nothing.
int characterCode(QChar unit) {
    if (unit.unicode() <= 255) return unit.unicode();
    const QByteArray ansi = toAnsi(QString(unit));
    return ansi.isEmpty() ? '?' : static_cast<unsigned char>(ansi[0]);
}

int randomize253(int value, int position) {
    // For example, value 200 at position 5: 149 x 5 = 745, 745 mod 253 = 239, plus 1 gives 240,
    // and 440 exceeds 254, so the result is 186.
    const int randomized = value + ((149 * position) % 253) + 1;
    return randomized > 254 ? randomized - 254 : randomized;
}

void copyCodewords(std::span<const int> source, std::span<int> destination, int sourceStart,
                   int destinationStart, int count) {
    // Copies no more than fits in either span from its start, so count 4 from start 3 of a
    // 5-element source copies 2; a negative start or a count of 0 or less copies nothing.
    if (count <= 0 || sourceStart < 0 || destinationStart < 0) return;
    const auto room = [](std::size_t size, int start) {
        const auto first = static_cast<std::size_t>(start);
        return first < size ? size - first : 0;
    };
    const std::size_t copied =
        std::min({static_cast<std::size_t>(count), room(source.size(), sourceStart),
                  room(destination.size(), destinationStart)});
    if (copied > 0)
        std::copy_n(source.begin() + sourceStart, copied, destination.begin() + destinationStart);
}

void TDatamatrix::generate() {
    // The flag is cleared first so the next paint does not build again; empty text returns before
    // calculateSymbol, which leaves the previous matrix and size fields as they were.
    FreBuild = false;
    FInternalCode = FCode;
    EscapeAnnotations escapeAnnotations;
    if (FProcessTilde) FInternalCode = expandTilde(FCode, escapeAnnotations);
    if (FInternalCode.isEmpty()) return;
    std::vector<int> characterCodes(FInternalCode.size());
    std::transform(FInternalCode.cbegin(), FInternalCode.cend(), characterCodes.begin(),
                   characterCode);
    calculateSymbol(characterCodes, escapeAnnotations);
}

void TDatamatrix::calculateSymbol(std::span<const int> characterCodes,
                                  std::span<const QString> escapeAnnotations) {
    // Only a fixed encodation is recorded as the current one here; under E_AUTO this method does
    // not set the field.
    if (FEncoding != E_AUTO) FCurrentEncoding = FEncoding;
    // Longer texts fit no size in any encodation, and a code outside 0..255 (which only a
    // caller other than generate can pass) fits no codeword.
    if (characterCodes.size() > static_cast<std::size_t>(kMaxEncodableCharacters)) return;
    if (std::ranges::any_of(characterCodes, [](int code) { return code < 0 || code > 255; }))
        return;
    const int count = static_cast<int>(characterCodes.size());
    std::vector<int> codewordBuffer(codewordBufferSize(count));
    int dataCount = 0;
    switch (FEncoding) {
        case E_ASCII:
            dataCount = encodeASCII(count, characterCodes, codewordBuffer, escapeAnnotations);
            break;
        case E_NONE:
            copyCodewords(characterCodes, codewordBuffer, 0, 0, count);
            dataCount = count;
            break;
        case E_C40:
        case E_TEXT:
        case E_BASE256:
            dataCount =
                encodeAroundEscapes(count, characterCodes, codewordBuffer, escapeAnnotations);
            break;
        case E_AUTO:
            dataCount = encodeAuto(count, characterCodes, codewordBuffer, escapeAnnotations);
            break;
        default:
            return;  // an encodation without a case here builds no symbol
    }
    // Kept so that calculateSymbol can tell afterwards whether chooseSymbolSize shortened the
    // data.
    const int encodedCount = dataCount;
    const int formatRow = chooseSymbolSize(codewordBuffer, dataCount);
    if (formatRow == 0) return;
    recordSymbolSize(formatRow);
    // Once the search has dropped the final unlatch, the last codeword is the tail of a C40/Text
    // pair, which can be 254 as well: only the encodation's own unlatch may become a pad.
    if (dataCount == encodedCount) padFinalUnlatch(codewordBuffer, dataCount);
    buildMatrix(symbolCodewords(codewordBuffer, dataCount, formatRow));
}

// The preferred size when it holds the data, otherwise the first size in table order that
// does (after a C40/Text end rule may have shortened the data by one); 0 when none does.
int TDatamatrix::chooseSymbolSize(std::span<int> codewordBuffer, int& dataCount) const {
    // With 19 data codewords and no preferred size, the search passes 10x10 to 16x16 and reaches
    // 18x18, whose capacity of 18 is one short. If dropNeedlessUnlatch succeeds, the search stops
    // there; otherwise 20x20, with a capacity of 22, is chosen. A preferred size that is too small
    // restarts the search at C10X10.
    int s = C10X10;
    if (FPreferredFormat != AUTO && FPreferredFormat <= kSymbolSizeCount) {
        s = FPreferredFormat;
        if (SymbolAttributes[s][SA_TOTALDATA] < dataCount) s = C10X10;
    }
    while (s <= kSymbolSizeCount && SymbolAttributes[s][SA_TOTALDATA] < dataCount) {
        if (SymbolAttributes[s][SA_TOTALDATA] == dataCount - 1 &&
            dropNeedlessUnlatch(codewordBuffer, dataCount))
            break;
        ++s;
    }
    return s > kSymbolSizeCount ? 0 : s;
}

void TDatamatrix::recordSymbolSize(int formatRow) {
    const auto& row = SymbolAttributes[formatRow];
    FCalculatedFormat = static_cast<TFormat>(formatRow);
    rows = row[SA_ROWS];
    cols = row[SA_COLS];
    datarows = row[SA_DATAROWS];
    datacols = row[SA_DATACOLS];
    regions = row[SA_REGIONS];
    maprows = row[SA_MAPROWS];
    mapcols = row[SA_MAPCOLS];
    totaldata = row[SA_TOTALDATA];
    totalerr = row[SA_TOTALERR];
    reeddata = row[SA_REEDDATA];
    reederr = row[SA_REEDERR];
    reedblocks = row[SA_REEDBLOCKS];
}

std::vector<int> TDatamatrix::symbolCodewords(std::span<int> codewordBuffer, int dataCount,
                                              int formatRow) {
    if (formatRow < C10X10 || formatRow > kSymbolSizeCount) return {};
    const auto& row = SymbolAttributes[formatRow];
    const int dataCapacity = row[SA_TOTALDATA];
    if (dataCount < 0 || dataCount > dataCapacity ||
        codewordBuffer.size() < static_cast<std::size_t>(dataCapacity))
        return {};
    const int blockData = row[SA_REEDDATA];
    const int blockCheck = row[SA_REEDERR];
    const int blockCount = row[SA_REEDBLOCKS];

    // The first free slot takes CW_PAD as it is and each later one takes the value randomized by
    // its 1-based position; with capacity 8 and 5 data codewords, slot 5 is plain and slots 6 and
    // 7 use positions 7 and 8.
    for (int p = dataCount; p < dataCapacity; ++p)
        codewordBuffer[p] = p == dataCount ? CW_PAD : randomize253(CW_PAD, p + 1);

    // Only the slots that the data and check codewords fill are read.
    std::array<std::array<int, kBlockSlots>, kMaxBlocks> blocks;
    std::array<int, kMaxBlocks> blockLengths{};
    // Codeword j goes to block j mod blockCount at slot j / blockCount; at 144x144, 1558 = 155 x
    // 10 + 8 leaves blocks 0 to 7 with 156 data codewords and blocks 8 and 9 with 155.
    for (int j = 0; j < dataCapacity; ++j)
        blocks[j % blockCount][j / blockCount] = codewordBuffer[j];
    for (int b = 0; b < blockCount; ++b) {
        // The largest size holds 1558 = 8 x 156 + 2 x 155 data codewords.
        const bool shortBlock = formatRow == C144X144 && b >= 8;
        const int data = shortBlock ? blockData - 1 : blockData;
        blockLengths[b] = data + blockCheck;
        // rsEncode writes each block's check codewords right after its data.
        rsEncode(blocks[b], data, blockCheck);
    }

    std::vector<int> sequence;
    sequence.reserve(dataCapacity + row[SA_TOTALERR]);
    // Slot t of every block is emitted in block order. The loop runs to the first block's length
    // and skips blocks already used up, so at 144x144 blocks 8 and 9 drop out of the last round.
    for (int t = 0; t < blockLengths[0]; ++t)
        for (int b = 0; b < blockCount; ++b)
            if (t < blockLengths[b]) sequence.push_back(blocks[b][t]);
    return sequence;
}

}  // namespace corvane
