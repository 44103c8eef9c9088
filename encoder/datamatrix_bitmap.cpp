#include <QPainter>

#include "Datamatrix.h"
#include "white_bitmap.h"

namespace corvane {

void configureBitmapSymbol(TDatamatrix& symbol, const QString& Text, TFormat Format) {
    symbol.setEncoding(E_ASCII);
    symbol.setCode(Text);
    symbol.setProcessTilde(true);
    symbol.setPreferredFormat(Format);
    symbol.setPixelsDot(7);
    symbol.setMargin(20);
    symbol.setRebuild(true);
    symbol.setBackColor(0xFFFFFF);
    symbol.setBarColor(0);
}

QImage paintSymbolBitmap(TDatamatrix& symbol, int Height, int Width) {
    QImage bitmap = whiteBitmap(Width, Height);
    if (bitmap.isNull()) return bitmap;
    QPainter canvas(&bitmap);
    symbol.paintBarcode(&canvas);
    canvas.end();
    return bitmap;
}

QImage MakeDatamatrixBitmap(const QString& Text, TFormat Format, int Height, int Width) {
    TDatamatrix symbol;
    configureBitmapSymbol(symbol, Text, Format);
    return paintSymbolBitmap(symbol, Height, Width);
}

}  // namespace corvane
