/*
 * Tests the main window's four grids, shown on screen with a 25-column data file whose second
 * column holds a 100-character value, plus one bar and one text placement. reachCell steps the
 * scroll bars as a user would until a strip of the wanted cell shows, and the tests click there or
 * ask for a tool tip. They check that a clicked cell scrolls fully into view under its header,
 * that columns fit the viewport with long values given whole in a tool tip, and that each import
 * refreshes the grids.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "main_window_fixture.h"

namespace corvane::test {
namespace {

// The grids of the shown window, with more columns and rows than they show at once and a
// value as long as a data value can be.
class MainWindowGridsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Code and Description plus Column3 to Column25 make 25 columns, more than fit across the
        // grid.
        QString header = QStringLiteral("Code,Description");
        for (int column = 3; column <= 25; ++column)
            header += QStringLiteral(",Column%1").arg(column);
        // The first record's Description is the long value. The second record has only two values,
        // so its other columns stay empty.
        loadCsv(header + QStringLiteral("\n7,%1,x\nB,short\n").arg(longValue()));
        addPlacement(window().cdsBars, {{"BarFormat", "18x18"}});
        addPlacement(window().cdsTexts, {{"Font", "Liberation Sans"}, {"Bold", "True"}});
        window().pnlMain->show();
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    static QString longValue() { return QString(100, QChar('W')); }

    // Appends and posts one row whose Name points at the Description column, with every page and
    // position field set to 1.
    static void addPlacement(DataSet& table,
                             std::initializer_list<std::pair<const char*, const char*>> more) {
        table.append();
        table.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Description"));
        for (const char* number : {"Page", "Left", "Top", "Right", "Bottom", "Width"})
            table.fieldByName(QString::fromLatin1(number)).setAsString(QStringLiteral("1"));
        for (const auto& [name, value] : more)
            table.fieldByName(QString::fromLatin1(name)).setAsString(QString::fromLatin1(value));
        table.post();
    }

    std::vector<DataGrid*> grids() {
        TfrmBCMain& w = window();
        return {w.dbgFields, w.dbgBars2, w.dbgTexts2, w.dbgData2};
    }
};

// What a grid shows of a cell that the scroll bars were stepped to, as a user reaches a cell
// by the scroll arrows: at least a strip of it.
QRect reachCell(DataGrid& grid, const QModelIndex& cell) {
    // Each search starts at the top left, so every cell is reached the same way.
    for (QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()})
        bar->setValue(bar->minimum());
    const QRect viewport = grid.viewport()->rect();
    auto shown = [&] { return grid.visualRect(cell).intersected(viewport); };
    // A strip 3 pixels wide and high is enough to click. Stepping stops at each bar's maximum, so
    // a cell that never shows gives an empty rect.
    while (shown().width() < 3 &&
           grid.horizontalScrollBar()->value() < grid.horizontalScrollBar()->maximum())
        grid.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    while (shown().height() < 3 &&
           grid.verticalScrollBar()->value() < grid.verticalScrollBar()->maximum())
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    return shown();
}

std::string cellName(const DataGrid& grid, const QModelIndex& cell) {
    return grid.dataSet()->name().toStdString() + " row " + std::to_string(cell.row()) +
           " column " + std::to_string(cell.column());
}

TEST_F(MainWindowGridsTest, ClickedCellIsShownWholeWithItsHeader) {
    for (DataGrid* grid : grids()) {
        QAbstractItemModel& model = *grid->model();
        ASSERT_GT(model.rowCount(), 0);
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex cell = model.index(row, column);
                const QRect strip = reachCell(*grid, cell);
                ASSERT_FALSE(strip.isEmpty()) << cellName(*grid, cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, strip.center());
                QCoreApplication::processEvents();

                EXPECT_EQ(grid->currentIndex(), cell) << cellName(*grid, cell);
                // After the click, the whole cell lies inside the viewport, not just the strip
                // that was clicked.
                EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(cell)))
                    << cellName(*grid, cell);
                // The column's title stands over the cell, in view.
                EXPECT_TRUE(grid->horizontalHeader()->isVisible());
                // The header section of the column starts at the same x as the cell.
                EXPECT_EQ(grid->horizontalHeader()->sectionViewportPosition(column),
                          grid->visualRect(cell).left())
                    << cellName(*grid, cell);
            }
        }
    }
}

// The columns fit the grid; a value longer than its cell shows its start and, under the mouse,
// the whole of it.
TEST_F(MainWindowGridsTest, LongValuesAreCutAndWholeInTheirToolTip) {
    // No column is wider than the viewport, even the one holding the 100-character value.
    for (DataGrid* grid : grids()) {
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            EXPECT_LE(grid->columnWidth(column), grid->viewport()->width())
                << grid->dataSet()->name().toStdString() << " column " << column;
    }
    struct Case {
        DataGrid* grid;
        QModelIndex cell;
        QString toolTip;
    };
    TfrmBCMain& w = window();
    // Row 1 of the field grid is Description, whose sample is the long value; the code 7 and the
    // value short fit their cells and get no tip.
    const Case cases[] = {
        {w.dbgData2, w.dbgData2->model()->index(0, 1), longValue()},
        {w.dbgFields, w.dbgFields->model()->index(1, 1), longValue()},
        {w.dbgData2, w.dbgData2->model()->index(1, 1), {}},  // "short" fits
        {w.dbgData2, w.dbgData2->model()->index(0, 0), {}},
    };
    for (const Case& c : cases) {
        const QRect strip = reachCell(*c.grid, c.cell);
        QHelpEvent help(QEvent::ToolTip, strip.center(),
                        c.grid->viewport()->mapToGlobal(strip.center()));
        QCoreApplication::sendEvent(c.grid->viewport(), &help);
        // A help event left unaccepted shows no tip and counts as empty text.
        EXPECT_EQ(help.isAccepted() ? QToolTip::text() : QString(), c.toolTip)
            << cellName(*c.grid, c.cell);
    }
    QToolTip::hideText();
}

using ImportedGridsTest = MainWindowFixture;

// After each import the grids show the new tables whole, columns as wide as their values and
// titles ask, the grid on the table's current row.
TEST_F(ImportedGridsTest, GridsShowEachImportWhole) {
    // The second title is longer than any value, so it sets the first column's width; with A, the
    // value 4444 sets it.
    for (const QString& title : {QStringLiteral("A"), QStringLiteral("WWWWWWWWWWWW")}) {
        SCOPED_TRACE(title.toStdString());
        loadCsv(title + QStringLiteral(",B,C\n1,22,333\n4444,5,6\n"));
        QCoreApplication::processEvents();
        DataGrid& data = *window().dbgData2;
        ASSERT_EQ(data.model()->columnCount(), 3);
        EXPECT_EQ(data.model()->rowCount(), 2);
        EXPECT_EQ(data.model()->headerData(0, Qt::Horizontal).toString(), title);
        EXPECT_EQ(data.model()->data(data.model()->index(1, 0)).toString(), QStringLiteral("4444"));
        EXPECT_EQ(data.currentIndex().row(), window().cdsData.currentRow());
        // The column must fit the wider of its title and its longest value, 4444.
        const int widest = std::max(data.columnWidthFor(title.size()), data.columnWidthFor(4));
        EXPECT_GE(data.columnWidth(0), widest);
        EXPECT_GE(data.columnWidth(0), data.fontMetrics().horizontalAdvance(title));
        // The field grid has one row per column; the third row's sample is 333.
        EXPECT_EQ(window().dbgFields->model()->rowCount(), 3);
        EXPECT_EQ(window().dbgFields->model()->data(window().dbgFields->model()->index(2, 1)),
                  QStringLiteral("333"));
    }
}

}  // namespace
}  // namespace corvane::test
