#include "merge_print.h"

#include "report_base.h"
#include "uPdfUtils.h"

namespace corvane {

std::vector<QImage> renderSourcePages(const QString& fileName) {
    std::vector<QImage> pages;
    const int count = GetPdfPageCount(fileName);
    for (int page = 1; page <= count; ++page) pages.push_back(RenderPdfPage(fileName, page));
    return pages;
}

void printMergeJob(BaseReport& report, const PrintTables& tables,
                   const std::vector<QImage>& pageImages, bool currentRecordOnly) {
    const int count = static_cast<int>(pageImages.size());
    printRecords(report, tables.data, currentRecordOnly, [&] {
        printPageRun(report, count, [&](int page) {
            report.PrintBitmapRect(0, 0, report.PageWidth(), report.PageHeight(),
                                   pageImages[page - 1]);
            printPlacementsOfPage(report, tables, page);
        });
    });
}

}  // namespace corvane
