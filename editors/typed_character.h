#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

namespace corvane {

// The character that a key press types, as the editors' key filters see it: Backspace is
// character 8 and a control shortcut (Ctrl+V) its control character (22). Keys that type no
// character (arrows, Delete) and the dialog keys (Enter, Escape, Tab) give none.
std::optional<QChar> typedCharacter(const QKeyEvent& event);

// The numeric filter: Backspace, the point and the digits pass.
bool passesNumericFilter(QChar c);

// The page filter: the digits from "1" up to the highest page, at most "9".
bool passesPageFilter(QChar c, int maxPage);

}  // namespace corvane
