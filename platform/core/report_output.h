#pragma once

#include <QString>
#include <climits>
#include <functional>

#include "report_display_list.h"

class QPagedPaintDevice;

namespace corvane {

// Pages to output, 1-based and inclusive; a range past the end is cut to the pages there are.
struct ReportPageRange {
    int first = 1;
    int last = INT_MAX;

    ReportPageRange clippedTo(int pageCount) const;
    bool empty() const { return first > last; }
};

// Told the 1-based number of each page before it is painted; returns false to stop.
using ReportOutputProgress = std::function<bool(int page)>;

// Paints the pages of the range on a paged device whose page size and resolution are already
// set, one device page per report page. Returns false when the range holds no page, the painter
// could not start or the progress callback stopped the output.
bool paintReport(const ReportDisplayList& pages, QPagedPaintDevice& device,
                 ReportPageRange range = {}, const ReportOutputProgress& progress = {});

// Writes the pages of the range to a PDF file at the given resolution; an existing file is
// replaced only once the new one is complete. Raises PlatformError when the range holds no page
// or the file cannot be written.
void writeReportPdf(const ReportDisplayList& pages, const QString& fileName,
                    ReportPageRange range = {}, int dotsPerInch = 1200, const QString& title = {});

// The file name with ".pdf" added when it has no extension.
QString withPdfSuffix(const QString& fileName);

// Renders one page (0-based) into an image at the given resolution, white behind the page.
QImage renderReportPage(const ReportDisplayList& pages, int index, double dotsPerInch);

}  // namespace corvane
