#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace corvane {

// How a text file without a byte-order mark is read: only its bytes before the first NUL, which
// ends the text, count; they are UTF-8 when they are valid UTF-8, otherwise the ANSI code page.
// The settings writer judges its own bytes by these same two functions.

// The bytes before the first NUL; all of them when there is none.
QByteArray bytesBeforeNul(const QByteArray& bytes);

// The UTF-8 decoding of valid UTF-8; nothing once a byte sequence is not.
std::optional<QString> fromValidUtf8(QByteArrayView bytes);

}  // namespace corvane
