/*
 * Trims and splits single CSV lines. The trim drops characters of code 32 or below from both ends,
 * and the same test decides blank lines. The parser walks the trimmed line once, taking a quoted,
 * empty or plain value at each position.
 */
#include "csv_line.h"

#include <algorithm>

namespace corvane {

namespace {

bool isControl(QChar character) {
    // Space, tab, CR, LF and every other code at or below 32 count, so ordinary spaces are trimmed
    // too.
    return character.unicode() <= 32;
}

}  // namespace

QString trimControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControl(text[begin])) ++begin;
    while (end > begin && isControl(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool isBlankLine(const QString& line) {
    return std::all_of(line.begin(), line.end(), isControl);
}

void ParseCsvLine(const QString& Line, QStringList& Values) {
    const QString rest = trimControls(Line);
    const qsizetype end = rest.size();
    qsizetype at = 0;
    while (at < end) {
        if (rest[at] == QChar('"')) {
            ++at;
            // A quoted value ends only at a quote directly followed by a comma; a quote followed
            // by anything else stays inside the value.
            const qsizetype close = rest.indexOf(QStringLiteral("\","), at);
            if (close >= 0) {
                Values.append(rest.mid(at, close - at));
                at = close + 2;
            } else {
                // For the last quoted value, `"ab"` and an unclosed `"ab` both yield ab. The `at <
                // end` test keeps a lone `"` from taking its opening quote as the closing one,
                // giving an empty value.
                const bool closingQuote = at < end && rest[end - 1] == QChar('"');
                Values.append(rest.mid(at, end - at - (closingQuote ? 1 : 0)));
                at = end;
            }
        } else if (rest[at] == QChar(',')) {
            // A comma at a value's start gives an empty value. A trailing comma adds none, since
            // the plain branch jumps past it to the end: "a," yields only a.
            Values.append(QString());
            ++at;
        } else {
            const qsizetype comma = rest.indexOf(QChar(','), at);
            const qsizetype valueEnd = comma >= 0 ? comma : end;
            Values.append(rest.mid(at, valueEnd - at));
            at = comma >= 0 ? comma + 1 : end;
        }
    }
}

}  // namespace corvane
