#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// The 8-bit code page of tables, data files and settings files: Windows-1252.
// A character the code page lacks becomes "?" (one per code point).
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

// Whether every character of the text is in the code page.
bool fitsAnsi(const QString& text);

// The text as it reads back after a round trip through the code page, cut to maxBytes.
QString throughAnsi(const QString& text, qsizetype maxBytes);

}  // namespace corvane
