#pragma once

#include <QImage>
#include <functional>

#include "print_placements.h"

namespace corvane {

// Source page `page` (from 1) as an image.
using SourcePageRenderer = std::function<QImage(int page)>;

// The merge print's pages: for every record from the current one (or the current one alone),
// one page per source page, its image filling the paper under the placements of its page
// number. Each source page is rendered once, when first drawn, and handed to the report, which
// keeps it; later records draw the report's copy, so only one page image is held at a time.
void printMergeJob(BaseReport& report, const PrintTables& tables, int sourcePageCount,
                   const SourcePageRenderer& renderPage, bool currentRecordOnly);

// The merge print over the pages of a PDF file, rendered at 200 DPI.
void printMergeJob(BaseReport& report, const PrintTables& tables, const QString& sourceFile,
                   bool currentRecordOnly);

}  // namespace corvane
