#pragma once

// Header-only, so that the benchmarks write the same files as the tests.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

namespace corvane::test {

// Writes a PDF of these objects, numbered from 1, the first being the catalog.
inline void writePdfObjects(const QString& path, const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(pdf);
}

// The image's rows as a PDF grey image's samples: one bit a pixel (white 1) for a 1-bit image,
// a byte a pixel otherwise. Each row starts on a byte.
inline QByteArray greySamples(const QImage& image, int bitsPerSample) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const qsizetype rowBytes = bitsPerSample == 1 ? (grey.width() + 7) / 8 : grey.width();
    QByteArray samples(rowBytes * grey.height(), '\0');
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        char* row = samples.data() + y * rowBytes;
        for (int x = 0; x < grey.width(); ++x) {
            if (bitsPerSample == 8)
                row[x] = char(line[x]);
            else if (line[x] >= 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return samples;
}

// Writes a PDF of `pages` pages of `points` whose only content is the image over the whole page,
// as a scanner does: a 1-bit image (QImage::Format_Mono or MonoLSB) as one bit a pixel, any
// other as 8-bit grey, deflated. A hidden text, when given, lies over it as text recognition
// lays the words it reads: invisible, for searching and copying.
inline void writeImagePagePdf(const QString& path, const QImage& image, QSizeF points,
                              int pages = 1, const QByteArray& hiddenText = {}) {
    const bool oneBit = image.depth() == 1;
    const QByteArray deflated = qCompress(greySamples(image, oneBit ? 1 : 8), 9).mid(4);
    const QByteArray w = QByteArray::number(points.width());
    const QByteArray h = QByteArray::number(points.height());
    QByteArray content = "q " + w + " 0 0 " + h + " 0 0 cm /Im0 Do Q\n";
    if (!hiddenText.isEmpty()) content += "BT 3 Tr /F1 12 Tf 72 72 Td (" + hiddenText + ") Tj ET\n";
    // The catalog, the page tree, the content, the image, then the pages.
    QByteArray kids;
    for (int page = 0; page < pages; ++page) kids += QByteArray::number(5 + page) + " 0 R ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
        "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) +
            " /Height " + QByteArray::number(image.height()) +
            " /ColorSpace /DeviceGray /BitsPerComponent " + (oneBit ? "1" : "8") +
            " /Filter /FlateDecode /Length " + QByteArray::number(deflated.size()) +
            " >>\nstream\n" + deflated + "\nendstream",
    };
    for (int page = 0; page < pages; ++page) {
        objects.append(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
            "] /Resources << /XObject << /Im0 4 0 R >> /Font << /F1 << /Type /Font /Subtype "
            "/Type1 /BaseFont /Helvetica >> >> >> /Contents 3 0 R >>");
    }
    writePdfObjects(path, objects);
}

}  // namespace corvane::test
