#include "test_pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace corvane::test {

void writeTestPdf(const QString& path, const std::vector<QPageSize>& pages,
                  const PageDrawer& drawPage) {
    if (pages.empty()) return;
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pages.front());
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pages[i]);
            writer.newPage();
        }
        drawPage(painter, int(i) + 1, pages[i].size(QPageSize::Point));
    }
}

void writeLetterPdf(const QString& path, int pageCount, const PageDrawer& drawPage) {
    writeTestPdf(path, std::vector<QPageSize>(std::max(pageCount, 0), QPageSize(QPageSize::Letter)),
                 drawPage);
}

}  // namespace corvane::test
