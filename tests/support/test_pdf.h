#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

class QPainter;

namespace corvane::test {

// Paints page `page` (from 1) of a test PDF; the painter's unit is the point, the page's
// size in points is `points`.
using PageDrawer = std::function<void(QPainter& painter, int page, const QSizeF& points)>;

// Writes a PDF without margins, one page of each size, each painted by drawPage.
void writeTestPdf(const QString& path, const std::vector<QPageSize>& pages,
                  const PageDrawer& drawPage);

// The same with `pageCount` US Letter pages.
void writeLetterPdf(const QString& path, int pageCount, const PageDrawer& drawPage);

// Where the one-page PDF of writeAnnotatedPdf has its annotation, a black square, in inches.
inline const QRectF kAnnotationMark(1.0, 3.0, 1.0, 1.0);

// Writes a blank US Letter page whose only mark is a square annotation with its own
// appearance, so that it shows only where annotations are drawn.
void writeAnnotatedPdf(const QString& path);

// Writes a hand-made PDF of empty pages with these media boxes, as the file states them
// ("0 0 0.01 100000000"), then `missingPages` pages that the page tree counts but whose page
// objects are missing, so that they cannot be read.
void writeMediaBoxPdf(const QString& path, const QList<QByteArray>& mediaBoxes,
                      int missingPages = 0);

// Writes a file that is not a PDF, whatever its name says.
void writeNonPdf(const QString& path);

// Writes a US Letter page that opens at once but takes seconds to draw: six hundred faint triangles
// over the whole page.
void writeSlowPagePdf(const QString& path);

// A 1,040-byte PDF with a damaged cross-reference stream, found by a fuzzer: its page tree
// counts three pages, of which only the first can be read.
QString damagedXrefStreamPdf();

// Sets how long a read of a PDF file may take, for one scope.
class PdfReadDeadlineScope {
public:
    explicit PdfReadDeadlineScope(std::chrono::milliseconds deadline);
    ~PdfReadDeadlineScope();
    PdfReadDeadlineScope(const PdfReadDeadlineScope&) = delete;
    PdfReadDeadlineScope& operator=(const PdfReadDeadlineScope&) = delete;

private:
    std::chrono::milliseconds previous_;
};

// Makes a named pipe under a PDF's name: opening it to read blocks until a writer comes, as a
// file on a hung network share does, so that every read of it passes any deadline.
void makeBlockingPdfPipe(const QString& path);

// True when the PDF reader, started again if a read stopped it, reads a sound file.
bool pdfReaderStillReads();

// Ends the PDF reader process with SIGSEGV once readers have worked `after` of processor time
// from construction on, as a crash inside poppler while it draws a page would end it. Counted in
// processor time, the crash falls in the drawing however busy the machine is. The destructor
// waits for that to be done, or gives up after a minute.
class PdfReaderCrash {
public:
    explicit PdfReaderCrash(std::chrono::milliseconds after);
    ~PdfReaderCrash();
    PdfReaderCrash(const PdfReaderCrash&) = delete;
    PdfReaderCrash& operator=(const PdfReaderCrash&) = delete;

private:
    std::thread crash_;
};

}  // namespace corvane::test
