#pragma once

#include <QList>
#include <QString>

#include "tag_tokens.h"

namespace corvane {

// One item of a parsed tag text: a tag (upper-cased name and its name=value parameters) or the
// text between two tags (character references decoded).
class THtmlInfo {
public:
    explicit THtmlInfo(bool IsTagValue) : FIsTag(IsTagValue) {}

    bool IsTag() const { return FIsTag; }
    const QString& TagName() const { return FTagName; }
    // A tag's characters between "<" and ">" as written; a text item's decoded text.
    const QString& Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }

    qsizetype ParamCount() const { return FParamList.size(); }
    // A copy of the parameter at a 0-based index; raises "List index out of bounds (%d)".
    THtmlParameter GetParams(qsizetype Index) const;
    THtmlParameter Params(qsizetype Index) const { return GetParams(Index); }

    // The Value of the first parameter whose Name equals ParamName, ignoring the case of the
    // letters a to z; empty when there is none.
    QString FindParamValue(const QString& ParamName) const;

private:
    friend class THyperParse;

    // Fills the tag name and the parameters from the tag's text.
    void ParseTag();
    void ParseComment(qsizetype pos);
    void AddParam(THtmlParameter param) { FParamList.append(std::move(param)); }
    void DecodeEntities();

    bool FIsTag;
    QList<THtmlParameter> FParamList;
    QString FTagName;
    QString FText;
};

}  // namespace corvane
