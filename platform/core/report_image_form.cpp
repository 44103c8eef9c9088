#include "report_image_form.h"

#include <sys/mman.h>
#include <unistd.h>
#include <QFile>

#include "report_stream_file.h"

namespace corvane {
namespace {

qint64 memoryPageSize() {
    static const qint64 size = sysconf(_SC_PAGESIZE);
    return size;
}

QImage withoutColourTable(const QImage& image) {
    if (image.colorTable().isEmpty()) return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

}  // namespace

ReportImageForm writeReportImage(QFile& file, qint64 end, const QImage& image) {
    const QImage picture = withoutColourTable(image);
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
    const uchar* bits = file.map(form.offset, form.size);
    if (!bits) return {};
    return QImage(bits, form.width, form.height, form.bytesPerLine, form.format);
}

QImage readReportImage(QFile& file, const ReportImageForm& form) {
    QImage image(form.width, form.height, form.format);
    if (image.isNull() || image.bytesPerLine() != form.bytesPerLine || !file.seek(form.offset) ||
        file.read(reinterpret_cast<char*>(image.bits()), form.size) != form.size)
        return {};
    return image;
}

void releaseMappedImage(const QImage& image) {
    const auto start = reinterpret_cast<quintptr>(image.constBits());
    const quintptr page = quintptr(memoryPageSize());
    const quintptr first = start / page * page;
    madvise(reinterpret_cast<void*>(first), std::size_t(start + image.sizeInBytes() - first),
            MADV_DONTNEED);
}

}  // namespace corvane
