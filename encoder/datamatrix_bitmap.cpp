/*
 * Makes an image of a Data Matrix symbol for a text: MakeDatamatrixBitmap gives a fresh symbol
 * fixed settings (ASCII start, tilde processing, 7-pixel modules, margin 20, white back, black
 * bars) and paints it at the asked size, or returns an empty QImage when either side is not
 * positive.
 */
#include "Datamatrix.h"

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
    if (Width <= 0 || Height <= 0) return QImage();
    return symbol.paintBitmap(Width, Height);
}

QImage MakeDatamatrixBitmap(const QString& Text, TFormat Format, int Height, int Width) {
    TDatamatrix symbol;
    configureBitmapSymbol(symbol, Text, Format);
    return paintSymbolBitmap(symbol, Height, Width);
}

}  // namespace corvane
