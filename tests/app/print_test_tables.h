#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "data_set.h"
#include "print_placements.h"

namespace corvane::test {

// The three tables a print walks, declared as the main window declares them.
class PrintTestTables {
public:
    PrintTestTables();

    // Defines the data table's columns and appends the records; leaves it on its first record.
    void setRecords(const QStringList& columns, const std::vector<QStringList>& records);

    PrintTables tables() { return {bars, texts, data}; }

    DataSet bars{QStringLiteral("cdsBars")};
    DataSet texts{QStringLiteral("cdsTexts")};
    DataSet data{QStringLiteral("cdsData")};
};

// Appends a placement to a placement table of the main window's kind.
void addBar(DataSet& bars, const QString& column, int page, double left, double top, double width,
            const QString& barFormat);
void addText(DataSet& texts, const QString& column, int page, double left, double top,
             const QString& font, double size, bool bold);

// A placement's square on a page rendered at `dotsPerInch`.
QRectF squareInPixels(double left, double top, double width, double dotsPerInch);

// The colour that fills the lower half of page `page` (from 1) of a source PDF made by
// writeSourcePdf.
QColor sourcePageColour(int page);

// Writes a Letter-size PDF of `pages` pages: each page has a heading and its lower half
// (from 5.5 inches down) filled with sourcePageColour(page).
void writeSourcePdf(const QString& path, int pages);

// The sum of the red, green and blue differences of two colours.
int colourDistance(const QColor& a, const QColor& b);

// The share of dark pixels (luminance below 128) in a rectangle of an image.
double darkShare(const QImage& image, const QRect& rect);

}  // namespace corvane::test
