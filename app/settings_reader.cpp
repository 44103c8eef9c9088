#include "settings_reader.h"

#include <initializer_list>

#include "csv_line.h"
#include "data_set.h"
#include "hyper_parse.h"

namespace corvane {
namespace {

// Starts a new row and sets each named field from the attribute of the same name; a missing
// attribute reads as empty text.
void appendFromAttributes(DataSet& table, const THtmlInfo& item,
                          std::initializer_list<const char*> names) {
    table.append();
    for (const char* name : names) {
        const QString fieldName = QString::fromLatin1(name);
        table.fieldByName(fieldName).setAsString(item.FindParamValue(fieldName));
    }
}

}  // namespace

void LoadBarRec(const THtmlInfo& item, DataSet& bars) {
    appendFromAttributes(bars, item,
                         {"Name", "Page", "Left", "Top", "Right", "Bottom", "Width", "BarFormat"});
    bars.post();
}

void LoadTextRec(const THtmlInfo& item, DataSet& texts) {
    appendFromAttributes(
        texts, item,
        {"Name", "Page", "Left", "Top", "Right", "Bottom", "Width", "Font", "FontSize"});
    texts.fieldByName(QStringLiteral("Bold"))
        .setAsBoolean(item.FindParamValue(QStringLiteral("Bold")) == QLatin1String("True"));
    texts.post();
}

QString LoadSettingsFile(const QString& fileName, DataSet& bars, DataSet& texts,
                         const std::function<void(const QString&)>& setPageCount) {
    QString dataFilePath;
    THyperParse parser;
    parser.SetFileName(fileName);
    parser.Execute(QString());
    for (int i = 0; i < parser.Count(); ++i) {
        const THtmlInfo& item = parser.Item(i);
        const QString& tag = item.TagName();
        if (tag == QLatin1String("FILEPATH")) {
            dataFilePath = item.FindParamValue(QStringLiteral("FileName"));
        } else if (tag == QLatin1String("PAGES")) {
            // The number is the text item after the tag, stored between blanks; a Pages tag
            // that ends the file has none, and the parser's list raises its index error.
            setPageCount(trimControls(parser.Item(i + 1).Text()));
        } else if (tag == QLatin1String("BARREC")) {
            LoadBarRec(item, bars);
        } else if (tag == QLatin1String("TEXTREC")) {
            LoadTextRec(item, texts);
        }
    }
    return dataFilePath;
}

}  // namespace corvane
