/*
 * Prints each data record as one page per source page. Each page draws that page's image across
 * the paper and then the placements of that page number. drawn keeps the report's reference to
 * each page once it has been printed. The first record therefore renders each page, and later
 * records reprint the reference instead of rendering again.
 */
#include "merge_print.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "report_base.h"
#include "uPdfUtils.h"

namespace corvane {

void printMergeJob(BaseReport& report, const PrintTables& tables, int sourcePageCount,
                   const SourcePageRenderer& renderPage, bool currentRecordOnly) {
    // std::max turns a negative count into an empty cache, and printPageRun then prints no page
    // for a count of 0 or less.
    std::vector<std::optional<ReportImageRef>> drawn(std::max(0, sourcePageCount));
    printRecords(report, tables.data, currentRecordOnly, [&] {
        printPageRun(report, sourcePageCount, [&](int page) {
            // Pages run from 1 to sourcePageCount, so page - 1 indexes 0 to count - 1 within
            // drawn.
            std::optional<ReportImageRef>& background = drawn[page - 1];
            if (background)
                report.PrintBitmapRectAgain(0, 0, report.PageWidth(), report.PageHeight(),
                                            *background);
            else
                background = report.PrintBitmapRect(0, 0, report.PageWidth(), report.PageHeight(),
                                                    renderPage(page));
            // The placements come after the background, so they print over it.
            printPlacementsOfPage(report, tables, page);
        });
    });
}

void printMergeJob(BaseReport& report, const PrintTables& tables, const QString& sourceFile,
                   bool currentRecordOnly) {
    // The count and each page's image come from the PDF file, which is opened again for every page
    // rendered.
    printMergeJob(
        report, tables, GetPdfPageCount(sourceFile),
        [&](int page) { return RenderPdfPage(sourceFile, page); }, currentRecordOnly);
}

}  // namespace corvane
