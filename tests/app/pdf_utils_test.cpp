#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include "platform_error.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"
#include "support/test_pdf.h"
#include "uPdfUtils.h"

namespace corvane {
namespace {

// A page is told apart by the colour of a large square in its middle.
const QColor PageColours[] = {Qt::red, Qt::green, Qt::blue};

void writePdf(const QString& path, const std::vector<QPageSize>& pages) {
    test::writeTestPdf(path, pages, [](QPainter& painter, int page, const QSizeF& points) {
        painter.fillRect(QRectF(points.width() / 4, points.height() / 4, points.width() / 2,
                                points.height() / 2),
                         PageColours[(page - 1) % 3]);
    });
}

QColor centreOf(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

class PdfUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        ASSERT_TRUE(dir.isValid());
        threePages = dir.filePath("three.pdf");
        const QPageSize letter(QPageSize::Letter);
        writePdf(threePages, {letter, letter, letter});
    }

    QTemporaryDir dir;
    QString threePages;
};

TEST_F(PdfUtilsTest, CountsThePagesOfAPdf) {
    EXPECT_EQ(GetPdfPageCount(threePages), 3);
}

TEST_F(PdfUtilsTest, RendersEachLetterPageAt200DpiOnWhite) {
    for (int page = 1; page <= 3; ++page) {
        const QImage image = RenderPdfPage(threePages, page);
        EXPECT_EQ(image.size(), QSize(1700, 2200)) << "page " << page;
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(centreOf(image), PageColours[page - 1]) << "page " << page;
        EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "page " << page;
    }
}

// File names are UTF-8 on a Linux desktop, whatever the locale of the program.
TEST_F(PdfUtilsTest, ReadsAFileWhoseNameIsNotAscii) {
    const QString path = dir.filePath(QStringLiteral("Müller café 日本.pdf"));
    ASSERT_TRUE(QFile::copy(threePages, path));
    EXPECT_EQ(GetPdfPageCount(path), 3);
    EXPECT_EQ(centreOf(RenderPdfPage(path, 2)), PageColours[1]);
}

TEST_F(PdfUtilsTest, ClampsPageNumbersToTheDocument) {
    const struct {
        int asked;
        int shown;
    } cases[] = {{0, 1}, {-4, 1}, {4, 3}, {5, 3}, {1000, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(centreOf(RenderPdfPage(threePages, c.asked)), PageColours[c.shown - 1])
            << "page " << c.asked;
    }
}

TEST_F(PdfUtilsTest, RendersEachPageAtItsOwnSize) {
    const QString path = dir.filePath("mixed.pdf");
    writePdf(path, {QPageSize(QPageSize::Letter),
                    QPageSize(QPageSize(QPageSize::Letter).size(QPageSize::Point).transposed(),
                              QPageSize::Point)});
    EXPECT_EQ(RenderPdfPage(path, 1).size(), QSize(1700, 2200));
    EXPECT_EQ(RenderPdfPage(path, 2).size(), QSize(2200, 1700));
}

// A poster-sized page at 200 DPI would take gigabytes: it comes at the resolution that keeps it
// to 32 million pixels, in its own proportions.
TEST_F(PdfUtilsTest, RendersAPosterSizedPageWithinItsPixelBudget) {
    const QString path = dir.filePath("poster.pdf");
    writePdf(path, {QPageSize(QSizeF(150, 100), QPageSize::Inch)});
    const QImage image = RenderPdfPage(path, 1);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(qint64(image.width()) * image.height(), 32'000'000);
    EXPECT_GT(qint64(image.width()) * image.height(), 31'000'000);
    EXPECT_NEAR(double(image.width()) / image.height(), 1.5, 0.001);
    EXPECT_EQ(centreOf(image), PageColours[0]);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
}

// A side far longer than any paper is cut, a side under one pixel takes one, and the image
// still keeps within its pixel budget once both sides are whole.
TEST_F(PdfUtilsTest, LongThinPagesStayWithinTheLimitsOnEverySide) {
    const struct {
        QByteArray mediaBox;
        QSize expected;
    } cases[] = {
        {"0 0 0.01 100000000", {1, 32767}},
        {"0 0 0.0001 800000000", {1, 32767}},
        {"0 0 100000000 0.01", {32767, 1}},
        {"0 0 10 100000000", {28, 32767}},  // 10 points are 27.8 pixels
        {"0 0 0.01 0.01", {1, 1}},
        {"0 0 14400 14400", {5656, 5656}},  // 5657 x 5657 would pass 32 million
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("long.pdf");
        test::writeMediaBoxPdf(path, {c.mediaBox});
        const QImage image = RenderPdfPage(path, 1);
        EXPECT_EQ(image.size(), c.expected) << c.mediaBox.toStdString();
        EXPECT_LE(qint64(image.width()) * image.height(), 32'000'000);
        EXPECT_TRUE(allWhite(image)) << c.mediaBox.toStdString();
    }
}

// A receipt-like page of 3 x 400 inches keeps its width at 200 DPI and is squeezed along its
// length, so that what is drawn on it stays where it was.
TEST_F(PdfUtilsTest, ALongPageKeepsItsDrawingWhenCut) {
    const QString path = dir.filePath("receipt.pdf");
    writePdf(path, {QPageSize(QSizeF(3, 400), QPageSize::Inch)});
    const QImage image = RenderPdfPage(path, 1);
    EXPECT_EQ(image.size(), QSize(600, 32767));
    EXPECT_EQ(centreOf(image), PageColours[0]);
    EXPECT_EQ(image.pixelColor(300, 32767 / 8 - 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(300, 32767 / 4 + 100), PageColours[0]);
}

TEST_F(PdfUtilsTest, APageThatCannotBeReadIsAnError) {
    const QString path = dir.filePath("damaged.pdf");
    test::writeMediaBoxPdf(path, {"0 0 612 792"}, 1);
    ASSERT_EQ(GetPdfPageCount(path), 2);
    EXPECT_EQ(RenderPdfPage(path, 1).size(), QSize(1700, 2200));
    EXPECT_EQ(test::errorOf([&] { RenderPdfPage(path, 2); }),
              QStringLiteral("Cannot render page 2 of \"%1\": the page cannot be read").arg(path));
}

// Limits this process's address space to what it uses now and `spareBytes` more.
void limitAddressSpace(qint64 spareBytes) {
    std::ifstream status("/proc/self/status");
    std::string line;
    qint64 usedKb = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) usedKb = std::stoll(line.substr(7));
    }
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(usedKb * 1024 + spareBytes);
    setrlimit(RLIMIT_AS, &limit);
}

// A poster page's image takes some 128 MB; with 64 MB to spare it cannot be made, and that is
// an error rather than a blank page.
TEST_F(PdfUtilsTest, APageImageWithoutMemoryIsAnError) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory does not live under an address-space limit";
#endif
    const QString path = dir.filePath("poster.pdf");
    writePdf(path, {QPageSize(QSizeF(150, 100), QPageSize::Inch)});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            limitAddressSpace(64 << 20);
            try {
                RenderPdfPage(path, 1);
            } catch (const PlatformError& error) {
                std::fputs(error.what(), stderr);
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3),
        "Cannot render page 1 of \".*poster.pdf\": not enough memory for an image of 6928 x "
        "4618 pixels");
}

TEST_F(PdfUtilsTest, RendersAnnotationsAsAViewerShowsThem) {
    const QString path = dir.filePath("annotated.pdf");
    test::writeAnnotatedPdf(path);
    const QImage page = RenderPdfPage(path, 1);
    const QPointF mark = test::kAnnotationMark.center() * 200;
    EXPECT_EQ(page.pixelColor(mark.toPoint()), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(QPoint(20, 20)), QColor(Qt::white));
}

TEST_F(PdfUtilsTest, UnreadableFileIsOneBlankLetterPage) {
    const QString notPdf = dir.filePath("notes.pdf");
    test::writeNonPdf(notPdf);
    const QString truncated = dir.filePath("truncated.pdf");
    {
        QFile source(threePages);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source.read(200));
    }
    for (const QString& path : {dir.filePath("missing.pdf"), notPdf, truncated, QString()}) {
        EXPECT_EQ(GetPdfPageCount(path), 1) << path.toStdString();
        for (int page : {1, 2}) {
            const QImage image = RenderPdfPage(path, page);
            EXPECT_EQ(image.size(), QSize(1700, 2200)) << path.toStdString();
            EXPECT_TRUE(allWhite(image)) << path.toStdString();
        }
    }
}

// The pages that poppler recovers from a damaged cross-reference stream: the first one, while the
// two others that the page tree counts cannot be read.
TEST_F(PdfUtilsTest, ADamagedFileGivesThePagesThatCanBeRead) {
    const QString path = test::damagedXrefStreamPdf();
    ASSERT_EQ(GetPdfPageCount(path), 3);
    const QImage first = RenderPdfPage(path, 1);
    EXPECT_EQ(first.size(), QSize(1700, 2200));
    EXPECT_FALSE(first.hasAlphaChannel());
    for (int page : {2, 3}) {
        EXPECT_EQ(test::errorOf([&] { RenderPdfPage(path, page); }),
                  QStringLiteral("Cannot render page %1 of \"%2\": the page cannot be read")
                      .arg(page)
                      .arg(path));
    }
}

// A file that cannot be opened in time is unreadable: one blank Letter page.
TEST_F(PdfUtilsTest, AFileNotOpenedInTimeIsOneBlankLetterPage) {
    const QString pipe = dir.filePath("pipe.pdf");
    test::makeBlockingPdfPipe(pipe);
    {
        const test::PdfReadDeadlineScope shortDeadline(std::chrono::milliseconds(250));
        EXPECT_EQ(GetPdfPageCount(pipe), 1);
        const QImage image = RenderPdfPage(pipe, 2);
        EXPECT_EQ(image.size(), QSize(1700, 2200));
        EXPECT_TRUE(allWhite(image));
    }
    EXPECT_EQ(GetPdfPageCount(threePages), 3);
}

// A page still being drawn at the deadline is given up and says so; a reader that crashes on a
// page leaves a page that cannot be read. Either way the next page is read again.
TEST_F(PdfUtilsTest, APageNotDrawnInTimeOrByACrashedReaderIsAnError) {
    const QString path = dir.filePath("slow.pdf");
    test::writeSlowPagePdf(path);
    // A reader started and ready, so that the short deadline falls on the reading alone.
    ASSERT_TRUE(test::pdfReaderStillReads());
    {
        const test::PdfReadDeadlineScope shortDeadline(std::chrono::milliseconds(250));
        EXPECT_EQ(GetPdfPageCount(path), 1);
        EXPECT_EQ(test::errorOf([&] { RenderPdfPage(path, 1); }),
                  QStringLiteral("Cannot render page 1 of \"%1\": reading the page took longer "
                                 "than 0.25 seconds")
                      .arg(path));
    }
    EXPECT_EQ(centreOf(RenderPdfPage(threePages, 1)), PageColours[0]);
    {
        const test::PdfReaderCrash crash(std::chrono::milliseconds(200));
        EXPECT_EQ(
            test::errorOf([&] { RenderPdfPage(path, 1); }),
            QStringLiteral("Cannot render page 1 of \"%1\": the page cannot be read").arg(path));
    }
    EXPECT_EQ(centreOf(RenderPdfPage(threePages, 2)), PageColours[1]);
}

TEST_F(PdfUtilsTest, WritesNoFileBesideTheProgram) {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QStringList before = programFolder.entryList(QDir::Files);
    const QStringList workingBefore = QDir::current().entryList(QDir::Files);
    RenderPdfPage(threePages, 2);
    RenderPdfPage(dir.filePath("missing.pdf"), 1);
    EXPECT_EQ(programFolder.entryList(QDir::Files), before);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), workingBefore);
}

}  // namespace
}  // namespace corvane
