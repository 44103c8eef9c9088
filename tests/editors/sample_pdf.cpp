#include "sample_pdf.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace corvane::test {

void writeSamplePdf(const QString& path, int pageCount) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) writer.newPage();
        const QRectF mark(kSampleMark.topLeft() * 72, kSampleMark.size() * 72);
        painter.fillRect(mark, Qt::black);
    }
}

void writeNonPdf(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("this is plain text, not a PDF\n");
}

}  // namespace corvane::test
