/*
 * Draws the kSampleMark square on every Letter page, turning its inches into PDF points at 72 an
 * inch.
 */
#include "sample_pdf.h"

#include <QPainter>

#include "support/test_pdf.h"

namespace corvane::test {

void writeSamplePdf(const QString& path, int pageCount) {
    writeLetterPdf(path, pageCount, [](QPainter& painter, int, const QSizeF&) {
        painter.fillRect(QRectF(kSampleMark.topLeft() * 72, kSampleMark.size() * 72), Qt::black);
    });
}

}  // namespace corvane::test
