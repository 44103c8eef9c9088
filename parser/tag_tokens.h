#pragma once

#include <QString>

namespace corvane {

// One name=value token of a tag.
struct THtmlParameter {
    QString Param;  // the token as read, quotes included (or a comment's text)
    QString Name;   // before the first "=", or the whole token
    QString Value;  // after the first "=", without any double quote
};

// Reads the token that starts at or after `pos` (0-based, at most one past the end) in a tag's
// text and leaves `pos` on the first character after it. Blanks separate tokens; a value that
// opens with a double quote runs to the closing quote, blanks and "=" included. Empty when
// only blanks are left.
QString NextToken(const QString& tagText, qsizetype& pos);

// The token's Name and Value; the token itself becomes Param.
THtmlParameter SplitParam(const QString& token);

QString StripQuotes(QString text);

}  // namespace corvane
