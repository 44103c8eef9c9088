#include "encodation_steps.h"

#include <algorithm>
#include <array>

#include "Datamatrix.h"
#include "c40_values.h"

namespace corvane {

bool isEscape(std::span<const QString> escapeAnnotations, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < escapeAnnotations.size() &&
           !escapeAnnotations[i].isEmpty();
}

int nextEscape(std::span<const QString> escapeAnnotations, int from, int n) {
    int i = from;
    while (i < n && !isEscape(escapeAnnotations, i)) ++i;
    return i;
}

int encodeAsciiAt(std::span<const int> text, int p, int count,
                  std::span<const QString> escapeAnnotations, std::span<int> out) {
    constexpr int kMaxCount = 2;
    std::array<int, kMaxCount> codes{};
    std::array<QString, kMaxCount> annotations;
    int needed = 0;
    for (int i = 0; i < count && i < kMaxCount; ++i) {
        codes[i] = byteCode(text[p + i]);
        if (isEscape(escapeAnnotations, p + i)) annotations[i] = escapeAnnotations[p + i];
        needed += 2 + static_cast<int>(annotations[i].size());
    }
    if (static_cast<std::size_t>(needed) > out.size()) return needed;
    return TDatamatrix::encodeASCII(std::min(count, kMaxCount), codes, out, annotations);
}

}  // namespace corvane
