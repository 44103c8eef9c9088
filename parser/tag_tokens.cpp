/*
 * Splits the text of one tag into tokens and each token into a name and a value. NextToken scans
 * blank-separated tokens from a position shared with its caller. SplitParam cuts a token at its
 * first "=", and StripQuotes removes every double quote from the value.
 */
#include "tag_tokens.h"

namespace corvane {
namespace {

constexpr QChar kBlank(' ');
constexpr QChar kEquals('=');
constexpr QChar kQuote('"');

}  // namespace

QString NextToken(const QString& tagText, qsizetype& pos) {
    const qsizetype end = tagText.size();
    while (pos < end && tagText.at(pos) == kBlank) ++pos;
    const qsizetype start = pos;
    while (pos < end && tagText.at(pos) != kEquals && tagText.at(pos) != kBlank) ++pos;
    if (pos < end && tagText.at(pos) == kEquals) {
        if (pos + 1 < end && tagText.at(pos + 1) == kQuote) {
            // "=", the opening quote and the character after it; then on to the closing quote
            // unless that character already closed an empty value.
            const qsizetype third = pos + 2;
            // Example: for a="x y", pos moves to the x and the loop runs past the closing quote,
            // so the token keeps its blank. For a="", the third character is the closing quote and
            // the token ends after it. qMin keeps pos inside the text when the text ends early.
            pos = qMin(pos + 3, end);
            if (third < end && tagText.at(third) != kQuote) {
                while (pos < end && tagText.at(pos++) != kQuote) {
                }
            }
        } else {
            while (pos < end && tagText.at(pos) != kBlank) ++pos;
        }
    }
    return tagText.mid(start, pos - start);
}

THtmlParameter SplitParam(const QString& token) {
    const qsizetype equals = token.indexOf(kEquals);
    // Without "=", the whole token is both Param and Name, and the value is empty.
    if (equals < 0) return {token, token, QString()};
    return {token, token.left(equals), StripQuotes(token.mid(equals + 1))};
}

QString StripQuotes(QString text) {
    return text.remove(kQuote);
}

}  // namespace corvane
