#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

#include "hyper_parse.h"

namespace corvane::test {

// One line per item, so whole parses compare as lists:
//   text item  ‹text›
//   tag item   <TAGNAME|tag text> [Param|Name|Value] ...
QString describeItem(const THtmlInfo& item);
QStringList describeItems(const THyperParse& parser);
QStringList parseText(const QString& text);

}  // namespace corvane::test

// Readable failure output for the comparisons of these tests.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{\n";
    for (const QString& line : list) *out << "  " << line.toStdString() << "\n";
    *out << "}";
}
