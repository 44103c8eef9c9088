#pragma once

#include <QImage>

class QFile;

namespace corvane {

// Where a picture's bits lie in the report's temporary image file, and their shape.
struct ReportImageForm {
    qint64 offset = 0;
    qint64 size = 0;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
};

// Appends the picture's bits to the file at `end`, starting at a memory page boundary so that
// they can be mapped: a picture of opaque black and white pixels alone as 1 bit a pixel (black,
// white), any other with a colour table as 32-bit colour. Raises PlatformError when the file
// cannot be written.
ReportImageForm writeReportImage(QFile& file, qint64 end, const QImage& image);

// The picture over its mapped bits: it takes no memory of its own, and stays the same image
// object for as long as it is kept. Null when the bits cannot be mapped.
QImage mapReportImage(QFile& file, const ReportImageForm& form);

// A copy of the picture read from the file; null when it cannot be read.
QImage readReportImage(QFile& file, const ReportImageForm& form);

// Lets the system drop the pages of a mapped picture from memory until it is drawn again.
void releaseMappedImage(const QImage& image);

}  // namespace corvane
