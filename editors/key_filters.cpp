/*
 * Per-key decisions for the editors' typed-character filters, without touching any widget.
 */
#include "key_filters.h"

#include <algorithm>

namespace corvane {

QChar filterNumericKey(QChar typed, QChar decimalSeparator) {
    if (typed == QChar(8) || (typed >= QChar('0') && typed <= QChar('9'))) return typed;
    if (typed == QChar('.') || typed == decimalSeparator) return decimalSeparator;
    return {};
}

bool passesPageFilter(QChar c, int maxPage) {
    const int highest = std::min(maxPage, 9);
    // With maxPage 3 only "1" to "3" pass; with 0 or less, no key passes.
    return highest >= 1 && c >= QChar('1') && c.unicode() <= char16_t('0' + highest);
}

}  // namespace corvane
