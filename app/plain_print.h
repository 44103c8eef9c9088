#pragma once

#include "print_placements.h"

namespace corvane {

// The plain print's pages: for every record from the current one (or the current one alone),
// `pagesPerRecord` pages, each with the placements of its page number. A count below 1 prints
// no placement; the job then holds the one page the report starts with per record.
void printPlainJob(BaseReport& report, const PrintTables& tables, int pagesPerRecord,
                   bool currentRecordOnly);

}  // namespace corvane
