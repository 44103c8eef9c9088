#include "barcode_on_page.h"

#include <algorithm>

#include "Datamatrix.h"
#include "bar_format.h"
#include "data_set.h"
#include "report_base.h"

namespace corvane {
namespace {

struct Square {
    double left, top, right, bottom;
};

Square squareOf(DataSet& bars) {
    return {bars.fieldByName(QStringLiteral("Left")).asFloat(),
            bars.fieldByName(QStringLiteral("Top")).asFloat(),
            bars.fieldByName(QStringLiteral("Right")).asFloat(),
            bars.fieldByName(QStringLiteral("Bottom")).asFloat()};
}

// The symbol as MakeDatamatrixBitmap paints it, at 7 pixels a module, but in a bitmap sized to
// the symbol the encoder actually built: a value that outgrows the named size gets a larger
// symbol, which must not be cut off. The one build both sizes the bitmap and is painted.
QImage barcodeImage(const QString& value, const BarFormat& barFormat) {
    TDatamatrix symbol;
    configureBitmapSymbol(symbol, value, barFormat.format);
    symbol.paintBarcode(nullptr);  // builds without painting
    const int modules = std::max(symbol.symbolCols(), symbol.symbolRows());
    const int side = barcodeBitmapSide(modules > 0 ? modules : barFormat.modules);
    return paintSymbolBitmap(symbol, side, side);
}

}  // namespace

void PrintBarcode(BaseReport& report, DataSet& bars, DataSet& data) {
    const BarFormat barFormat =
        barFormatFor(bars.fieldByName(QStringLiteral("BarFormat")).asString());
    const QString column = bars.fieldByName(QStringLiteral("Name")).asString();
    const QString value = data.fieldByName(column).asString().left(barFormat.cap);
    const Square square = squareOf(bars);
    if (value.isEmpty()) {
        report.Rectangle(square.left, square.top, square.right, square.bottom);
        return;
    }
    report.PrintBitmapRect(square.left, square.top, square.right, square.bottom,
                           barcodeImage(value, barFormat), ReportImageKind::Symbol);
    report.SetPen(clSilver, ReportPenStyle::psSolid, -1, ReportPenMode::pmCopy);
    report.Rectangle(square.left, square.top, square.right, square.bottom);
    report.SetPen(clBlack, ReportPenStyle::psSolid, -1, ReportPenMode::pmCopy);
}

}  // namespace corvane
