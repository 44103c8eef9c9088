#include "sample_pdf.h"

#include <QFile>
#include <QPainter>

#include "support/test_pdf.h"

namespace corvane::test {

void writeSamplePdf(const QString& path, int pageCount) {
    writeLetterPdf(path, pageCount, [](QPainter& painter, int, const QSizeF&) {
        painter.fillRect(QRectF(kSampleMark.topLeft() * 72, kSampleMark.size() * 72), Qt::black);
    });
}

void writeNonPdf(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("this is plain text, not a PDF\n");
}

}  // namespace corvane::test
