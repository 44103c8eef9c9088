#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "print_placements.h"

namespace corvane {

// Every page of the source PDF at 200 DPI, in page order; one blank page for a file that
// cannot be read.
std::vector<QImage> renderSourcePages(const QString& fileName);

// The merge print's pages: for every record from the current one (or the current one alone),
// one page per source page image, the image filling the paper under the placements of its
// page number. Each image object is drawn as it is, so the report stores it once per job.
void printMergeJob(BaseReport& report, const PrintTables& tables,
                   const std::vector<QImage>& pageImages, bool currentRecordOnly);

}  // namespace corvane
