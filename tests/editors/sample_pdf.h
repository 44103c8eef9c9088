#pragma once

#include <QRectF>
#include <QString>

namespace corvane::test {

// A US Letter page (8.5 x 11 inches) of a sample PDF carries one black square here, in inches.
inline const QRectF kSampleMark(1.0, 2.0, 1.0, 1.0);

// Writes a sample PDF of white Letter pages, each with the black square of kSampleMark.
void writeSamplePdf(const QString& path, int pageCount);

// Where the one-page PDF of writeAnnotatedPdf has its annotation, a black square, in inches.
inline const QRectF kAnnotationMark(1.0, 3.0, 1.0, 1.0);

// Writes a blank US Letter page whose only mark is a square annotation with its own
// appearance, so that it shows only where annotations are drawn.
void writeAnnotatedPdf(const QString& path);

// Writes a file that is not a PDF, whatever its name says.
void writeNonPdf(const QString& path);

}  // namespace corvane::test
