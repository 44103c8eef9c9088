#include <algorithm>

#include "Datamatrix.h"
#include "c40_values.h"
#include "codeword_writer.h"

namespace corvane {

int TDatamatrix::randomize255(int value, int position) {
    const int randomized = value + ((149 * position) % 255) + 1;
    return randomized > 255 ? randomized - 256 : randomized;
}

int TDatamatrix::encodeBase256(int n, int& p, std::span<const int> characterCodes, int& o,
                               std::span<int> codewords, bool automatic,
                               std::span<const QString> escapeAnnotations) {
    n = std::min(n, static_cast<int>(characterCodes.size()));
    p = std::max(p, 0);
    // A length of 0 would mean "to the end of the symbol": an empty segment writes nothing.
    if (p >= n) return o;
    const std::span<const int> text = characterCodes.first(n);
    int end = p;
    while (end < n) {
        ++end;
        if (automatic && chooseEncoding(text, E_BASE256, end, escapeAnnotations) != E_BASE256)
            break;
    }
    const int length = end - p;

    CodewordWriter out(codewords, o);
    auto putRandomized = [&out](int value) { out.put(randomize255(value, out.count() + 1)); };
    out.put(CW_LATCH_BASE256);
    if (length < 250) {
        putRandomized(length);
    } else {
        // From 1750 bytes on the field cannot hold the length; such a segment fits no symbol
        // anyway, and its codewords stay bytes.
        putRandomized(std::min(length / 250 + 249, 255));
        putRandomized(length % 250);
    }
    for (int i = p; i < end; ++i) putRandomized(byteCode(text[i]));
    p = end;
    o = out.count();
    return o;
}

}  // namespace corvane
