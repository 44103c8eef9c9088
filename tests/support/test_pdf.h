#pragma once

#include <QPageSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace corvane::test {

// Paints page `page` (from 1) of a test PDF; the painter's unit is the point, the page's
// size in points is `points`.
using PageDrawer = std::function<void(QPainter& painter, int page, const QSizeF& points)>;

// Writes a PDF without margins, one page of each size, each painted by drawPage.
void writeTestPdf(const QString& path, const std::vector<QPageSize>& pages,
                  const PageDrawer& drawPage);

// The same with `pageCount` US Letter pages.
void writeLetterPdf(const QString& path, int pageCount, const PageDrawer& drawPage);

}  // namespace corvane::test
