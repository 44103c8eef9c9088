/*
 * Gives each parsed item its content: a tag gets an upper-cased name and parameters from FText,
 * and a text item gets its character references decoded. ParseTag reads FText with NextToken. A
 * name starting "!--" hands over to ParseComment, which stores the whole comment as one parameter.
 * GetParams and FindParamValue read the parameters back by index or by name.
 */
#include "html_info.h"

#include "ascii_case.h"
#include "html_entities.h"
#include "platform_error.h"

namespace corvane {

THtmlParameter THtmlInfo::GetParams(qsizetype Index) const {
    if (Index < 0 || Index >= FParamList.size()) throwListIndexError(Index);
    return FParamList.at(Index);
}

QString THtmlInfo::FindParamValue(const QString& ParamName) const {
    for (const THtmlParameter& param : FParamList) {
        if (asciiCaseEqual(param.Name, ParamName)) return param.Value;
    }
    return QString();
}

void THtmlInfo::ParseTag() {
    qsizetype pos = 0;
    // The first token is the tag name, and pos is left just after it, where the parameter loop
    // picks up.
    FTagName = asciiUpper(NextToken(FText, pos));
    if (FTagName.startsWith(QStringLiteral("!--"))) {
        ParseComment(3);
        return;
    }
    while (pos < FText.size()) {
        const QString token = NextToken(FText, pos);
        // An empty token means only blanks remain, so trailing blanks end the loop.
        if (token.isEmpty()) break;
        AddParam(SplitParam(token));
    }
}

// A comment keeps one parameter: its text after "!--" and the blanks that follow, without the
// tag's last character and without trailing blanks and hyphens.
void THtmlInfo::ParseComment(qsizetype pos) {
    while (pos < FText.size() && FText.at(pos) == QChar(' ')) ++pos;
    // The length leaves out the tag's last character, and qMax keeps it from going negative. For
    // example, the text "!--" gives pos 3 and size 3, so the length is 0.
    QString comment = FText.mid(pos, qMax<qsizetype>(0, FText.size() - 1 - pos));
    qsizetype length = comment.size();
    while (length > 0 &&
           (comment.at(length - 1) == QChar(' ') || comment.at(length - 1) == QChar('-')))
        --length;
    comment.truncate(length);
    AddParam({comment, QString(), QString()});
}

void THtmlInfo::DecodeEntities() {
    FText = corvane::DecodeEntities(FText);
}

}  // namespace corvane
