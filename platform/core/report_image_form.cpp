#include "report_image_form.h"

#include <sys/mman.h>
#include <unistd.h>
#include <QFile>
#include <cstring>
#include <optional>

#include "black_and_white_pixels.h"
#include "report_stream_file.h"

namespace corvane {
namespace {

qint64 memoryPageSize() {
    static const qint64 size = sysconf(_SC_PAGESIZE);
    return size;
}

// The colours of a stored 1-bit picture, in the order that the PDF writer keeps as a 1-bit
// image of its own instead of widening it to colour.
const QList<QRgb>& blackAndWhite() {
    static const QList<QRgb> table{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return table;
}

// A picture of opaque black and white pixels alone as 1 bit a pixel; none for any other.
std::optional<QImage> asBlackAndWhiteBitmap(const QImage& image) {
    const BlackAndWhitePixels pixels(image);
    QImage bitmap(pixels.size(), QImage::Format_Mono);
    if (bitmap.isNull()) return std::nullopt;
    bitmap.setColorTable(blackAndWhite());
    for (int y = 0; y < pixels.size().height(); ++y) {
        const QRgb* line = pixels.line(y);
        uchar* bits = bitmap.scanLine(y);
        std::memset(bits, 0, std::size_t(bitmap.bytesPerLine()));
        for (int x = 0; x < pixels.size().width(); ++x) {
            if (pixels.isWhite(line[x]))
                bits[x >> 3] = uchar(bits[x >> 3] | (0x80 >> (x & 7)));
            else if (!pixels.isBlack(line[x]))
                return std::nullopt;
        }
    }
    return bitmap;
}

// The picture as the file keeps it: black and white as 1 bit a pixel, a scanned page 32 times
// smaller than in colour; any other picture with a colour table as 32-bit colour.
QImage storedPicture(const QImage& image) {
    if (auto bitmap = asBlackAndWhiteBitmap(image)) return *std::move(bitmap);
    if (image.colorTable().isEmpty()) return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

// A stored 1-bit picture gets its colours back.
QImage withStoredColours(QImage image) {
    if (image.format() == QImage::Format_Mono) image.setColorTable(blackAndWhite());
    return image;
}

}  // namespace

ReportImageForm writeReportImage(QFile& file, qint64 end, const QImage& image) {
    const QImage picture = storedPicture(image);
    const qint64 page = memoryPageSize();
    ReportImageForm form;
    form.offset = (end + page - 1) / page * page;
    form.size = picture.sizeInBytes();
    form.width = picture.width();
    form.height = picture.height();
    form.bytesPerLine = picture.bytesPerLine();
    form.format = picture.format();
    const QByteArray gap(form.offset - end, '\0');
    writeReportBytes(file, end, gap.constData(), gap.size());
    writeReportBytes(file, form.offset, reinterpret_cast<const char*>(picture.constBits()),
                     form.size);
    return form;
}

QImage mapReportImage(QFile& file, const ReportImageForm& form) {
    // Writable bits, so that giving a 1-bit picture its colours changes the image object in
    // place instead of copying the pixels; nothing ever draws into it.
    uchar* bits = file.map(form.offset, form.size);
    if (!bits) return {};
    return withStoredColours(QImage(bits, form.width, form.height, form.bytesPerLine, form.format));
}

QImage readReportImage(QFile& file, const ReportImageForm& form) {
    QImage image(form.width, form.height, form.format);
    if (image.isNull() || image.bytesPerLine() != form.bytesPerLine || !file.seek(form.offset) ||
        file.read(reinterpret_cast<char*>(image.bits()), form.size) != form.size)
        return {};
    return withStoredColours(std::move(image));
}

void releaseMappedImage(const QImage& image) {
    const auto start = reinterpret_cast<quintptr>(image.constBits());
    const quintptr page = quintptr(memoryPageSize());
    const quintptr first = start / page * page;
    madvise(reinterpret_cast<void*>(first), std::size_t(start + image.sizeInBytes() - first),
            MADV_DONTNEED);
}

}  // namespace corvane
