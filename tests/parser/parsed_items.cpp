/*
 * Renders parser items as one-line strings so a whole parse compares as a string list.
 * describeItems walks the items in index order, and parseText runs a fresh THyperParse over the
 * given text and describes what it produced.
 */
#include "parsed_items.h"

namespace corvane::test {

QString describeItem(const THtmlInfo& item) {
    if (!item.IsTag()) return QStringLiteral("‹%1›").arg(item.Text());
    QString line = QStringLiteral("<%1|%2>").arg(item.TagName(), item.Text());
    // Parameters are listed in their stored order, each as the whole token, then its name, then
    // its value.
    for (qsizetype i = 0; i < item.ParamCount(); ++i) {
        const THtmlParameter param = item.GetParams(i);
        line += QStringLiteral(" [%1|%2|%3]").arg(param.Param, param.Name, param.Value);
    }
    return line;
}

QStringList describeItems(const THyperParse& parser) {
    QStringList lines;
    for (qsizetype i = 0; i < parser.Count(); ++i) lines.append(describeItem(parser.Item(i)));
    return lines;
}

QStringList parseText(const QString& text) {
    THyperParse parser;
    parser.Execute(text);
    return describeItems(parser);
}

}  // namespace corvane::test
