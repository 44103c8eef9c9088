// The sample PDF preview: loading, zoom, a drag that sets the position, and the highlight.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <chrono>
#include <memory>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "pending_messages.h"
#include "sample_pdf.h"
#include "support/drawing_pdfs.h"
#include "support/pdf_renderers.h"
#include "support/qt_app.h"
#include "support/scripted_dialogs.h"
#include "support/test_helpers.h"
#include "support/test_pdf.h"

namespace corvane {
namespace {

// Screen pixels per inch given to the dialogs. Page pixels in these tests are at this resolution
// at any zoom, so (96, 192) is one inch across and two down.
constexpr int kPpi = 96;

// Each test has a two-page sample in a temporary folder, and scripted answers the file dialog and
// the message boxes from answers queued beforehand.
class SamplePreviewTest : public ::testing::Test {
protected:
    test::LocaleScope pointLocale_{
        test::pointLocale()};  // the inches below are written with a point
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        samplePath = dir.filePath("sample.pdf");
        test::writeSamplePdf(samplePath, 2);
    }

    // MaxPage 2 lets the page field take the sample's second page, and the dialog is shown so its
    // viewer has a size.
    void prepare(PlacementEditor& dialog) {
        dialog.setScreenRes(kPpi);
        dialog.setMaxPage(2);
        dialog.show();
    }

    // The answer is queued before the click, because the file dialog is asked inside it; an empty
    // path answers as a cancel.
    void load(PlacementEditor& dialog, const QString& path) {
        scripted.answerOpenFile(path);
        dialog.btnLoad->click();
    }

    // The zoom is set after loading, since a first load fits the page to the view's width.
    void showSample(PlacementEditor& dialog, double zoom) {
        prepare(dialog);
        load(dialog, samplePath);
        dialog.pvrBarcode->setZoom(zoom);
    }

    // Drags on the first page from one page pixel to another.
    static void drag(PlacementEditor& dialog, QPoint from, QPoint to, int page = 1) {
        // Page pixels are turned into viewport points, and both must fall inside the viewport, or
        // the mouse events would miss the page.
        QWidget* view = dialog.pvrBarcode->viewport();
        const QPoint press = dialog.pvrBarcode->viewportPoint(page, from);
        const QPoint release = dialog.pvrBarcode->viewportPoint(page, to);
        ASSERT_TRUE(view->rect().contains(press) && view->rect().contains(release));
        QTest::mousePress(view, Qt::LeftButton, {}, press);
        QTest::mouseMove(view, release);
        QTest::mouseRelease(view, Qt::LeftButton, {}, release);
    }

    // Scrolls the viewer so that a page pixel of a page stands near the view's top-left.
    static void scrollTo(PdfPageViewer& viewer, int page, QPoint pagePixel) {
        // The bars move by the point's distance from (40, 40); at the ends of their range they
        // stop short, so the point lands only near there.
        const QPoint at = viewer.viewportPoint(page, pagePixel);
        viewer.horizontalScrollBar()->setValue(viewer.horizontalScrollBar()->value() + at.x() - 40);
        viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->value() + at.y() - 40);
    }

    static QRect onlyRegion(const PlacementEditor& dialog, int page = 1) {
        // Exactly one highlight is expected, yellow and on the given page. The rectangle returned
        // is in page pixels, and empty after a failure.
        const auto& regions = dialog.pvrBarcode->regions();
        if (regions.size() != 1) {
            ADD_FAILURE() << regions.size() << " regions";
            return {};
        }
        EXPECT_EQ(regions.front().page, page);
        EXPECT_EQ(regions.front().color, QColor(Qt::yellow));
        return regions.front().rect;
    }

    // qtApp() runs before the members below are built, because of the declaration order.
    bool appReady_ = (test::qtApp(), true);
    test::ScriptedDialogs scripted;
    QTemporaryDir dir;
    QString samplePath;
};

TEST_F(SamplePreviewTest, LoadingShowsTheSampleFittedToTheWidth) {
    TfrmEditBar dialog;
    prepare(dialog);
    EXPECT_FALSE(dialog.pvrBarcode->isActive());
    load(dialog, samplePath);

    ASSERT_EQ(scripted.fileRequests.size(), 1u);
    EXPECT_EQ(scripted.fileRequests[0].filter, "PDF Files (*.pdf)");
    EXPECT_EQ(scripted.fileRequests[0].defaultSuffix, "pdf");
    // The open dialog does not insist that the file exists.
    EXPECT_FALSE(scripted.fileRequests[0].mustExist);
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_TRUE(dialog.pvrBarcode->isActive());
    EXPECT_TRUE(dialog.pvrBarcode->isVisible());
    EXPECT_EQ(dialog.pvrBarcode->pageCount(), 2);
    EXPECT_EQ(dialog.pvrBarcode->viewport()->cursor().shape(), Qt::CrossCursor);

    // Fit width: the Letter page's 8.5 inches span the view less its margins.
    const int pageWidth = dialog.pvrBarcode->viewportPoint(1, {int(8.5 * kPpi), 0}).x() -
                          dialog.pvrBarcode->viewportPoint(1, {0, 0}).x();
    // The zoom is the viewport width less 20, over the 816 pixels of 8.5 inches, in percent: a
    // viewport 836 pixels wide gives 100.
    EXPECT_NEAR(pageWidth, dialog.pvrBarcode->viewport()->width() - 20, 2);
    EXPECT_NEAR(dialog.pvrBarcode->zoom(),
                (dialog.pvrBarcode->viewport()->width() - 20) * 100.0 / (8.5 * kPpi), 0.01);
}

TEST_F(SamplePreviewTest, PagesAreDrawnAtTheZoom) {
    TfrmEditBar dialog;
    prepare(dialog);
    load(dialog, samplePath);
    // The mark's centre, 1.5 by 2.5 inches, is page pixel (144, 240); an inch lower, (144, 336)
    // lies below the mark's bottom at 288, on bare paper.
    const QPoint markCentre((test::kSampleMark.center() * kPpi).toPoint());
    const QPoint paperOnly(markCentre + QPoint(0, kPpi));
    for (const double zoom : {50.0, 100.0, 150.0}) {
        SCOPED_TRACE(zoom);
        dialog.pvrBarcode->setZoom(zoom);
        const QImage shown = dialog.pvrBarcode->viewport()->grab().toImage();
        // A grey below 60 counts as ink and above 200 as paper, at every zoom.
        EXPECT_LT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(1, markCentre))), 60);
        EXPECT_GT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(1, paperOnly))), 200);
    }
}

TEST_F(SamplePreviewTest, AnnotationsOfTheSampleAreDrawn) {
    const QString annotated = dir.filePath("annotated.pdf");
    test::writeAnnotatedPdf(annotated);
    TfrmEditText dialog;
    prepare(dialog);
    load(dialog, annotated);
    ASSERT_TRUE(dialog.pvrBarcode->isActive());
    dialog.pvrBarcode->setZoom(100);
    const QImage shown = dialog.pvrBarcode->viewport()->grab().toImage();
    const QPoint inside((test::kAnnotationMark.center() * kPpi).toPoint());
    EXPECT_LT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(1, inside))), 60);
    EXPECT_GT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(1, inside - QPoint(kPpi, 0)))),
              200);
}

TEST_F(SamplePreviewTest, ScrolledViewDrawsAndSelectsOnTheLaterPage) {
    TfrmEditBar dialog;
    showSample(dialog, 200);
    scrollTo(*dialog.pvrBarcode, 2, {96, 192});  // the mark's corner on page 2
    ASSERT_GT(dialog.pvrBarcode->verticalScrollBar()->value(), 0);
    ASSERT_GT(dialog.pvrBarcode->horizontalScrollBar()->value(), 0);
    const QImage shown = dialog.pvrBarcode->viewport()->grab().toImage();
    // (110, 210) lies inside the mark, which spans 96 to 192 across and 192 to 288 down; (80, 210)
    // lies to its left.
    EXPECT_LT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(2, {110, 210}))), 60);
    EXPECT_GT(qGray(shown.pixel(dialog.pvrBarcode->viewportPoint(2, {80, 210}))), 200);

    // The drag gives Left 96 / 96 = 1, Top 192 / 96 = 2 and Width (192 - 96) / 96 = 1 inch. The
    // barcode highlight is square, so the drag's height does not count.
    drag(dialog, {96, 192}, {192, 250}, 2);
    EXPECT_DOUBLE_EQ(dialog.Left(), 1);
    EXPECT_DOUBLE_EQ(dialog.Top(), 2);
    EXPECT_DOUBLE_EQ(dialog.Width(), 1);
    EXPECT_EQ(onlyRegion(dialog, 1), QRect(96, 192, 96, 96));  // the page field's page
}

// A short scroll draws from what the previous showing rendered: the page must move with it.
TEST_F(SamplePreviewTest, ShortScrollsDrawThePageWhereItNowStands) {
    TfrmEditBar dialog;
    showSample(dialog, 200);
    PdfPageViewer& viewer = *dialog.pvrBarcode;
    scrollTo(viewer, 1, {96, 192});  // the mark's top-left corner
    // The first grab gives the later short scrolls a previous showing to draw from.
    viewer.viewport()->grab();
    for (const QPoint step : {QPoint(10, 10), QPoint(-6, 0), QPoint(0, -8)}) {
        SCOPED_TRACE(testing::Message() << step.x() << ", " << step.y());
        viewer.horizontalScrollBar()->setValue(viewer.horizontalScrollBar()->value() + step.x());
        viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->value() + step.y());
        const QImage shown = viewer.viewport()->grab().toImage();
        // (98, 194) lies just inside the mark's top-left corner and (94, 190) just outside it, so
        // a page drawn at its old place fails one of the two.
        EXPECT_LT(qGray(shown.pixel(viewer.viewportPoint(1, {98, 194}))), 60);
        EXPECT_GT(qGray(shown.pixel(viewer.viewportPoint(1, {94, 190}))), 200);
    }
}

TEST_F(SamplePreviewTest, DragSetsPositionAndWidthInInchesAtAnyZoom) {
    // Page pixels do not depend on the zoom, so every zoom must give the same fields and the same
    // highlight.
    for (const double zoom : {100.0, 200.0, 70.0}) {
        SCOPED_TRACE(zoom);
        TfrmEditBar dialog;
        showSample(dialog, zoom);
        drag(dialog, {100, 0}, {150, 30});
        // 100 / 96 = 1.0416... truncates to 1.041, and 50 / 96 = 0.5208... truncates to 0.52. The
        // highlight is built from the fields: 1.041 * 96 = 99.9 and 0.52 * 96 = 49.9, truncated to
        // 99 and 49.
        EXPECT_EQ(dialog.edtLeft->text(), "1.041");
        EXPECT_EQ(dialog.edtTop->text(), "0");
        EXPECT_EQ(dialog.edtWidth->text(), "0.52");
        EXPECT_DOUBLE_EQ(dialog.Left(), 1.041);
        EXPECT_DOUBLE_EQ(dialog.Width(), 0.52);
        EXPECT_EQ(onlyRegion(dialog), QRect(99, 0, 49, 49));
    }
}

// Pixels to inches: the quotient times 1000, truncated, over 1000, in extended precision with
// the division first. Where that rounding differs from exact arithmetic (and from double
// precision) the field shows what the extended quotient gives.
TEST_F(SamplePreviewTest, SelectionInchesAreTruncatedToThreeDecimalsInExtendedPrecision) {
    const struct {
        int screenRes, pixels;
        const char* inches;
    } cases[] = {
        {96, 100, "1.041"},  {96, 50, "0.52"},    {96, 0, "0"},       {120, 489, "4.074"},
        {120, 969, "8.075"}, {100, 803, "8.029"}, {100, 201, "2.01"}, {150, 603, "4.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " pixels at " << c.screenRes);
        TfrmEditBar bar;
        bar.setScreenRes(c.screenRes);
        // The viewer's signal is emitted directly, with no sample loaded and the same pixel count
        // in three of its arguments, so Left, Top and Width all show one conversion. For example,
        // 489 / 120 is exactly 4.075, yet the field shows 4.074, because the extended quotient
        // falls just short of 4.075 before it is multiplied and truncated.
        emit bar.pvrBarcode->mouseActivity(ViewerMouseActivity::ButtonUp, 1, c.pixels, c.pixels,
                                           c.pixels, 0);
        EXPECT_EQ(bar.edtLeft->text(), c.inches);
        EXPECT_EQ(bar.edtTop->text(), c.inches);
        EXPECT_EQ(bar.edtWidth->text(), c.inches);
    }
}

TEST_F(SamplePreviewTest, BackwardDragKeepsThePointWhereTheButtonWentDown) {
    TfrmEditText dialog;
    showSample(dialog, 100);
    // The button went down at (150, 240): Left 150 / 96 = 1.5625 truncates to 1.562, Top 240 / 96
    // = 2.5, and Width |102 - 150| / 96 = 0.5.
    drag(dialog, {150, 240}, {102, 200});
    EXPECT_EQ(dialog.edtLeft->text(), "1.562");
    EXPECT_EQ(dialog.edtTop->text(), "2.5");
    EXPECT_DOUBLE_EQ(dialog.Width(), 0.5);
    // The text box takes the drag's width of 48 pixels and a height of 24, starting at 1.562 * 96
    // = 149.9, truncated to 149.
    EXPECT_EQ(onlyRegion(dialog), QRect(149, 240, 48, 24));
}

TEST_F(SamplePreviewTest, PlainClickGivesNoBarcodeSquareButAnUnsizedTextBox) {
    TfrmEditBar bar;
    showSample(bar, 100);
    // The field values give a one-inch square at (96, 0) before the click.
    bar.setLeft(1);
    bar.setWidth(1);
    ASSERT_EQ(onlyRegion(bar), QRect(96, 0, 96, 96));
    // A click without movement sets Left 2, Top 1 and a width of 0.
    drag(bar, {192, 96}, {192, 96});
    EXPECT_DOUBLE_EQ(bar.Left(), 2);
    EXPECT_DOUBLE_EQ(bar.Top(), 1);
    EXPECT_EQ(bar.edtWidth->text(), "0");
    EXPECT_TRUE(bar.pvrBarcode->regions().isEmpty());  // the button-down removed it

    TfrmEditText text;
    showSample(text, 100);
    drag(text, {192, 96}, {192, 96});
    EXPECT_DOUBLE_EQ(text.Width(), 0);
    // The text dialog shows a width of 0 as a box 125 by 24 pixels.
    EXPECT_EQ(onlyRegion(text), QRect(192, 96, 125, 24));
}

TEST_F(SamplePreviewTest, HighlightFollowsTheFields) {
    TfrmEditBar bar;
    prepare(bar);
    bar.setLeft(1);
    bar.setWidth(0.5);
    EXPECT_TRUE(bar.pvrBarcode->regions().isEmpty());  // no sample yet
    load(bar, samplePath);
    // Left 1 inch and Width 0.5 give a 48-pixel square at (96, 0); loading draws it, and typing 2
    // in Top moves it down to 192.
    EXPECT_EQ(onlyRegion(bar), QRect(96, 0, 48, 48));
    QTest::keyClicks(bar.edtTop, "2");
    EXPECT_EQ(onlyRegion(bar), QRect(96, 192, 48, 48));
    QTest::keyClick(bar.edtWidth, '5');  // the width field "0.55"
    // 0.55 * 96 = 52.8, truncated to 52.
    EXPECT_EQ(onlyRegion(bar), QRect(96, 192, 52, 52));
    bar.setPage(2);
    onlyRegion(bar, 2);

    // Less than one pixel wide draws nothing and leaves the highlight on show.
    for (const char* width : {"", "0", "0.01"}) {
        SCOPED_TRACE(width);
        // 0.01 * 96 = 0.96 pixels, under one, like an empty field and 0.
        bar.edtWidth->setText(width);
        EXPECT_EQ(onlyRegion(bar, 2), QRect(96, 192, 52, 52));
    }

    TfrmEditText text;
    prepare(text);
    load(text, samplePath);
    text.setTop(1);
    // With no width, the text box is 125 by 24 pixels at Left 0 and Top 1 inch.
    EXPECT_EQ(onlyRegion(text), QRect(0, 96, 125, 24));
    text.setWidth(2);  // no change hook on the hidden width field
    EXPECT_EQ(onlyRegion(text), QRect(0, 96, 125, 24));
    text.setLeft(0.5);
    // Changing Left redraws with the width written before: 2 inches, or 192 pixels, from 0.5 * 96
    // = 48.
    EXPECT_EQ(onlyRegion(text), QRect(48, 96, 192, 24));
}

TEST_F(SamplePreviewTest, TypingAPageDigitPassesThroughPageOne) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    bar.setPage(2);
    bar.setWidth(1);
    std::vector<int> pagesShown;
    QObject::connect(bar.edtPage, &QLineEdit::textChanged, [&] {
        for (const HighlightRegion& region : bar.pvrBarcode->regions())
            pagesShown.push_back(region.page);
    });
    // The page field's text changes twice, first to empty, which reads page 1, and then to 2, so
    // the highlight passes through page 1.
    QTest::keyClick(bar.edtPage, '2');
    EXPECT_EQ(pagesShown, (std::vector<int>{1, 2}));
}

TEST_F(SamplePreviewTest, APageTheSampleLacksShowsNoHighlight) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    bar.setWidth(1);
    onlyRegion(bar, 1);
    // MaxPage 5 lets the field take a page that the two-page sample lacks.
    bar.setMaxPage(5);
    QTest::keyClick(bar.edtPage, '5');
    EXPECT_EQ(bar.Page(), 5);
    EXPECT_TRUE(bar.pvrBarcode->regions().isEmpty());
    EXPECT_TRUE(scripted.messages.empty());
    bar.setPage(-1);
    EXPECT_TRUE(bar.pvrBarcode->regions().isEmpty());
    bar.setPage(2);
    onlyRegion(bar, 2);
}

TEST_F(SamplePreviewTest, HighlightIsPaintedYellowOverThePage) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    for (const double zoom : {60.0, 140.0}) {
        SCOPED_TRACE(zoom);
        bar.pvrBarcode->setZoom(zoom);
        bar.setLeft(0.5);
        bar.setTop(0.25);
        bar.setWidth(0.5);
        const QImage shown = bar.pvrBarcode->viewport()->grab().toImage();
        // The highlight covers 48 to 96 across and 24 to 72 down, so (72, 48) lies inside it and
        // (72, 144) below it, on bare paper.
        const QRgb inside = shown.pixel(bar.pvrBarcode->viewportPoint(1, {72, 48}));
        const QRgb outside = shown.pixel(bar.pvrBarcode->viewportPoint(1, {72, 144}));
        EXPECT_GT(qRed(inside), 200);
        EXPECT_GT(qGreen(inside), 200);
        // Yellow has high red and green and low blue; paper keeps its blue.
        EXPECT_LT(qBlue(inside), 80);
        EXPECT_GT(qBlue(outside), 200);
    }
}

TEST_F(SamplePreviewTest, ZoomStepsStopAtTheirBounds) {
    TfrmEditBar bar;
    prepare(bar);
    EXPECT_DOUBLE_EQ(bar.pvrBarcode->zoom(), 100);  // no sample: the buttons still step
    bar.btnZoomIn->click();
    EXPECT_DOUBLE_EQ(bar.pvrBarcode->zoom(), 110);
    load(bar, samplePath);
    EXPECT_DOUBLE_EQ(bar.pvrBarcode->zoom(), 110);  // the viewer keeps the value

    const struct {
        double from;
        QPushButton* button;
        double to;
    } steps[] = {
        {195, bar.btnZoomIn, 205}, {205, bar.btnZoomIn, 205}, {200, bar.btnZoomIn, 200},
        {190, bar.btnZoomIn, 200}, {55, bar.btnZoomOut, 45},  {45, bar.btnZoomOut, 45},
        {50, bar.btnZoomOut, 50},  {60, bar.btnZoomOut, 50},
    };
    // Each button steps by 10, but only from below 200 or above 50, so a step can end at 205 or
    // 45, and from there a further step in the same direction does nothing.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        bar.pvrBarcode->setZoom(step.from);
        step.button->click();
        EXPECT_DOUBLE_EQ(bar.pvrBarcode->zoom(), step.to);
    }
}

TEST_F(SamplePreviewTest, ZoomStepRedrawsTheHighlightAtTheNewScale) {
    TfrmEditBar bar;
    showSample(bar, 100);
    bar.setLeft(1);
    bar.setWidth(1);
    bar.btnZoomIn->click();
    EXPECT_EQ(onlyRegion(bar), QRect(96, 0, 96, 96));  // page pixels do not change
    // At 110 %, one inch of 96 page pixels spans 96 * 1.1 = 105.6 view pixels, shown as 106.
    EXPECT_EQ(bar.pvrBarcode->viewportPoint(1, {96, 0}).x() -
                  bar.pvrBarcode->viewportPoint(1, {0, 0}).x(),
              106);
}

TEST_F(SamplePreviewTest, OnlyPdfNamesAreAccepted) {
    // The .pdf ending is matched in any case, and only the last ending counts.
    for (const char* name : {"a.pdf", "b.PDF", "c.Pdf", "d.tar.pdf"}) {
        SCOPED_TRACE(name);
        test::writeSamplePdf(dir.filePath(name), 1);
        TfrmEditBar bar;
        prepare(bar);
        load(bar, dir.filePath(name));
        EXPECT_TRUE(bar.pvrBarcode->isActive());
    }
    EXPECT_TRUE(scripted.messages.empty());

    for (const char* name : {"scan.tif", "sample", "sample.pdf.txt", "sample."}) {
        SCOPED_TRACE(name);
        test::writeSamplePdf(dir.filePath(name), 1);  // a PDF all the same
        TfrmEditBar bar;
        prepare(bar);
        // The refusal asks a message box, so an OK answer is queued first.
        scripted.answerMessage(MessageResult::Ok);
        load(bar, dir.filePath(name));
        ASSERT_EQ(scripted.messages.size(), 1u);
        EXPECT_EQ(scripted.messages[0].kind, MessageKind::Information);
        EXPECT_EQ(scripted.messages[0].text, "Only PDF or TIFF files can be opened.");
        EXPECT_EQ(scripted.messages[0].buttons, MessageButtons::Ok);
        // A refused name leaves no sample active and hides the viewer.
        EXPECT_FALSE(bar.pvrBarcode->isActive());
        EXPECT_FALSE(bar.pvrBarcode->isVisible());
        scripted.messages.clear();
    }
}

TEST_F(SamplePreviewTest, RefusedNameHidesTheViewerButKeepsTheSample) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    scripted.answerMessage(MessageResult::Ok);
    load(bar, dir.filePath("scan.tif"));
    EXPECT_FALSE(bar.pvrBarcode->isVisible());
    // The earlier sample stays loaded though hidden, and the next good load shows the viewer
    // again.
    EXPECT_TRUE(bar.pvrBarcode->isActive());
    bar.setWidth(1);  // refreshes go on in the hidden viewer
    onlyRegion(bar);
    load(bar, samplePath);
    EXPECT_TRUE(bar.pvrBarcode->isVisible());
}

TEST_F(SamplePreviewTest, CancellingTheOpenDialogChangesNothing) {
    TfrmEditText text;
    prepare(text);
    load(text, samplePath);
    text.setWidth(1);
    load(text, QString());
    EXPECT_TRUE(text.pvrBarcode->isActive());
    EXPECT_EQ(text.pvrBarcode->regions().size(), 1);
    EXPECT_TRUE(scripted.messages.empty());
}

// The sample dialog outlives the editors: the next one, of either kind, opens where the last
// sample was chosen; a cancel changes nothing.
TEST_F(SamplePreviewTest, TheSampleDialogOpensInTheFolderOfTheLastSample) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("other"));
    const QString other = dir.filePath("other/sample.pdf");
    test::writeSamplePdf(other, 1);
    {
        // The braces destroy this first editor before the others are built.
        TfrmEditBar bar;
        prepare(bar);
        load(bar, other);
    }
    TfrmEditText text;
    prepare(text);
    load(text, QString());
    load(text, samplePath);
    TfrmEditBar bar;
    prepare(bar);
    load(bar, QString());
    ASSERT_EQ(scripted.fileRequests.size(), 4u);
    const QString otherFolder = QFileInfo(other).absolutePath();
    const QString sampleFolder = QFileInfo(samplePath).absolutePath();
    // The first request has some folder. A cancel leaves the folder at the last chosen sample's,
    // and the text dialog's load of the sample moves it for the barcode dialog that follows.
    EXPECT_FALSE(scripted.fileRequests[0].directory.isEmpty());
    EXPECT_EQ(scripted.fileRequests[1].directory, otherFolder);
    EXPECT_EQ(scripted.fileRequests[2].directory, otherFolder);
    EXPECT_EQ(scripted.fileRequests[3].directory, sampleFolder);
}

TEST_F(SamplePreviewTest, MissingOrUnreadableFileIsShownAsAnErrorAndTheDialogGoesOn) {
    const QString missing = dir.filePath("missing.pdf");
    const QString notPdf = dir.filePath("notes.pdf");
    test::writeNonPdf(notPdf);
    const QString empty = dir.filePath("empty.pdf");
    test::writeNonPdf(empty);
    // Truncating to zero bytes leaves an empty file under a .pdf name.
    QFile(empty).resize(0);
    const QString folder = dir.filePath("folder.pdf");
    // A folder named like a PDF.
    QDir().mkdir(folder);

    for (const QString& path : {missing, notPdf, empty, folder}) {
        SCOPED_TRACE(path.toStdString());
        TfrmEditText text;
        prepare(text);
        scripted.answerMessage(MessageResult::Ok);
        load(text, path);
        ASSERT_EQ(scripted.messages.size(), 1u);
        EXPECT_EQ(scripted.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(scripted.messages[0].text.contains(path))
            << scripted.messages[0].text.toStdString();
        EXPECT_TRUE(scripted.messages[0].text.endsWith('.'));
        // Unlike a refused name, an unreadable file leaves the viewer shown, but with no sample.
        EXPECT_FALSE(text.pvrBarcode->isActive());
        EXPECT_TRUE(text.pvrBarcode->isVisible());
        scripted.messages.clear();

        // Still usable: a good sample loads and a drag works.
        load(text, samplePath);
        text.pvrBarcode->setZoom(100);
        drag(text, {96, 96}, {192, 96});
        EXPECT_DOUBLE_EQ(text.Left(), 1);
        EXPECT_DOUBLE_EQ(text.Width(), 1);
    }
    EXPECT_TRUE(scripted.allAnswered());
}

TEST_F(SamplePreviewTest, FailedLoadKeepsTheSampleOnShow) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    bar.setWidth(1);
    scripted.answerMessage(MessageResult::Ok);
    load(bar, dir.filePath("missing.pdf"));
    EXPECT_TRUE(bar.pvrBarcode->isActive());
    // The earlier two-page sample and its highlight stay after a missing file.
    EXPECT_EQ(bar.pvrBarcode->pageCount(), 2);
    onlyRegion(bar);
}

// Of a damaged file, the page that can be read is shown; the two that cannot stand blank in
// their places, so that the page field still names the page it says.
TEST_F(SamplePreviewTest, ADamagedSampleShowsThePagesThatCanBeRead) {
    TfrmEditBar bar;
    prepare(bar);
    bar.setMaxPage(3);
    // The damaged file is read without a message and counts three pages.
    load(bar, test::damagedXrefStreamPdf());
    EXPECT_TRUE(scripted.messages.empty());
    ASSERT_TRUE(bar.pvrBarcode->isActive());
    EXPECT_EQ(bar.pvrBarcode->pageCount(), 3);
    bar.pvrBarcode->setZoom(100);
    const QImage shown = bar.pvrBarcode->viewport()->grab().toImage();
    // Page 1 of this file is bare paper one inch in.
    EXPECT_GT(qGray(shown.pixel(bar.pvrBarcode->viewportPoint(1, {kPpi, kPpi}))), 200);
    drag(bar, {96, 96}, {192, 96});
    EXPECT_DOUBLE_EQ(bar.Left(), 1);
    EXPECT_DOUBLE_EQ(bar.Width(), 1);
    bar.setPage(3);
    onlyRegion(bar, 3);
    // Page 3 begins 11 * 96 + 10 = 1066 pixels below page 2: a full Letter height plus the gap, so
    // the blank pages keep their place.
    EXPECT_EQ(
        bar.pvrBarcode->viewportPoint(3, {0, 0}).y() - bar.pvrBarcode->viewportPoint(2, {0, 0}).y(),
        11 * kPpi + 10);
}

// A sample that cannot be read within the read deadline is an error, like an unreadable one, and
// the sample shown before stays.
TEST_F(SamplePreviewTest, ASampleNotReadInTimeIsAnErrorAndKeepsTheSampleOnShow) {
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    const QString pipe = dir.filePath("pipe.pdf");
    test::makeBlockingPdfPipe(pipe);
    scripted.answerMessage(MessageResult::Ok);
    {
        // The short deadline is held only for the load inside the braces.
        const test::PdfReadDeadlineScope shortDeadline(std::chrono::milliseconds(250));
        load(bar, pipe);
    }
    ASSERT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(scripted.messages[0].kind, MessageKind::Error);
    // The message gives the deadline in seconds: 250 ms as 0.25.
    EXPECT_EQ(scripted.messages[0].text,
              QStringLiteral("Cannot read \"%1\" as a PDF file: reading it took longer than "
                             "0.25 seconds.")
                  .arg(pipe));
    EXPECT_TRUE(bar.pvrBarcode->isActive());
    EXPECT_EQ(bar.pvrBarcode->pageCount(), 2);
    // The reader given up on the pipe is replaced, and the sample on show is read again.
    bar.pvrBarcode->setZoom(100);
    const QImage shown = bar.pvrBarcode->viewport()->grab().toImage();
    const QPoint markCentre((test::kSampleMark.center() * kPpi).toPoint());
    EXPECT_LT(qGray(shown.pixel(bar.pvrBarcode->viewportPoint(1, markCentre))), 60);
}

// A page still being drawn at the deadline stays white, and the dialog goes on at once.
TEST_F(SamplePreviewTest, APageNotDrawnInTimeStaysWhite) {
    const QString slow = dir.filePath("slow.pdf");
    test::writeSlowPagePdf(slow);
    TfrmEditBar bar;
    prepare(bar);
    // A reader started and ready, so that the short deadline falls on the reading alone.
    ASSERT_TRUE(test::pdfReaderStillReads());
    const test::PdfReadDeadlineScope shortDeadline(std::chrono::milliseconds(250));
    load(bar, slow);
    ASSERT_TRUE(bar.pvrBarcode->isActive());
    bar.pvrBarcode->setZoom(100);
    const QPoint inside(kPpi, 2 * kPpi);
    // A second paint must not finish the page either.
    for (int paint = 0; paint < 2; ++paint) {
        const QImage shown = bar.pvrBarcode->viewport()->grab().toImage();
        EXPECT_EQ(shown.pixel(bar.pvrBarcode->viewportPoint(1, inside)), qRgb(255, 255, 255));
    }
    // The dialog still takes a drag after the page was given up.
    drag(bar, {96, 96}, {192, 96});
    EXPECT_DOUBLE_EQ(bar.Width(), 1);
}

TEST_F(SamplePreviewTest, LoadingAnotherSampleReplacesItAndClearsTheHighlight) {
    const QString onePage = dir.filePath("one.pdf");
    test::writeSamplePdf(onePage, 1);
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    bar.setPage(2);
    bar.setWidth(1);
    onlyRegion(bar, 2);
    load(bar, onePage);
    EXPECT_EQ(bar.pvrBarcode->pageCount(), 1);
    EXPECT_TRUE(bar.pvrBarcode->regions().isEmpty());  // page 2 is not in this sample
}

TEST_F(SamplePreviewTest, TextDialogLetsPendingMessagesRunOnLoadAndSelection) {
    int textRuns = 0;
    // The hook counts each time the dialog lets pending messages run.
    setPendingMessagesHook([&textRuns] { ++textRuns; });
    TfrmEditText text;
    prepare(text);
    load(text, samplePath);
    // The text dialog runs them once on load and once after a selection; the barcode dialog never
    // does.
    EXPECT_EQ(textRuns, 1);
    drag(text, {10, 10}, {20, 20});
    EXPECT_EQ(textRuns, 2);

    int barRuns = 0;
    setPendingMessagesHook([&barRuns] { ++barRuns; });
    TfrmEditBar bar;
    prepare(bar);
    load(bar, samplePath);
    drag(bar, {10, 10}, {20, 20});
    EXPECT_EQ(barRuns, 0);
    // The hook is cleared before textRuns and barRuns go out of scope.
    setPendingMessagesHook({});
}

// At the zooms a placement is dragged at, from half size to the fitted width of a Letter page
// (78 pixels an inch) and full size, every rule and thin slanted line keeps a pixel of ink, and a
// translucent stamp lets the note under it show.
TEST_F(SamplePreviewTest, ThinLinesAndTranslucencyShowAtLowZooms) {
    const QString rules = dir.filePath("rules.pdf");
    test::writeRulesPdf(rules);
    const QString stamped = dir.filePath("stamped.pdf");
    test::writeStampedNotePdf(stamped);
    TfrmEditBar bar;
    // The larger dialog gives the viewer room for the whole drawing at 100 %.
    bar.resize(1200, 1100);
    prepare(bar);
    PdfPageViewer& viewer = *bar.pvrBarcode;
    for (const double zoom : {50.0, 81.25, 100.0}) {
        SCOPED_TRACE(zoom);
        load(bar, rules);
        viewer.setZoom(zoom);
        // At 100 %, 96 / 72 = 1.333 view pixels per PDF point; at 50 %, 0.667.
        const double pixelsPerPoint = kPpi * zoom / 100 / 72;
        // The last page pixel of the drawing, which must lie inside the viewport after scrolling.
        const int side = int(test::kDrawingInches * kPpi) - 1;
        for (const int page : {1, 2}) {
            scrollTo(viewer, page, {0, 0});
            ASSERT_TRUE(
                viewer.viewport()->rect().contains(viewer.viewportPoint(page, {side, side})));
            const QImage shown = viewer.viewport()->grab().toImage();
            const QPoint origin = viewer.viewportPoint(page, {0, 0});
            // PDF points are scaled to view pixels, then shifted to where the page's top-left
            // stands in the viewport.
            const QTransform pointsToView = QTransform::fromTranslate(origin.x(), origin.y())
                                                .scale(pixelsPerPoint, pixelsPerPoint);
            for (const test::DrawnLine& line : test::ruledPageLines(page)) {
                EXPECT_GE(test::leastInkAcross(shown, line, pointsToView), 0.9)
                    << "page " << page << ", width " << line.width << " at " << line.from.x() << ","
                    << line.from.y();
            }
        }

        load(bar, stamped);
        viewer.setZoom(zoom);
        scrollTo(viewer, 1, {0, 0});
        const QImage stamp = viewer.viewport()->grab().toImage();
        auto viewPoint = [&](const QPointF& inches) {
            return viewer.viewportPoint(1, (inches * kPpi).toPoint());
        };
        const QColor stampOnly = stamp.pixelColor(viewPoint(test::kStampOnly));
        EXPECT_EQ(stampOnly.red(), 255);
        EXPECT_NEAR(stampOnly.green(), 178, 3);
        const QRect band(viewPoint(test::kStampedTextBand.topLeft()),
                         viewPoint(test::kStampedTextBand.bottomRight()));
        // With a threshold of 200 here, against 100 at 200 dpi, at least one in ten pixels of the
        // band must count as text.
        EXPECT_GT(test::textPixelsUnderStamp(stamp, band, 200), band.width() * band.height() / 10);
    }
}

// At 75 % of a 96-pixel inch a page is drawn at 72 pixels an inch, as pdftoppm draws it there.
TEST_F(SamplePreviewTest, PagesAreDrawnAsPdftoppmDrawsThem) {
    TfrmEditBar bar;
    bar.resize(1200, 1100);
    prepare(bar);
    PdfPageViewer& viewer = *bar.pvrBarcode;
    for (const test::DrawingPdf& drawing : test::kDrawingPdfs) {
        SCOPED_TRACE(drawing.name);
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(drawing.name));
        drawing.write(path);
        load(bar, path);
        viewer.setZoom(75);
        scrollTo(viewer, 1, {0, 0});
        // At 75 %, 288 pixels are four inches, compared with the same corner of Poppler's 72-dpi
        // page.
        const QRect drawn(viewer.viewportPoint(1, {0, 0}), QSize(288, 288));
        const QImage reference = test::renderPdfPage(
            path, 1, {test::PdfRenderer::Poppler, test::RenderShades::Colour, 72});
        const test::PixelDifference difference = test::pixelDifference(
            viewer.viewport()->grab().toImage().copy(drawn).convertToFormat(QImage::Format_RGB32),
            reference.copy(0, 0, 288, 288));
        EXPECT_LT(difference.mean, 0.5);
        EXPECT_LT(difference.farShare, 0.0005);
    }
}

}  // namespace
}  // namespace corvane
