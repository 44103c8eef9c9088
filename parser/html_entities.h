#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <string_view>

namespace corvane {

// A named character reference and the decimal reference of the same character.
struct HtmlEntity {
    std::u16string_view reference;  // "&amp;"
    std::u16string_view decimal;    // "&#38;"
};

// The four markup references, then the Latin-1 names for the codes 160 to 255 in code order.
extern const std::array<HtmlEntity, 100> HtmlEntities;

// The character a decimal reference 0..255 stands for: Windows-1252, with the control codes and
// the no-break space read as a plain blank.
extern const std::array<QChar, 256> EntityChars;

// Replaces the named and numeric character references of a text between two tags. Whatever is
// not recognised stays as it is.
QString DecodeEntities(const QString& text);

}  // namespace corvane
