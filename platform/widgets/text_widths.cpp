#include "text_widths.h"

#include <cmath>

namespace corvane {

namespace {

bool isPlain(QChar character) {
    return !character.isSurrogate() && !character.isMark();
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
