#include "key_filters.h"

#include <algorithm>

namespace corvane {

bool passesNumericFilter(QChar c) {
    return c == QChar(8) || c == QChar('.') || (c >= QChar('0') && c <= QChar('9'));
}

bool passesPageFilter(QChar c, int maxPage) {
    const int highest = std::min(maxPage, 9);
    return highest >= 1 && c >= QChar('1') && c.unicode() <= char16_t('0' + highest);
}

}  // namespace corvane
