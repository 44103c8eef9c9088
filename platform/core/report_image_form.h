#pragma once

#include <QImage>

namespace corvane {

// Raw bits of an image, for the report's temporary file.
QByteArray serializeReportImage(const QImage& image);
QImage deserializeReportImage(const QByteArray& bytes);

}  // namespace corvane
