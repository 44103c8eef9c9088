#include "test_pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <algorithm>

#include "deadline_work.h"
#include "hand_written_pdf.h"
#include "pdf_document.h"

namespace corvane::test {

void writeTestPdf(const QString& path, const std::vector<QPageSize>& pages,
                  const PageDrawer& drawPage) {
    if (pages.empty()) return;
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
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
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    for (const QByteArray& box : mediaBoxes) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] >>");
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    // Object numbers past the last object name nothing.
    for (int missing = 1; missing <= missingPages; ++missing)
        kids += QByteArray::number(objects.size() + missing) + " 0 R ";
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
    for (int i = 0; i < 600; ++i) {
        content += QByteArray::number(i % 50) + " " + QByteArray::number(i % 70) +
                   " m 612 792 l 0 " + "792 l " + QByteArray::number(612 - i % 40) + " 0 l h f\n";
    }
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

BlockingPdfPipe::BlockingPdfPipe(QString path) : path_(std::move(path)) {
    mkfifo(QFile::encodeName(path_).constData(), 0600);
}

bool BlockingPdfPipe::letReadersGo() const {
    // A read given up may reach the pipe only after a writer has come and gone: come again.
    const QDeadlineTimer limit(60'000);
    while (workPastDeadline() > 0 && !limit.hasExpired()) {
        const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        QThread::msleep(10);
    }
    return workPastDeadline() == 0;
}

bool givenUpReadsStopped() {
    const QDeadlineTimer limit(60'000);
    while (workPastDeadline() > 0 && !limit.hasExpired()) QThread::msleep(10);
    return workPastDeadline() == 0;
}

}  // namespace corvane::test
