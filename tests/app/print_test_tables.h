#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "data_set.h"
#include "print_placements.h"

namespace corvane::test {

// The three tables a print walks, declared as the main window declares them, with helpers
// that add placements and records.
class PrintTestTables {
public:
    PrintTestTables();

    void addBar(const QString& column, int page, double left, double top, double width,
                const QString& barFormat);
    void addText(const QString& column, int page, double left, double top, const QString& font,
                 double size, bool bold);
    // Defines the data table's columns and appends the records; leaves it on its first record.
    void setRecords(const QStringList& columns, const std::vector<QStringList>& records);

    PrintTables tables() { return {bars, texts, data}; }

    DataSet bars{QStringLiteral("cdsBars")};
    DataSet texts{QStringLiteral("cdsTexts")};
    DataSet data{QStringLiteral("cdsData")};
};

// A placement's square on a page rendered at `dotsPerInch`.
QRectF squareInPixels(double left, double top, double width, double dotsPerInch);

// The share of dark pixels (luminance below 128) in a rectangle of an image.
double darkShare(const QImage& image, const QRect& rect);

}  // namespace corvane::test
