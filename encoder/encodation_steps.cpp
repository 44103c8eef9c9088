/*
 * Helpers for escape annotations, where a nonempty annotation marks a position: testing one
 * position, finding the next marked one, and encoding characters in ASCII with the annotations
 * that belong to them.
 */
#include "encodation_steps.h"

#include <algorithm>

#include "Datamatrix.h"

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
    // The annotations may be shorter than the text; clamping p keeps subspan within them, and
    // characters past their end then get an empty span.
    const std::size_t annotated = std::min(static_cast<std::size_t>(p), escapeAnnotations.size());
    return TDatamatrix::encodeASCII(count, text.subspan(p), out,
                                    escapeAnnotations.subspan(annotated));
}

}  // namespace corvane
