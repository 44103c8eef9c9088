#include "text_widths.h"

#include <cmath>

namespace corvane {

namespace {

// Latin letters, digits and punctuation: what a text of the ANSI code page holds.
bool isPlain(QChar character) {
    const QChar::Script script = character.script();
    return !character.isSurrogate() &&
           (script == QChar::Script_Latin || script == QChar::Script_Common);
}

}  // namespace

int TextWidths::width(const QString& text) {
    qreal sum = 0;
    for (const QChar character : text) {
        if (!isPlain(character))
            return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
        auto advance = advances_.constFind(character.unicode());
        if (advance == advances_.cend())
            advance = advances_.insert(character.unicode(), metrics_.horizontalAdvance(character));
        sum += *advance;
    }
    return static_cast<int>(std::ceil(sum));
}

}  // namespace corvane
