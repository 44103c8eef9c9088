#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::test {

// One integer per UTF-16 code unit, as the build makes its character codes.
inline std::vector<int> codesOf(const QString& text) {
    std::vector<int> codes;
    codes.reserve(text.size());
    for (const QChar c : text) codes.push_back(c.unicode());
    return codes;
}

// A text of the given character codes.
inline QString textOf(std::initializer_list<int> codes) {
    QString text;
    for (int code : codes) text += QChar(code);
    return text;
}

// Decoded bytes of the given values.
inline std::string bytesOf(std::initializer_list<int> codes) {
    std::string bytes;
    for (int code : codes) bytes += static_cast<char>(code);
    return bytes;
}

}  // namespace corvane::test
