#pragma once

#include <QImage>

namespace corvane {

// The form in which a report keeps an image: a picture of pure black and white pixels becomes
// the 1-bit image it is (QImage::Format_Mono); any other image is kept as it is.
QImage compactReportImage(const QImage& image);

// Raw bits of an image, for the report's temporary file.
QByteArray serializeReportImage(const QImage& image);
QImage deserializeReportImage(const QByteArray& bytes);

}  // namespace corvane
