#include "barcode_decoder.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#define ZX_USE_UTF8  // bytes() is all we read; keeps the transition notice quiet
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>

namespace corvane::test {

namespace {

std::optional<std::string> read(const QImage& gray, bool pure) {
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setIsPure(pure);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The smallest rectangle holding every dark pixel; empty when there is none.
QRect darkBounds(const QImage& gray) {
    int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The dark part of the image on white with a quiet zone around it.
QImage darkPartWithQuietZone(const QImage& gray, const QRect& bounds) {
    const int quiet = std::max(10, std::max(bounds.width(), bounds.height()) / 8);
    QImage framed(bounds.width() + 2 * quiet, bounds.height() + 2 * quiet,
                  QImage::Format_Grayscale8);
    framed.fill(255);
    QPainter painter(&framed);
    painter.drawImage(QPoint(quiet, quiet), gray, bounds);
    painter.end();
    return framed;
}

}  // namespace

// zxing-cpp 1.4's detector misses small symbols away from the image's centre, so a failed read
// of the whole image is retried as a pure symbol and then on the dark part alone.
std::optional<std::string> decodeDataMatrix(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (auto text = read(gray, false)) return text;
    if (auto text = read(gray, true)) return text;
    const QRect bounds = darkBounds(gray);
    if (bounds.isEmpty()) return std::nullopt;
    const QImage framed = darkPartWithQuietZone(gray, bounds);
    if (auto text = read(framed, false)) return text;
    return read(framed, true);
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
