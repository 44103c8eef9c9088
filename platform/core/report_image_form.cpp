#include "report_image_form.h"

#include <QDataStream>
#include <QIODevice>

namespace corvane {
namespace {

bool isBlackAndWhite(const QImage& image) {
    const QImage pixels =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    const QRgb opaque = image.hasAlphaChannel() ? 0u : 0xff000000u;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x] | opaque;
            if (pixel != 0xff000000u && pixel != 0xffffffffu) return false;
        }
    }
    return true;
}

}  // namespace

QImage compactReportImage(const QImage& image) {
    if (image.format() == QImage::Format_Mono) return image;
    if (image.format() == QImage::Format_MonoLSB || isBlackAndWhite(image))
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return image;
}

QByteArray serializeReportImage(const QImage& image) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(image.width()) << qint32(image.height()) << qint32(image.format())
        << image.colorTable();
    const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    out << bits;
    return bytes;
}

QImage deserializeReportImage(const QByteArray& bytes) {
    QDataStream in(bytes);
    qint32 width = 0, height = 0, format = 0;
    QList<QRgb> colors;
    QByteArray bits;
    in >> width >> height >> format >> colors >> bits;
    QImage image(width, height, QImage::Format(format));
    if (in.status() != QDataStream::Ok || image.sizeInBytes() != bits.size()) return {};
    std::copy(bits.cbegin(), bits.cend(), reinterpret_cast<char*>(image.bits()));
    image.setColorTable(colors);
    return image;
}

}  // namespace corvane
