#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// The text without the characters of code 32 or below at both ends.
QString trimControls(const QString& text);

// True when the line holds nothing but characters of code 32 or below.
bool isBlankLine(const QString& line);

// Appends the comma-separated values of Line to Values (which it does not empty first). A value
// that begins with a double quote runs to the next quote-and-comma pair, or to the end of the
// line less a closing quote; doubled quotes are kept as they stand.
void ParseCsvLine(const QString& Line, QStringList& Values);

}  // namespace corvane
