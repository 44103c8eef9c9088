#pragma once

#include <functional>

namespace corvane {

class BaseReport;
class DataSet;

// The job tables a print walks: the barcode and text placements and the data records.
struct PrintTables {
    DataSet& bars;
    DataSet& texts;
    DataSet& data;
};

// Prints the text placement on the current row of `texts`: the current record's value of its
// column, whole, from (Left, Top) in its font, size and weight.
void printTextPlacement(BaseReport& report, DataSet& texts, DataSet& data);

// Draws every placement whose page number is `page` for the current record: the barcodes in
// table order, then the texts over them. Leaves both placement tables on their last rows.
void printPlacementsOfPage(BaseReport& report, const PrintTables& tables, int page);

// Prints `count` pages through printPage(1..count), a new page between each two.
void printPageRun(BaseReport& report, int count, const std::function<void(int page)>& printPage);

// Prints printRecord() for every record from the current one to the last, a new page between
// two records; a table at its end prints nothing. For the current record alone, a table at its
// end prints its last record, and only a table without records prints nothing.
void printRecords(BaseReport& report, DataSet& data, bool currentRecordOnly,
                  const std::function<void()>& printRecord);

}  // namespace corvane
