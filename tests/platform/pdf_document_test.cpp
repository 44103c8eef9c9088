// The PDF reader: every read bounded in time, damaged files read as far as they can be.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "pdf_document.h"
#include "support/qt_app.h"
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

    const std::optional<QImage> first = document.render(0, {850, 1100}, {0, 0, 850, 1100});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), QSize(850, 1100));
    EXPECT_EQ(first->format(), QImage::Format_RGB32);
    const std::optional<QImage> second = document.render(1, {850, 1100}, {0, 0, 850, 1100});
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->isNull());
}

TEST_F(PdfDocumentTest, ARenderPastTheDeadlineIsGivenUpAndStops) {
    PdfDocument::Opened opened = PdfDocument::open(slowPage);
    ASSERT_EQ(opened.error, PdfDocument::OpenError::None);
    {
        const test::PdfReadDeadlineScope shortDeadline(milliseconds(250));
        EXPECT_EQ(opened.document->render(0, {1700, 2200}, {0, 0, 1700, 2200}), std::nullopt);
    }
    // The given-up read may still hold the document: it answers nothing more.
    EXPECT_EQ(opened.document->pagePointSizes(0, 1), std::nullopt);
    EXPECT_EQ(opened.document->render(0, {17, 22}, {0, 0, 17, 22}), std::nullopt);
    opened.document.reset();
    EXPECT_TRUE(test::givenUpReadsStopped());
}

// Opening a pipe blocks until something writes to it; the open is given up all the same.
TEST_F(PdfDocumentTest, AFileNotOpenedInTimeIsTooSlow) {
    const test::BlockingPdfPipe pipe(dir.filePath("pipe.pdf"));
    {
        const test::PdfReadDeadlineScope shortDeadline(milliseconds(250));
        const PdfDocument::Opened opened = PdfDocument::open(pipe.path());
        EXPECT_EQ(opened.error, PdfDocument::OpenError::TooSlow);
        EXPECT_EQ(opened.document, nullptr);
    }
    EXPECT_TRUE(pipe.letReadersGo());
}

TEST_F(PdfDocumentTest, TellsWhyAFileCannotBeOpened) {
    const QString notPdf = dir.filePath("notes.pdf");
    test::writeNonPdf(notPdf);
    const QString headerOnly = dir.filePath("header.pdf");
    {
        QFile file(headerOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.7\n%%EOF\n");
    }
    const struct {
        QString path;
        PdfDocument::OpenError error;
    } cases[] = {
        {dir.filePath("missing.pdf"), PdfDocument::OpenError::FileNotFound},
        {QString(), PdfDocument::OpenError::FileNotFound},
        {dir.path(), PdfDocument::OpenError::CannotOpen},
        {notPdf, PdfDocument::OpenError::NotPdf},
        {headerOnly, PdfDocument::OpenError::NotPdf},
    };
    for (const auto& c : cases) {
        const PdfDocument::Opened opened = PdfDocument::open(c.path);
        EXPECT_EQ(opened.error, c.error) << c.path.toStdString();
        EXPECT_EQ(opened.document, nullptr) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace corvane
