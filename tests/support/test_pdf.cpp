/*
 * Builds the PDF files and conditions the PDF tests need, painting pages through QPdfWriter or
 * passing hand-written objects to writePdfObjects. Two scoped types change process state: one
 * swaps the read deadline and restores it, the other watches the reader processes' processor time
 * on a thread and sends them SIGSEGV once enough is spent.
 */
#include "test_pdf.h"

#include <signal.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <vector>

#include "hand_written_pdf.h"
#include "pdf_document.h"
#include "reader_processes.h"

namespace corvane::test {

void writeTestPdf(const QString& path, const std::vector<QPageSize>& pages,
                  const PageDrawer& drawPage) {
    // With no pages no file is written at all.
    if (pages.empty()) return;
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Set before the painter starts, since starting it opens the first page; later pages set their
    // size before newPage.
    writer.setPageSize(pages.front());
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pages[i]);
            writer.newPage();
        }
        drawPage(painter, int(i) + 1, pages[i].size(QPageSize::Point));
    }
}

void writeLetterPdf(const QString& path, int pageCount, const PageDrawer& drawPage) {
    // A negative count is taken as zero, which writes no file.
    writeTestPdf(path, std::vector<QPageSize>(std::max(pageCount, 0), QPageSize(QPageSize::Letter)),
                 drawPage);
}

void writeAnnotatedPdf(const QString& path) {
    const QByteArray appearance = "0 0 0 rg 0 0 72 72 re f\n";
    writePdfObjects(
        path,
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
            // Rect in points from the bottom: x 1 inch, top 3 inches below the page's top.
            "<< /Type /Annot /Subtype /Square /Rect [72 504 144 576] /F 4 /AP << /N 5 0 R >> >>",
            "<< /Type /XObject /Subtype /Form /BBox [0 0 72 72] /Length " +
                QByteArray::number(appearance.size()) + " >>\nstream\n" + appearance + "endstream",
        });
}

void writeMediaBoxPdf(const QString& path, const QList<QByteArray>& mediaBoxes, int missingPages) {
    // The page tree's slot stays empty until kids and count are known; list positions counted from
    // 1 are the object numbers, as 2 0 R for the page tree shows.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    for (const QByteArray& box : mediaBoxes) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] >>");
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    // Object numbers past the last object name nothing.
    for (int missing = 1; missing <= missingPages; ++missing)
        kids += QByteArray::number(objects.size() + missing) + " 0 R ";
    // With two boxes and one missing page: Kids [3 0 R 4 0 R 5 0 R] and Count 3, with no object 5.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
                 QByteArray::number(mediaBoxes.size() + missingPages) + " >>";
    writePdfObjects(path, objects);
}

void writeNonPdf(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("this is plain text, not a PDF\n");
}

void writeSlowPagePdf(const QString& path) {
    QByteArray content = "/Faint gs\n";
    // Fill alpha 0.01 from the Faint state keeps the page nearly blank while its six hundred fills
    // make drawing slow.
    for (int i = 0; i < 600; ++i) {
        content += QByteArray::number(i % 50) + " " + QByteArray::number(i % 70) +
                   " m 612 792 l 0 " + "792 l " + QByteArray::number(612 - i % 40) + " 0 l h f\n";
    }
    // qCompress puts a four-byte length before the zlib stream; dropping it leaves what
    // FlateDecode reads.
    const QByteArray deflated = qCompress(content, 9).mid(4);
    writePdfObjects(
        path, {
                  "<< /Type /Catalog /Pages 2 0 R >>",
                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /ExtGState "
                  "<< /Faint << /ca 0.01 >> >> >> /Contents 4 0 R >>",
                  "<< /Filter /FlateDecode /Length " + QByteArray::number(deflated.size()) +
                      " >>\nstream\n" + deflated + "\nendstream",
              });
}

QString damagedXrefStreamPdf() {
    return QStringLiteral(CORVANE_SUPPORT_DATA "/xref-stream-loop.pdf");
}

PdfReadDeadlineScope::PdfReadDeadlineScope(std::chrono::milliseconds deadline)
    : previous_(pdfReadDeadline()) {
    setPdfReadDeadline(deadline);
}

PdfReadDeadlineScope::~PdfReadDeadlineScope() {
    setPdfReadDeadline(previous_);
}

void makeBlockingPdfPipe(const QString& path) {
    mkfifo(QFile::encodeName(path).constData(), 0600);
}

bool pdfReaderStillReads() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.pdf"));
    writeLetterPdf(path, 1, [](QPainter&, int, const QSizeF&) {});
    const PdfDocument::Opened opened = PdfDocument::open(path);
    return opened.document && opened.document->pageCount() == 1 &&
           opened.document->render(0, {85, 110}, {0, 0, 85, 110}).status ==
               PdfDocument::PageStatus::Drawn;
}

namespace {

// A reader missing from the snapshot, such as one restarted after a crash, counts from zero:
// snapshot {100: 2.0} with 100 now at 2.3 s and new 200 at 0.1 s gives 0.4 s.
double readersWork(const std::map<pid_t, double>& before) {
    double work = 0;
    for (const pid_t reader : readerProcesses()) {
        const auto known = before.find(reader);
        work += processorSeconds(reader) - (known == before.end() ? 0 : known->second);
    }
    return work;
}

}  // namespace

PdfReaderCrash::PdfReaderCrash(std::chrono::milliseconds after) {
    std::map<pid_t, double> before;
    for (const pid_t reader : readerProcesses()) before[reader] = processorSeconds(reader);
    crash_ = std::thread([after, before] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // Work is in seconds and after in milliseconds: with after 200 ms, 0.15 s of work keeps
        // polling every 5 ms.
        while (readersWork(before) * 1000 < double(after.count())) {
            // After a minute it stops without sending any signal.
            if (std::chrono::steady_clock::now() > giveUp) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Every reader running now is signalled, not only those in the snapshot.
        for (const pid_t reader : readerProcesses()) ::kill(reader, SIGSEGV);
    });
}

PdfReaderCrash::~PdfReaderCrash() {
    // Blocks until the thread has signalled the readers or given up.
    crash_.join();
}

}  // namespace corvane::test
