#include "barcode_decoder.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#define ZX_USE_UTF8  // bytes() is all we read; keeps the transition notice quiet
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>

namespace corvane::test {

std::optional<std::string> decodeDataMatrix(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> decodeDataMatrixIn(const QImage& page, const QRectF& squareInPixels) {
    if (page.isNull() || squareInPixels.isEmpty()) return std::nullopt;
    // A quiet zone of about a tenth of the side, never less than a few pixels.
    const double margin = std::max(8.0, squareInPixels.width() / 10.0);
    const QRectF withMargin = squareInPixels.adjusted(-margin, -margin, margin, margin);
    const QRect target = withMargin.toAlignedRect();
    QImage crop(target.size(), QImage::Format_RGB32);
    crop.fill(Qt::white);
    {
        QPainter painter(&crop);
        const QRectF inside = squareInPixels.translated(-target.topLeft());
        painter.setClipRect(inside);
        painter.drawImage(QPointF(-target.left(), -target.top()), page);
    }
    return decodeDataMatrix(crop);
}

}  // namespace corvane::test
