/*
 * Builds the tables that print tests hand to a print job, and helpers that check the rendered
 * pages. The constructor declares the bar and text placement tables with a shared set of leading
 * fields. addBar and addText each append one placement. setRecords rebuilds the data table from
 * scratch on every call. writeSourcePdf colours each page's lower half with sourcePageColour, so
 * colourDistance, darkShare and squareInPixels can compare rendered pixels with known colours and
 * placements.
 */
#include "print_test_tables.h"

#include <QColor>
#include <QPainter>
#include <cstdlib>

#include "support/test_pdf.h"

namespace corvane::test {
namespace {

// The fields both placement tables share, followed by their own.
void declarePlacements(DataSet& table, const std::vector<FieldDef>& ownFields) {
    std::vector<FieldDef> fields = {{"Name", FieldKind::Text, 50}, {"Page", FieldKind::Integer},
                                    {"Left", FieldKind::Float},    {"Top", FieldKind::Float},
                                    {"Right", FieldKind::Float},   {"Bottom", FieldKind::Float},
                                    {"Width", FieldKind::Float}};
    // Each table's own fields follow the seven shared ones, so the shared fields keep the same
    // positions in both tables.
    fields.insert(fields.end(), ownFields.begin(), ownFields.end());
    for (const FieldDef& field : fields) table.addFieldDef(field);
    // The table is created only once every field definition has been added.
    table.createDataSet();
}

}  // namespace

PrintTestTables::PrintTestTables() {
    declarePlacements(bars, {{"BarFormat", FieldKind::Text, 10}});
    declarePlacements(texts, {{"Font", FieldKind::Text, 50},
                              {"FontSize", FieldKind::Float},
                              {"Bold", FieldKind::Boolean}});
}

void addBar(DataSet& bars, const QString& column, int page, double left, double top, double width,
            const QString& barFormat) {
    bars.append();
    bars.fieldByName("Name").setAsString(column);
    bars.fieldByName("Page").setAsInteger(page);
    bars.fieldByName("Left").setAsFloat(left);
    bars.fieldByName("Top").setAsFloat(top);
    bars.fieldByName("Right").setAsFloat(left + width);
    // A bar placement is a square, so its bottom edge sits one width below its top, just as its
    // right edge sits one width past its left.
    bars.fieldByName("Bottom").setAsFloat(top + width);
    bars.fieldByName("Width").setAsFloat(width);
    bars.fieldByName("BarFormat").setAsString(barFormat);
    bars.post();
}

void addText(DataSet& texts, const QString& column, int page, double left, double top,
             const QString& font, double size, bool bold) {
    texts.append();
    texts.fieldByName("Name").setAsString(column);
    texts.fieldByName("Page").setAsInteger(page);
    texts.fieldByName("Left").setAsFloat(left);
    texts.fieldByName("Top").setAsFloat(top);
    // A text placement is given a fixed width of 2, so its right edge is always two past its left.
    texts.fieldByName("Right").setAsFloat(left + 2);
    texts.fieldByName("Width").setAsFloat(2);
    texts.fieldByName("Font").setAsString(font);
    texts.fieldByName("FontSize").setAsFloat(size);
    texts.fieldByName("Bold").setAsBoolean(bold);
    texts.post();
}

void PrintTestTables::setRecords(const QStringList& columns,
                                 const std::vector<QStringList>& records) {
    // The data set is closed before its fields are dropped, so a second call replaces both the
    // columns and the records left by the first.
    if (data.active()) data.close();
    data.removeFields();
    data.clearFieldDefs();
    for (const QString& column : columns) data.addFieldDef({column, FieldKind::Text, 100});
    data.createDataSet();
    for (const QStringList& record : records) {
        data.append();
        // QStringList::value returns an empty string past the end, so a short record leaves its
        // trailing columns empty. Values beyond the column count are ignored.
        for (int i = 0; i < columns.size(); ++i) data.field(i).setAsString(record.value(i));
        data.post();
    }
    data.first();
}

QRectF squareInPixels(double left, double top, double width, double dotsPerInch) {
    return QRectF(left * dotsPerInch, top * dotsPerInch, width * dotsPerInch, width * dotsPerInch);
}

QColor sourcePageColour(int page) {
    static const QColor colours[] = {QColor(250, 200, 200), QColor(200, 250, 200),
                                     QColor(200, 200, 250)};
    // For pages numbered from 1, the colours cycle every three pages: page 1 and page 4 both get
    // the first colour.
    return colours[(page - 1) % 3];
}

void writeSourcePdf(const QString& path, int pages) {
    writeLetterPdf(path, pages, [](QPainter& painter, int page, const QSizeF&) {
        // The units here are points: a Letter page is 612 by 792, so the fill starts at 396 and
        // covers the lower 396.
        painter.fillRect(QRectF(0, 5.5 * 72, 8.5 * 72, 5.5 * 72), sourcePageColour(page));
        painter.setFont(QFont(QStringLiteral("Liberation Serif"), 24));
        painter.drawText(QPointF(72, 72), QStringLiteral("Source page %1").arg(page));
    });
}

int colourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

double darkShare(const QImage& image, const QRect& rect) {
    const QRect inside = rect.intersected(image.rect());
    // An empty intersection returns 0 rather than dividing by zero.
    if (inside.isEmpty()) return 0;
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    // For example, 50 dark pixels in a 10 by 10 rectangle give 0.5.
    return double(dark) / (inside.width() * inside.height());
}

}  // namespace corvane::test
