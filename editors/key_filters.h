#pragma once

#include <QChar>

namespace corvane {

// The numeric filter: what a typed key enters, or a null character when it is dropped.
// Backspace and the digits pass. The point, and the user's decimal separator, enter that
// separator, so a typed "1.5" reads as one and a half in a comma locale too.
QChar filterNumericKey(QChar typed, QChar decimalSeparator);

// The page filter: the digits from "1" up to the highest page, at most "9".
bool passesPageFilter(QChar c, int maxPage);

}  // namespace corvane
