/*
 * Turns a comma-separated data file into two job tables. cdsFields gets one row per header column,
 * and cdsData gets one text field per column and one record per further line. LoadDataFile must
 * run first. SetDataColumnWidths and FillSampleValues then read both tables: the first walks every
 * record to size each column, and the second copies the first record's values into Sample. The
 * entry points hold ControlsDisabled guards on the tables while they run.
 */
#include "data_file_import.h"

#include <algorithm>

#include "csv_line.h"
#include "text_file.h"

namespace corvane {

namespace {

// Every imported column is a text field of this size, whatever its values' lengths.
constexpr int kDataValueSize = 100;
// The Name column is shown at least this wide even when every name is shorter.
constexpr int kMinimumNameWidth = 10;

QStringList nonBlankLines(const QString& fileName) {
    QStringList lines = readTextLines(fileName);
    // Blank lines anywhere are dropped, so the header is the first non-blank line and no blank
    // line becomes an empty record.
    lines.removeIf(isBlankLine);
    return lines;
}

void appendColumns(DataSet& cdsFields, const QString& header) {
    QStringList names;
    ParseCsvLine(header, names);
    Field& name = cdsFields.fieldByName(QStringLiteral("Name"));
    for (const QString& value : names) {
        cdsFields.append();
        // Names are stored without leading or trailing spaces and control characters.
        name.setAsString(trimControls(value));
        cdsFields.post();
    }
}

// Defines one text field of cdsData per column, under the name as cdsFields stored it.
void defineDataFields(DataSet& cdsFields, DataSet& cdsData) {
    Field& name = cdsFields.fieldByName(QStringLiteral("Name"));
    int width = kMinimumNameWidth;
    for (cdsFields.first(); !cdsFields.eof(); cdsFields.next()) {
        const QString stored = name.asString();
        // The width follows the longest stored name: a 14-character name gives 14, while names of
        // 8 characters keep the minimum of 10.
        width = std::max(width, static_cast<int>(stored.size()));
        cdsData.addFieldDef({stored, FieldKind::Text, kDataValueSize, false});
    }
    name.setDisplayWidth(width);
}

void appendRecord(DataSet& cdsData, const QString& line) {
    QStringList values;
    ParseCsvLine(line, values);
    cdsData.append();
    // Values go to fields by position, so a line with fewer values than columns leaves the later
    // fields unset in that record.
    for (int column = 0; column < values.size(); ++column)
        cdsData.field(column).setAsString(values[column]);
    cdsData.post();
}

}  // namespace

void LoadDataFile(DataSet& cdsFields, DataSet& cdsData, const QString& FileName) {
    const QStringList lines = nonBlankLines(FileName);
    if (lines.isEmpty()) return;
    // The grids read the tables once, after the run of row and column changes.
    const ControlsDisabled quietFields(cdsFields);
    const ControlsDisabled quietData(cdsData);
    // Closed before the field definitions are added; createDataSet then opens it with them.
    cdsData.close();
    appendColumns(cdsFields, lines.front());
    defineDataFields(cdsFields, cdsData);
    cdsData.createDataSet();
    // Records start after the header line at index 0.
    for (qsizetype line = 1; line < lines.size(); ++line) appendRecord(cdsData, lines[line]);
}

void SetDataColumnWidths(DataSet& cdsFields, DataSet& cdsData) {
    const ControlsDisabled quietFields(cdsFields);
    const ControlsDisabled quietData(cdsData);
    Field& name = cdsFields.fieldByName(QStringLiteral("Name"));
    bool walkedData = false;
    for (cdsFields.first(); !cdsFields.eof(); cdsFields.next()) {
        const QString columnName = name.asString();
        cdsData.first();  // fails on a closed table as the walk would
        walkedData = true;
        Field& column = cdsData.fieldByName(columnName);
        int width = static_cast<int>(columnName.size());
        // The width starts at the column name's length and grows to the longest cell text. For
        // example, City with values Rome and Amsterdam gives 9.
        for (int row = 0; row < cdsData.recordCount(); ++row)
            width = std::max(width,
                             static_cast<int>(cdsData.cell(row, column.index()).toString().size()));
        column.setDisplayWidth(width);
    }
    if (walkedData) {  // leave the records past their end, where a walk over them stops
        cdsData.last();
        cdsData.next();
    }
}

void FillSampleValues(DataSet& cdsFields, DataSet& cdsData) {
    const ControlsDisabled quietFields(cdsFields);
    // Only cdsFields is guarded, since only its rows are edited. cdsData is just moved to its
    // first record so that each Sample takes that record's value.
    cdsData.first();
    Field& name = cdsFields.fieldByName(QStringLiteral("Name"));
    Field& sample = cdsFields.fieldByName(QStringLiteral("Sample"));
    for (cdsFields.first(); !cdsFields.eof(); cdsFields.next()) {
        cdsFields.edit();
        // Each column's name selects the data field of the same name, which defineDataFields
        // created from these same stored names.
        sample.setAsString(cdsData.fieldByName(name.asString()).asString());
        cdsFields.post();
    }
}

}  // namespace corvane
