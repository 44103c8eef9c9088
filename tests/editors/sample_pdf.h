#pragma once

#include <QRectF>
#include <QString>

namespace corvane::test {

// A US Letter page (8.5 x 11 inches) of a sample PDF carries one black square here, in inches.
inline const QRectF kSampleMark(1.0, 2.0, 1.0, 1.0);

// Writes a sample PDF of white Letter pages, each with the black square of kSampleMark.
void writeSamplePdf(const QString& path, int pageCount);

}  // namespace corvane::test
