// The PDF reader: every read bounded in time, damaged files read as far as they can be.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "pdf_document.h"
#include "pdf_reader_process.h"
#include "support/hand_written_pdf.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"
#include "support/test_pdf.h"

namespace corvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class PdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        ASSERT_TRUE(dir.isValid());
        slowPage = dir.filePath("slow.pdf");
        test::writeSlowPagePdf(slowPage);
    }

    QTemporaryDir dir;
    QString slowPage;
};

TEST_F(PdfDocumentTest, ReadsADamagedFileAsFarAsItCanBeRead) {
    const PdfDocument::Opened opened = PdfDocument::open(test::damagedXrefStreamPdf());
    ASSERT_EQ(opened.error, PdfDocument::OpenError::None);
    PdfDocument& document = *opened.document;
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pagePointSizes(0, 3), (QVector<QSizeF>{QSizeF(612, 792), {}, {}}));
    const PdfDocument::PageImage first = document.render(0, {850, 1100}, {0, 0, 850, 1100});
    ASSERT_EQ(first.status, PdfDocument::PageStatus::Drawn);
    EXPECT_EQ(first.image.size(), QSize(850, 1100));
    EXPECT_EQ(first.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(document.render(1, {850, 1100}, {0, 0, 850, 1100}).status,
              PdfDocument::PageStatus::Unreadable);
}

// A read past its deadline stops the reader: its documents are lost, the program goes on, and
// the next file is read by a new reader.
TEST_F(PdfDocumentTest, ARenderPastTheDeadlineStopsTheReader) {
    PdfDocument::Opened opened = PdfDocument::open(slowPage);
    ASSERT_EQ(opened.error, PdfDocument::OpenError::None);
    {
        const test::PdfReadDeadlineScope shortDeadline(milliseconds(250));
        EXPECT_EQ(opened.document->render(0, {1700, 2200}, {0, 0, 1700, 2200}).status,
                  PdfDocument::PageStatus::TooSlow);
    }
    EXPECT_EQ(opened.document->pagePointSizes(0, 1), QVector<QSizeF>{QSizeF()});
    EXPECT_EQ(opened.document->render(0, {17, 22}, {0, 0, 17, 22}).status,
              PdfDocument::PageStatus::Unreadable);
    opened.document.reset();
    EXPECT_TRUE(test::pdfReaderStillReads());
}

// A reader that crashes on a damaged file ends alone; the page it drew cannot be read.
TEST_F(PdfDocumentTest, AReaderThatCrashesLosesOnlyItsPage) {
    PdfDocument::Opened opened = PdfDocument::open(slowPage);
    ASSERT_EQ(opened.error, PdfDocument::OpenError::None);
    {
        const test::PdfReaderCrash crash(milliseconds(200));
        EXPECT_EQ(opened.document->render(0, {1700, 2200}, {0, 0, 1700, 2200}).status,
                  PdfDocument::PageStatus::Unreadable);
    }
    EXPECT_TRUE(test::pdfReaderStillReads());
}

// Opening a pipe blocks until something writes to it; the open is given up all the same.
TEST_F(PdfDocumentTest, AFileNotOpenedInTimeIsTooSlow) {
    const QString pipe = dir.filePath("pipe.pdf");
    test::makeBlockingPdfPipe(pipe);
    {
        const test::PdfReadDeadlineScope shortDeadline(milliseconds(250));
        const PdfDocument::Opened opened = PdfDocument::open(pipe);
        EXPECT_EQ(opened.error, PdfDocument::OpenError::TooSlow);
        EXPECT_EQ(opened.document, nullptr);
    }
    EXPECT_TRUE(test::pdfReaderStillReads());
}

// Without its reader the program cannot read a PDF at all: an error, not a blank page.
TEST_F(PdfDocumentTest, AMissingReaderProgramIsAnError) {
    PdfReaderProcess::instance().stop();
    const QString missing = dir.filePath("no-reader");
    PdfReaderProcess::setProgram(missing);
    const QString error = test::errorOf([&] { PdfDocument::open(slowPage); });
    PdfReaderProcess::setProgram(QStringLiteral(CORVANE_PDF_READER));
    // The system's reason, in the user's language.
    EXPECT_EQ(error, QStringLiteral("Cannot start the PDF reader \"%1\": %2")
                         .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_TRUE(test::pdfReaderStillReads());
}

TEST_F(PdfDocumentTest, TellsWhyAFileCannotBeOpened) {
    const QString notPdf = dir.filePath("notes.pdf");
    test::writeNonPdf(notPdf);
    // A PDF's header and cross-reference table, but no catalog to find the pages from.
    const QString noCatalog = dir.filePath("empty.pdf");
    test::writePdfObjects(noCatalog, {});
    // A sound PDF that opens only with its user password.
    const QString locked = dir.filePath("locked.pdf");
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral("qpdf"),
                  {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
                   QStringLiteral("256"), QStringLiteral("--"), slowPage, locked}),
              0);
    const struct {
        QString path;
        PdfDocument::OpenError error;
    } cases[] = {
        {dir.filePath("missing.pdf"), PdfDocument::OpenError::FileNotFound},
        {QString(), PdfDocument::OpenError::FileNotFound},
        {dir.path(), PdfDocument::OpenError::CannotOpen},
        {notPdf, PdfDocument::OpenError::NotPdf},
        {noCatalog, PdfDocument::OpenError::NotPdf},
        {locked, PdfDocument::OpenError::Locked},
    };
    for (const auto& c : cases) {
        const PdfDocument::Opened opened = PdfDocument::open(c.path);
        EXPECT_EQ(opened.error, c.error) << c.path.toStdString();
        EXPECT_EQ(opened.document, nullptr) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace corvane
