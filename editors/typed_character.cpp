/*
 * Turns key presses into the single characters that the editors' key filters test, and holds the
 * numeric and page filters themselves.
 */
#include "typed_character.h"

#include <QKeyEvent>
#include <algorithm>

namespace corvane {

std::optional<QChar> typedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // These keys can also carry text, such as a carriage return or a tab, so they give
            // none before the text is read.
            return std::nullopt;
        case Qt::Key_Backspace:
            return QChar(8);
        default:
            break;
    }
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QChar(char16_t(event.key() - Qt::Key_A + 1));
    const QString text = event.text();
    // Any other Ctrl combination gives none, even when it carries text.
    if (text.isEmpty() || control) return std::nullopt;
    return text.at(0);
}

bool passesNumericFilter(QChar c) {
    return c == QChar(8) || c == QChar('.') || (c >= QChar('0') && c <= QChar('9'));
}

bool passesPageFilter(QChar c, int maxPage) {
    // A maxPage of 0 or less passes nothing; maxPage 4 passes "1" to "4", and 12 passes "1" to
    // "9". Backspace never passes this filter.
    const int highest = std::min(maxPage, 9);
    return highest >= 1 && c >= QChar('1') && c.unicode() <= char16_t('0' + highest);
}

}  // namespace corvane
