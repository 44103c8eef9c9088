/*
 * Reads a written PDF back by two routes. The project's PdfDocument gives the page count, the page
 * sizes and the rendering. Poppler's command-line tools give the title, images, words and fonts,
 * whose printed output is parsed by fixed columns or regular expressions. Each call opens the file
 * or runs the tool anew and keeps nothing, so results follow the file as it is at that moment.
 */
#include "printed_pdf.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "pdf_document.h"

namespace corvane::test {

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait's result is ignored: whatever output arrived is returned, which is empty if the
    // program could not start or produced nothing in time.
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

PrintedPdf::PrintedPdf(QString path) : path_(std::move(path)) {}

bool PrintedPdf::exists() const {
    return QFileInfo::exists(path_);
}

int PrintedPdf::pageCount() const {
    const PdfDocument::Opened opened = PdfDocument::open(path_);
    return opened.document ? opened.document->pageCount() : -1;
}

QString PrintedPdf::title() const {
    static const QRegularExpression titleLine(QStringLiteral("^Title: +(.*)$"),
                                              QRegularExpression::MultilineOption);
    // With no "Title:" line the match fails and its capture is an empty string.
    return titleLine.match(toolOutput(QStringLiteral("pdfinfo"), {path_})).captured(1);
}

QSizeF PrintedPdf::pagePointSize(int index) const {
    const PdfDocument::Opened opened = PdfDocument::open(path_);
    if (!opened.document) return {};
    // The fallback list holds one default, invalid QSizeF, so front() always has an element to
    // return.
    return opened.document->pagePointSizes(index, 1).value_or(QVector<QSizeF>{{}}).front();
}

QImage PrintedPdf::page(int index, double dotsPerInch) const {
    const PdfDocument::Opened opened = PdfDocument::open(path_);
    if (!opened.document) return {};
    const QSizeF points =
        opened.document->pagePointSizes(index, 1).value_or(QVector<QSizeF>{{}}).front();
    // For example, a Letter page of 612 x 792 points at 150 dpi gives 1275 x 1650 pixels.
    const QSize size = (points * dotsPerInch / 72.0).toSize();
    return opened.document->render(index, size, QRect(QPoint(), size)).image;
}

std::vector<PrintedImage> PrintedPdf::images() const {
    // After the heading and its rule, one line an image: page, number, type, width, height,
    // colour, components, bits, filter, interpolation, object, ...
    const QStringList lines =
        toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path_})
            .split('\n', Qt::SkipEmptyParts)
            .mid(2);
    std::vector<PrintedImage> images;
    for (const QString& line : lines) {
        const QStringList columns = line.simplified().split(' ');
        // Lines with fewer than 11 columns are dropped. Of the rest, column 0 is the page, 3 and 4
        // the width and height, 5 the colour space, 7 the bits and 10 the object number.
        if (columns.size() < 11) continue;
        images.push_back({columns[0].toInt(), columns[10].toInt(),
                          QSize(columns[3].toInt(), columns[4].toInt()), columns[5],
                          columns[7].toInt()});
    }
    return images;
}

std::vector<std::vector<PrintedWord>> PrintedPdf::words() const {
    const QString html = toolOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), path_, QStringLiteral("-")});
    static const QRegularExpression pagePattern(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordPattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    std::vector<std::vector<PrintedWord>> pages;
    // Every page element adds one list, even a list with no words, so the outer index stays the
    // page index from 0. Word text is kept as it appears in the HTML, with entities not decoded.
    for (const auto& page : pagePattern.globalMatch(html)) {
        std::vector<PrintedWord>& words = pages.emplace_back();
        for (const auto& word : wordPattern.globalMatch(page.captured(1))) {
            words.push_back({word.captured(5), word.captured(1).toDouble(),
                             word.captured(2).toDouble(), word.captured(3).toDouble(),
                             word.captured(4).toDouble()});
        }
    }
    return pages;
}

QStringList PrintedPdf::fonts() const {
    const QStringList lines = toolOutput(QStringLiteral("pdffonts"), {path_}).split('\n');
    QStringList names;
    // The first two lines are the heading and its rule. A name is the first space-separated field,
    // and everything up to its last '+' is dropped; a name without '+' is kept whole.
    for (const QString& line : lines.mid(2)) {
        const QString name = line.section(' ', 0, 0);
        if (!name.isEmpty()) names << name.section('+', -1);
    }
    return names;
}

qint64 PrintedPdf::size() const {
    return QFileInfo(path_).size();
}

}  // namespace corvane::test
