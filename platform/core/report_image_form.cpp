#include "report_image_form.h"

#include <QDataStream>
#include <QIODevice>

namespace corvane {

QByteArray serializeReportImage(const QImage& image) {
    QByteArray bytes;
    bytes.reserve(image.sizeInBytes() + 64 + image.colorCount() * 4);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(image.width()) << qint32(image.height()) << qint32(image.format())
        << image.colorTable();
    // As a byte array is written, without copying the bits into one first.
    out.writeBytes(reinterpret_cast<const char*>(image.constBits()), uint(image.sizeInBytes()));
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
