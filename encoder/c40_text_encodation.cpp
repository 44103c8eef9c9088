#include <algorithm>
#include <array>

#include "Datamatrix.h"
#include "c40_values.h"
#include "codeword_writer.h"

namespace corvane {
namespace {

int positiveModulo3(int value) {
    return ((value % 3) + 3) % 3;
}

// Writes a triplet of values as its two codewords.
void putTriplet(CodewordWriter& out, const std::array<int, 3>& t) {
    const int v = 1600 * t[0] + 40 * t[1] + t[2] + 1;
    out.put(v / 256);
    out.put(v % 256);
}

}  // namespace

int TDatamatrix::encodeC40Text(int n, int& p, std::span<const int> characterCodes,
                               std::span<int> codewords, bool textMode, bool writeLatch,
                               bool automatic) {
    n = std::min(n, static_cast<int>(characterCodes.size()));
    p = std::max(p, 0);
    auto valueCount = [&](int i) { return c40ValueCount(valuesOf(characterCodes[i], textMode)); };

    // Where the segment ends: the first triplet boundary in automatic mode, else the text's end.
    int end = std::max(p, n);
    int pending = 0;
    for (int i = p; i < n; ++i) {
        pending = (pending + valueCount(i)) % 3;
        if (automatic && pending == 0) {
            end = i + 1;
            break;
        }
    }
    // One value left over must be a whole character to go to ASCII behind the unlatch; when it
    // is the tail of a longer character, the trailing characters back to the last boundary
    // with no or two values pending go to ASCII instead, so no shift is left dangling.
    int asciiFrom = end;
    if (pending == 1) {
        do {
            --asciiFrom;
            pending = positiveModulo3(pending - valueCount(asciiFrom));
        } while (pending == 1);
    }

    CodewordWriter out(codewords);
    if (writeLatch) out.put(textMode ? CW_LATCH_TEXT : CW_LATCH_C40);
    std::array<int, 3> triplet{};
    int s = 0;
    for (int i = p; i < asciiFrom; ++i) {
        const C40Row& values = valuesOf(characterCodes[i], textMode);
        for (int v = 0; v < c40ValueCount(values); ++v) {
            triplet[s++] = values[v];
            if (s == 3) {
                putTriplet(out, triplet);
                s = 0;
            }
        }
    }
    if (s == 2) {
        triplet[2] = C40_SHIFT1;
        putTriplet(out, triplet);
    }
    C49rest = asciiFrom < end ? 1 : s;
    p = end;
    if (end == n) {
        out.put(CW_UNLATCH);
        for (int i = asciiFrom; i < end; ++i)
            out.advance(encodeASCII(1, characterCodes.subspan(i, 1), out.rest(), {}));
    }
    return out.count();
}

}  // namespace corvane
