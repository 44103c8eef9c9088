/*
 * Prints every record as a run of pagesPerRecord pages, each carrying the placements of its page
 * number.
 */
#include "plain_print.h"

namespace corvane {

void printPlainJob(BaseReport& report, const PrintTables& tables, int pagesPerRecord,
                   bool currentRecordOnly) {
    printRecords(report, tables.data, currentRecordOnly, [&] {
        printPageRun(report, pagesPerRecord,
                     [&](int page) { printPlacementsOfPage(report, tables, page); });
    });
}

}  // namespace corvane
