#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// Reads a whole text file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark decides the
// encoding; without one, bytes that are valid UTF-8 and not plain ASCII are UTF-8, any others
// the ANSI code page. A NUL character ends the text. Raises PlatformError
// naming the file when it cannot be opened or read.
QString readTextFile(const QString& fileName);

// The same text split into lines at CR, LF or CR LF; a final line break adds no empty line.
QStringList readTextLines(const QString& fileName);
QStringList splitLines(const QString& text);

}  // namespace corvane
