#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvane::test {

// What an outside program (pdftotext, pdffonts, pdfimages) writes to its standard output.
QString toolOutput(const QString& program, const QStringList& arguments);

// A word that pdftotext finds on a page, its box in points from the page's top-left corner.
struct PrintedWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// An image drawn on a page, as pdfimages lists it: the page (from 1), the image object's number,
// its size in pixels, its colour space and the bits of each colour component.
struct PrintedImage {
    int page;
    int object;
    QSize pixels;
    QString colour;
    int bits;
};

// A PDF file written by a print job, read back from outside the program: pages rendered by
// poppler, the title by pdfinfo, words and their boxes by pdftotext, the embedded fonts by
// pdffonts.
class PrintedPdf {
public:
    explicit PrintedPdf(QString path);

    bool exists() const;
    int pageCount() const;  // -1 when the file is no readable PDF
    QString title() const;
    QSizeF pagePointSize(int index) const;  // 1/72 inch
    // Page `index` (from 0) on white at the given resolution.
    QImage page(int index, double dotsPerInch) const;
    // The words of every page, page by page.
    std::vector<std::vector<PrintedWord>> words() const;
    // Every image drawn on every page, page by page.
    std::vector<PrintedImage> images() const;
    // The names of the embedded fonts, subset prefixes removed.
    QStringList fonts() const;
    qint64 size() const;

private:
    QString path_;
};

}  // namespace corvane::test
