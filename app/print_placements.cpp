/*
 * Walks the data records and placement tables for the print jobs. printRecords loops over the
 * records, printPageRun loops over the pages within a record, and printPlacementsOfPage scans both
 * placement tables in full for each page. NewPage is called only between pages and between
 * records, so no blank page follows the last.
 */
#include "print_placements.h"

#include "barcode_on_page.h"
#include "data_set.h"
#include "report_base.h"

namespace corvane {
namespace {

// Calls print() on every row of `placements` whose page number is `page`.
template <typename Print>
void forPlacementsOfPage(DataSet& placements, int page, Print print) {
    // Every page rescans the table from its first row, which moves the table's cursor.
    for (placements.first(); !placements.eof(); placements.next()) {
        if (placements.fieldByName(QStringLiteral("Page")).asInteger() == page) print();
    }
}

}  // namespace

void printTextPlacement(BaseReport& report, DataSet& texts, DataSet& data) {
    report.SetFont(texts.fieldByName(QStringLiteral("Font")).asString(),
                   texts.fieldByName(QStringLiteral("FontSize")).asFloat());
    report.SetBold(texts.fieldByName(QStringLiteral("Bold")).asBoolean());
    report.GotoXY(texts.fieldByName(QStringLiteral("Left")).asFloat(),
                  texts.fieldByName(QStringLiteral("Top")).asFloat());
    const QString column = texts.fieldByName(QStringLiteral("Name")).asString();
    // The placement's Name is the data column whose value gets printed.
    report.Print(data.fieldByName(column).asString());
}

void printPlacementsOfPage(BaseReport& report, const PrintTables& tables, int page) {
    forPlacementsOfPage(tables.bars, page, [&] { PrintBarcode(report, tables.bars, tables.data); });
    forPlacementsOfPage(tables.texts, page,
                        [&] { printTextPlacement(report, tables.texts, tables.data); });
}

void printPageRun(BaseReport& report, int count, const std::function<void(int page)>& printPage) {
    for (int page = 1; page <= count; ++page) {
        printPage(page);
        // A count of 3 prints pages 1, 2 and 3 and calls NewPage twice.
        if (page < count) report.NewPage();
    }
}

void printRecords(BaseReport& report, DataSet& data, bool currentRecordOnly,
                  const std::function<void()>& printRecord) {
    if (currentRecordOnly) {
        // A table at its end still stands on its last record, the one its grid shows.
        if (data.currentRow() >= 0) printRecord();
        return;
    }
    // Starts at the current record; the caller rewinds with first() for a full print.
    while (!data.eof()) {
        printRecord();
        data.next();
        // eof is checked after next(), so no new page follows the last record.
        if (!data.eof()) report.NewPage();
    }
}

}  // namespace corvane
