/*
 * Converts between QString and the Windows-1252 code page, one byte per character. Code points
 * below 0x80 and from 0xA0 to 0xFF map to the byte of the same value. The bytes 0x80..0x9F go
 * through kHighControls in both directions, with a linear search when encoding. toAnsi writes "?"
 * for anything unmapped, fitsAnsi tells whether nothing would be, and throughAnsi chains both
 * conversions with a byte limit.
 */
#include "ansi_codepage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace corvane {
namespace {

// Code points of bytes 0x80..0x9F; the five bytes Windows leaves undefined map to their C1 control.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> encodeCodePoint(char16_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // Example: U+20AC is found at index 0 and becomes byte 0x80, while U+0080 is not in the
        // table and yields no byte.
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

QByteArray toAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // a supplementary character is one unknown character
        bytes.append(encodeCodePoint(c.unicode()).value_or('?'));
    }
    return bytes;
}

bool fitsAnsi(const QString& text) {
    // Code units are checked one at a time, so each half of a surrogate pair fails on its own.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return encodeCodePoint(c.unicode()).has_value(); });
}

QString fromAnsi(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return text;
}

QString throughAnsi(const QString& text, qsizetype maxBytes) {
    // Each byte is one character in this code page, so maxBytes also bounds the character count of
    // the result.
    return fromAnsi(toAnsi(text).left(maxBytes));
}

}  // namespace corvane
