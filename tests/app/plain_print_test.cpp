/*
 * Tests the barcode format table and the plain print job. The fixture's print() builds a fresh
 * in-memory page list of size 8.5 by 11, runs printPlainJob over the test tables with a
 * pages-per-record count and a current-record flag, and the checks render pages at 300 dpi.
 * Placements are found again by turning their inch squares into pixel squares, then decoding the
 * Data Matrix there or measuring the share of dark pixels. The cases cover paging per record,
 * cutting values to a format's cap, outlines of empty values, empty tables, current-record jobs,
 * drawing order and the error for a missing column.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "Datamatrix.h"
#include "bar_format.h"
#include "plain_print.h"
#include "print_test_tables.h"
#include "report_base.h"
#include "report_output.h"
#include "support/barcode_decoder.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

using test::addBar;
using test::addText;
using test::decodeDataMatrixIn;
using test::squareInPixels;

// Pixels per inch of rendered pages; decodeAt converts placements with the same value, so the two
// must stay equal.
constexpr double Dpi = 300;

TEST(BarFormatTable, SelectsTheRowByExactText) {
    // Only the six exact lowercase texts select their own row; a changed case, a blank before or
    // after, empty text or an unknown size all fall back to the 22x22 row, 22 modules with cap 43.
    const struct {
        const char* text;
        TFormat format;
        int modules;
        int cap;
    } cases[] = {
        {"14x14", C14X14, 14, 10}, {"16x16", C16X16, 16, 16},  {"18x18", C18X18, 18, 25},
        {"20x20", C20X20, 20, 31}, {"22x22", C22X22, 22, 43},  {"24x24", C24X24, 24, 52},
        {"14X14", C22X22, 22, 43}, {" 14x14", C22X22, 22, 43}, {"14x14 ", C22X22, 22, 43},
        {"", C22X22, 22, 43},      {"26x26", C22X22, 22, 43},  {"AUTO", C22X22, 22, 43},
    };
    for (const auto& c : cases) {
        const BarFormat row = barFormatFor(QString::fromLatin1(c.text));
        EXPECT_EQ(row.format, c.format) << '"' << c.text << '"';
        EXPECT_EQ(row.modules, c.modules) << '"' << c.text << '"';
        EXPECT_EQ(row.cap, c.cap) << '"' << c.text << '"';
    }
    // barcodeBitmapSide is checked at the two ends of the table only: 14 gives 140 and 24 gives
    // 210.
    EXPECT_EQ(barcodeBitmapSide(14), 140);
    EXPECT_EQ(barcodeBitmapSide(24), 210);
}

// Runs the plain print's loop into a page list, as the print event does.
class PlainPrintTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }

    // A new page list and report are made on every call, so a second print in one test replaces
    // the first one's pages.
    void print(int pagesPerRecord, bool currentRecordOnly = false) {
        pages = std::make_unique<ReportDisplayList>(QSizeF(8.5, 11), ReportStreamMode::smMemory);
        BaseReport report(*pages);
        // The data table's cursor is left where the job ends it, which later tests read back.
        printPlainJob(report, t.tables(), pagesPerRecord, currentRecordOnly);
    }

    QImage page(int index, double dpi = Dpi) const { return renderReportPage(*pages, index, dpi); }

    // Decodes the square of an inch placement on a 300 dpi rendering; nullopt when nothing decodes
    // there.
    std::optional<std::string> decodeAt(int pageIndex, double left, double top, double width) {
        return decodeDataMatrixIn(page(pageIndex), squareInPixels(left, top, width, Dpi));
    }

    // A page is blank when no pixel of its 40 dpi rendering is dark.
    bool blank(int pageIndex) const {
        const QImage image = page(pageIndex, 40);
        return test::darkShare(image, image.rect()) == 0;
    }

    // Holds the data, bars and texts tables the job reads; tables() hands them to the job.
    test::PrintTestTables t;
    std::unique_ptr<ReportDisplayList> pages;
};

TEST_F(PlainPrintTest, EveryRecordGetsItsPagesWithTheBarcodesOfEachPage) {
    // "FIRST-0001" has ten characters, the 14x14 cap, so it prints whole.
    t.setRecords({"Code", "Serial"}, {{"FIRST-0001", "11111"}, {"SECOND-002", "22222"}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addBar(t.bars, "Serial", 2, 4.0, 2.0, 1.2, "16x16");
    addBar(t.bars, "Code", 3, 2.0, 7.0, 1.5, "22x22");
    addBar(t.bars, "serial", 3, 5.0, 7.0, 1.0, "18x18");  // column names ignore case
    addBar(t.bars, "Code", 4, 3.0, 4.0, 1.0, "14x14");    // above the page count
    addBar(t.bars, "Code", 0, 3.0, 4.0, 1.0, "14x14");    // below page 1
    // Three pages per record give 6 pages; record r's page p lands at index r * 3 + p - 1, so the
    // second record's page 3 is index 5.
    print(3);

    ASSERT_EQ(pages->pageCount(), 6);
    const struct {
        int page;
        double left, top, width;
        const char* value;
    } expected[] = {
        {0, 1.0, 1.0, 1.0, "FIRST-0001"}, {1, 4.0, 2.0, 1.2, "11111"},
        {2, 2.0, 7.0, 1.5, "FIRST-0001"}, {2, 5.0, 7.0, 1.0, "11111"},
        {3, 1.0, 1.0, 1.0, "SECOND-002"}, {4, 4.0, 2.0, 1.2, "22222"},
        {5, 2.0, 7.0, 1.5, "SECOND-002"}, {5, 5.0, 7.0, 1.0, "22222"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(decodeAt(e.page, e.left, e.top, e.width), std::string(e.value))
            << "page " << e.page + 1;
    }
    // The page 4 and page 0 placements share the square at 3, 4; no page has dark pixels there, so
    // neither printed.
    for (int index = 0; index < 6; ++index) {
        const QRect unused = squareInPixels(3.0, 4.0, 1.0, 40).toAlignedRect();
        EXPECT_EQ(test::darkShare(page(index, 40), unused), 0) << "page " << index + 1;
    }
    // Records 1 and 2 only differ in their values: page 2 has no placement of page 1.
    EXPECT_FALSE(decodeAt(1, 1.0, 1.0, 1.0).has_value());
    // A job for all records leaves the table at eof with the last record, row 1, current.
    EXPECT_TRUE(t.data.eof());
    EXPECT_EQ(t.data.currentRow(), 1);
}

// The value is cut to the bar format's cap before the escapes are expanded, and a value that
// needs a larger symbol than the named size still prints whole and decodes.
TEST_F(PlainPrintTest, ValuesAreCutToTheCapAndAlwaysDecode) {
    // 60 characters, more than any cap.
    const QString letters60 =
        QString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567");
    // Each case: the format text, the value, and the bytes the symbol must decode to.
    const struct {
        QString barFormat;
        QString value;
        QByteArray encoded;
    } cases[] = {
        {"14x14", "ABCDEFGHIJKL", "ABCDEFGHIJ"},
        {"24x24", letters60, letters60.left(52).toLatin1()},
        {"22x22", letters60, letters60.left(43).toLatin1()},
        {"20x20", QString(31, QChar(0xC4)), QByteArray(31, char(0xC4))},
        {"14X14", letters60, letters60.left(43).toLatin1()},
        {" 16x16", letters60, letters60.left(43).toLatin1()},
        {"", letters60, letters60.left(43).toLatin1()},
        {"16x16", "AB~d067", "ABC"},
        {"14x14", "0123456789~d065", "0123456789"},
    };
    // 12 letters on 14x14 keep 10; 24x24 and 22x22 keep 52 and 43; format texts that are not exact
    // fall back to 43; 31 copies of one character above 0x7F fit the 20x20 cap and decode as
    // single Latin-1 bytes; "AB~d067" has 7 characters, under 16, and its escape expands to one
    // character, giving ABC; "0123456789~d065" has 15, so the cut to 10 drops the escape before it
    // could expand.
    QStringList columns;
    QStringList values;
    int i = 0;
    for (const auto& c : cases) {
        columns << QString("V%1").arg(i);
        values << c.value;
        // Nine 2-inch squares in a three-by-three grid: left 0.4 + (i % 3) * 2.8 and top 0.4 + (i
        // / 3) * 3.5, so i = 5 sits at 6.0, 3.9.
        addBar(t.bars, columns.back(), 1, 0.4 + (i % 3) * 2.8, 0.4 + (i / 3) * 3.5, 2.0,
               c.barFormat);
        ++i;
    }
    // One record holding all nine values, one column V0 to V8 per case.
    t.setRecords(columns, {values});
    print(1);

    ASSERT_EQ(pages->pageCount(), 1);
    const QImage image = page(0);
    i = 0;
    for (const auto& c : cases) {
        const auto decoded = decodeDataMatrixIn(
            image, squareInPixels(0.4 + (i % 3) * 2.8, 0.4 + (i / 3) * 3.5, 2.0, Dpi));
        EXPECT_EQ(decoded, c.encoded.toStdString()) << '"' << c.barFormat.toStdString() << '"';
        ++i;
    }
}

TEST_F(PlainPrintTest, AnEmptyValueGetsOnlyItsOutline) {
    t.setRecords({"Code", "Empty"}, {{"VALUE", ""}});
    addBar(t.bars, "Empty", 1, 1.0, 1.0, 1.0, "22x22");  // before any barcode: the starting pen
    addBar(t.bars, "Code", 1, 3.0, 1.0, 1.0, "22x22");
    addBar(t.bars, "Empty", 1, 5.0, 1.0, 1.0, "22x22");  // after one: black, 1/100 inch
    print(1);

    const QImage image = page(0);
    // The starting pen is one device pixel wide; after a barcode it is 1/100 inch (3 pixels).
    const struct {
        double left;
        int lineWidth;
    } outlines[] = {{1.0, 1}, {5.0, 3}};
    for (const auto& o : outlines) {
        const QRect square = squareInPixels(o.left, 1.0, 1.0, Dpi).toAlignedRect();
        // Shrinking the square by 6 pixels on each side leaves its inside, which must stay white:
        // only the outline is drawn.
        EXPECT_EQ(test::darkShare(image, square.adjusted(6, 6, -6, -6)), 0) << o.left;
        // An 11-pixel row straddling the left edge at mid-height; its dark share times 11 counts
        // its dark pixels, which is the line width.
        const QRect acrossLeftEdge(square.left() - 5, square.center().y(), 11, 1);
        const int darkPixels = qRound(test::darkShare(image, acrossLeftEdge) * 11);
        EXPECT_EQ(darkPixels, o.lineWidth) << o.left;
    }
    // The outline of a printed barcode is silver.
    const QPoint onEdge = squareInPixels(3.0, 1.0, 1.0, Dpi).toAlignedRect().center();
    // Reads the pixel on the left edge, x = 3.0 * 300 = 900, at the square's middle height.
    const QColor edge = image.pixelColor(int(3.0 * Dpi), onEdge.y());
    // Grey near 192: red within 24 of 192 and blue equal to red.
    EXPECT_NEAR(edge.red(), 192, 24);
    EXPECT_EQ(edge.red(), edge.blue());
    // The outline does not keep the symbol from decoding.
    EXPECT_EQ(decodeAt(0, 3.0, 1.0, 1.0), std::string("VALUE"));
}

TEST_F(PlainPrintTest, APageCountBelowOnePrintsOneEmptyPagePerRecord) {
    t.setRecords({"Code"}, {{"A1"}, {"B2"}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    addText(t.texts, "Code", 0, 1.0, 3.0, "Arial", 12, false);
    // A count of 0 or below still yields one page per record, two here, with nothing drawn on
    // them, the page 1 barcode and the page 0 text included.
    for (int count : {0, -3}) {
        // The previous round left the table at its end, so each round rewinds to the first record.
        t.data.first();
        print(count);
        ASSERT_EQ(pages->pageCount(), 2) << count;
        EXPECT_TRUE(blank(0) && blank(1)) << count;
    }
}

TEST_F(PlainPrintTest, AnEmptyDataTableGivesOneEmptyPage) {
    t.setRecords({"Code"}, {});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    // Even at three pages per record, a table with no records gives one blank page.
    print(3);
    ASSERT_EQ(pages->pageCount(), 1);
    EXPECT_TRUE(blank(0));
}

TEST_F(PlainPrintTest, ACurrentRecordJobPrintsThatRecordAndStaysOnIt) {
    t.setRecords({"Code"}, {{"REC-1"}, {"REC-2"}, {"REC-3"}});
    addBar(t.bars, "Code", 2, 1.0, 1.0, 1.0, "16x16");
    // Row 1, REC-2, becomes current.
    t.data.next();
    // Two pages for that record alone; its bar is on page 2, index 1.
    print(2, true);
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(decodeAt(1, 1.0, 1.0, 1.0), std::string("REC-2"));
    // The job leaves the cursor on the record it printed, not at eof.
    EXPECT_EQ(t.data.currentRow(), 1);
    EXPECT_FALSE(t.data.eof());
}

// After a job for all records the table stands at its end, on the last record its grid shows.
TEST_F(PlainPrintTest, ACurrentRecordJobAtTheTablesEndPrintsTheLastRecord) {
    t.setRecords({"Code"}, {{"REC-1"}, {"REC-2"}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "16x16");
    print(1);
    ASSERT_TRUE(t.data.eof());
    // With eof set, the current-record job prints the last record; its page 2 has no placement and
    // stays blank.
    print(2, true);
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(decodeAt(0, 1.0, 1.0, 1.0), std::string("REC-2"));
    EXPECT_TRUE(blank(1));
    EXPECT_EQ(t.data.currentRow(), 1);
}

TEST_F(PlainPrintTest, ACurrentRecordJobOnAnEmptyDataTableGivesOneEmptyPage) {
    t.setRecords({"Code"}, {});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "14x14");
    print(2, true);
    ASSERT_EQ(pages->pageCount(), 1);
    EXPECT_TRUE(blank(0));
}

TEST_F(PlainPrintTest, TextsPrintWholeFromTheirPosition) {
    const QString longText = QString("A text far longer than its placement is wide, printed whole");
    t.setRecords({"Code", "Label"}, {{"CODE-1", longText}});
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "22x22");
    addText(t.texts, "Label", 1, 1.0, 1.5, "Arial", 14, true);
    print(1);

    const QImage image = page(0);
    // The baseline is at 1.5 inch: the glyphs stand above it and reach far past 2 inches.
    const QRect pastTheWidth(int(4.0 * Dpi), int(1.4 * Dpi), int(3 * Dpi), int(0.1 * Dpi));
    EXPECT_GT(test::darkShare(image, pastTheWidth), 0.02);
    // The strip from 1.55 to 1.85 inches down must stay white: nothing of the text is carried onto
    // a further line.
    const QRect belowTheLine(int(4.0 * Dpi), int(1.55 * Dpi), int(3 * Dpi), int(0.3 * Dpi));
    EXPECT_EQ(test::darkShare(image, belowTheLine), 0);
}

// A 22x22 symbol in a 1-inch square leaves about 0.1 inch of white at its left: a text that
// runs across that margin shows there only when it is drawn after the barcode.
TEST_F(PlainPrintTest, ATextOnABarcodeIsDrawnOverIt) {
    t.setRecords({"Code", "Label"}, {{"CODE-1", "MMMMMM"}});
    addText(t.texts, "Label", 1, 0.9, 1.5, "Arial", 28, true);  // before the barcode in its table
    addBar(t.bars, "Code", 1, 1.0, 1.0, 1.0, "22x22");
    print(1);

    const QImage image = page(0);
    // A strip 1.01 to 1.08 inch across, inside the white margin left of the symbol, and 1.3 to
    // 1.48 inch down.
    const QRect leftMargin(int(1.01 * Dpi), int(1.3 * Dpi), int(0.07 * Dpi), int(0.18 * Dpi));
    // Dark pixels there show the text was painted after the barcode, although its row was added
    // first.
    EXPECT_GT(test::darkShare(image, leftMargin), 0.05);
}

TEST_F(PlainPrintTest, APlacementOfAMissingColumnEndsTheJobWithFieldNotFound) {
    t.setRecords({"Code"}, {{"REC-1"}});
    // One case puts the missing column in a barcode placement, the other in a text placement.
    const struct { bool barcode; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        // Both placement tables are emptied so the missing-column placement is the only one in the
        // job.
        t.bars.emptyDataSet();
        t.texts.emptyDataSet();
        if (c.barcode) {
            addBar(t.bars, "Gone", 1, 1.0, 1.0, 1.0, "14x14");
        } else {
            addText(t.texts, "Gone", 1, 1.0, 1.0, "Arial", 12, false);
        }
        t.data.first();
        // errorOf returns the message of the error the job raised, naming the data table and the
        // column.
        EXPECT_EQ(test::errorOf([&] { print(1); }), "cdsData: Field 'Gone' not found");
    }
}

}  // namespace
}  // namespace corvane
