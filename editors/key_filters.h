#pragma once

#include <QChar>

namespace corvane {

// The numeric filter: Backspace, the point and the digits pass.
bool passesNumericFilter(QChar c);

// The page filter: the digits from "1" up to the highest page, at most "9".
bool passesPageFilter(QChar c, int maxPage);

}  // namespace corvane
