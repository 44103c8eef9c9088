/*
 * Exercises DataGrid, DataNavigator and DataSetModel against an in-memory DataSet. It covers how
 * the model shows fields as text and follows structure changes, and how the grid's current cell
 * and the table's current record track each other. It also checks how display widths size columns,
 * and how in-place edits, keys, navigator buttons, delete prompts and refused moves reach the
 * table. ScriptedDialogs answers every message box and records each request, so tests check its
 * text, kind, buttons and caption. Several steps process events because the grid follows added
 * rows from the event loop.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "data_grid.h"
#include "data_navigator.h"
#include "data_set.h"
#include "data_set_model.h"
#include "support/qt_app.h"
#include "support/scripted_dialogs.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

using Nav = DataNavigator::Button;

// A record table of three rows, like a small imported data file.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A QApplication must exist before any widget is created.
        test::qtApp();
        table.addFieldDef({QStringLiteral("Code"), FieldKind::Text, 100});
        table.addFieldDef({QStringLiteral("City"), FieldKind::Text, 100});
        table.createDataSet();
        // Fields are defined before createDataSet, and rows are added only after it.
        fill();
    }

    void fill() {
        // Emptying first lets fill also reset the table between cases of one test.
        table.emptyDataSet();
        for (const char* code : {"A1", "B2", "C3"}) {
            table.append();
            table.field(0).setAsString(QString::fromUtf8(code));
            table.field(1).setAsString(QStringLiteral("Town"));
            table.post();
        }
        // Every test starts on row 0.
        table.first();
    }

    QStringList codes() {
        QStringList result;
        // Reads the Code column of every row in table order.
        for (int row = 0; row < table.rowCount(); ++row) result << table.cellText(row, 0);
        return result;
    }

    // The open cell editor of an editable grid (closed ones linger until deleted, hidden).
    static QLineEdit* openCellEditor(DataGrid& grid) {
        // Closed editors linger hidden until deleted, so only a visible one counts as open.
        for (auto* editor : grid.viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) return editor;
        }
        return nullptr;
    }

    QLineEdit* cellEditor(DataGrid& grid) {
        QLineEdit* editor = openCellEditor(grid);
        // The failure is recorded but null is still returned, so callers must check the result
        // before using it.
        if (editor == nullptr) ADD_FAILURE() << "no cell editor open";
        return editor;
    }

    // Shown, since a view opens its cell editors only when visible.
    std::unique_ptr<DataGrid> editableGrid() {
        auto grid = std::make_unique<DataGrid>();
        grid->setMode(DataGrid::Mode::EditInPlace);
        grid->setDataSet(&table);
        grid->resize(400, 300);
        grid->show();
        return grid;
    }

    void typeIntoCell(DataGrid& grid, int row, int column, const QString& text) {
        const QModelIndex cell = grid.model()->index(row, column);
        // In edit-in-place mode, making the cell current can already open its editor, so edit is
        // called only when none is open.
        grid.setCurrentIndex(cell);
        if (openCellEditor(grid) == nullptr) grid.edit(cell);
        QLineEdit* editor = cellEditor(grid);
        // A failed ASSERT in a void helper returns from the helper only, and the calling test
        // carries on.
        ASSERT_NE(editor, nullptr);
        // Selecting all makes the typed text replace the cell instead of adding to it.
        editor->selectAll();
        // Sends the whole string as the text of one key event, with no particular key code.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text, Qt::NoModifier);
    }

    DataSet table{QStringLiteral("cdsData")};
    // Every test's message boxes go through this member, so none blocks on a real dialog.
    test::ScriptedDialogs dialogs;
};

TEST_F(GridFixture, ModelShowsChosenFieldsAsText) {
    test::LocaleScope point(test::pointLocale());
    DataSet bars(QStringLiteral("cdsBars"));
    bars.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    bars.addFieldDef({QStringLiteral("Page"), FieldKind::Integer});
    bars.addFieldDef({QStringLiteral("Right"), FieldKind::Float});
    bars.addFieldDef({QStringLiteral("Width"), FieldKind::Float});
    bars.addFieldDef({QStringLiteral("Bold"), FieldKind::Boolean});
    // Listed names are matched ignoring case, and the header takes the field's own spelling
    // ("width" shows as "Width"). The unknown "Missing" is dropped. Columns follow the list's
    // order, so Width is column 1.
    DataSetModel model(bars, {"Name", "width", "Page", "Bold", "Missing"});
    // A closed table shows no rows.
    EXPECT_EQ(model.rowCount(), 0);  // closed
    bars.createDataSet();
    ASSERT_EQ(model.columnCount(), 4);
    const QStringList headers{"Name", "Width", "Page", "Bold"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), headers[column]);

    bars.append();
    bars.field(0).setAsString(QStringLiteral("Code"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    bars.field(3).setAsFloat(0.75);
    bars.field(2).setAsFloat(1.5);  // not shown
    ASSERT_EQ(changed.count(), 1);  // a value written signals its own cell alone
    // Writing Width signals exactly its column 1 cell, while writing the unshown Right field
    // signals nothing.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(0, 1));
    bars.field(4).setAsBoolean(true);
    EXPECT_EQ(model.rowCount(), 1);  // the row being added shows
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("0.75"));
    bars.post();
    // Page was never written, so its cell is empty. The boolean shows as "True".
    const QStringList cells{"Code", "0.75", "", "True"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(model.data(model.index(0, column)).toString(), cells[column]) << column;
    // Float cells are aligned right.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // The model is read-only: cells carry no editable flag and setData refuses.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
}

TEST_F(GridFixture, ModelFollowsNewStructure) {
    // Without a field list the model shows every field and rebuilds on each structure change.
    DataSetModel model(table);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    table.emptyDataSet();
    table.close();
    table.clearFieldDefs();
    table.removeFields();
    EXPECT_EQ(model.columnCount(), 0);
    table.addFieldDef({QStringLiteral("Other"), FieldKind::Text, 100});
    table.createDataSet();
    // Each step of tearing down and rebuilding resets the model, three times at the least.
    EXPECT_GE(resets.count(), 3);
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Other"));
}

TEST_F(GridFixture, CurrentRowFollowsBothWays) {
    DataGrid grid;
    grid.setDataSet(&table);
    // Attaching the table puts the grid on the table's current row.
    EXPECT_EQ(grid.currentIndex().row(), 0);

    table.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);

    grid.setCurrentIndex(grid.model()->index(1, 1));
    // Moving the grid's current cell moves the table's record, whichever column is chosen.
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.field(0).asString(), QStringLiteral("B2"));

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.currentRow(), 2);

    table.emptyDataSet();
    // An empty table leaves the grid with no current cell.
    EXPECT_FALSE(grid.currentIndex().isValid());
    fill();  // after rows were added the grid follows from the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    table.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

TEST_F(GridFixture, RowsAddedAndRemovedKeepGridAndTableTogether) {
    DataGrid grid;
    grid.setDataSet(&table);
    DataNavigator navigator;
    navigator.setDataSet(&table);
    table.moveTo(1);
    // Insert adds a row above the current one, making four rows with the new one at row 1.
    navigator.button(Nav::Insert)->click();  // a new row above "B2"
    QCoreApplication::processEvents();
    EXPECT_EQ(table.state(), DataSet::State::Insert);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 1);

    navigator.button(Nav::Cancel)->click();
    QCoreApplication::processEvents();
    // Cancel drops the inserted row and the grid stays on row 1, now B2 again.
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(grid.currentIndex().row(), 1);

    table.last();
    table.deleteRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(codes(), (QStringList{"A1", "B2"}));
    // Deleting the last of three rows leaves both grid and table on the new last row, row 1.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(table.currentRow(), 1);
}

TEST_F(GridFixture, ReadOnlyGridSelectsWholeRows) {
    DataGrid grid;
    grid.setDataSet(&table);
    // A grid not in edit-in-place mode selects whole rows and opens no editors.
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    table.field(0).setDisplayWidth(30);
    // A display width set while the grid is attached resizes its column at once.
    EXPECT_EQ(grid.columnWidth(0), grid.columnWidthFor(30));
}

// A display width sizes the column that shows its field, whatever the columns' order; no column
// grows past the grid, and the last one is cut to the room beside the others.
TEST_F(GridFixture, DisplayWidthSizesItsOwnColumnWithinTheGrid) {
    DataSet bars(QStringLiteral("cdsBars"));
    bars.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    bars.addFieldDef({QStringLiteral("Page"), FieldKind::Integer});
    bars.addFieldDef({QStringLiteral("Left"), FieldKind::Float});
    bars.createDataSet();
    DataGrid grid;
    grid.resize(400, 200);
    // Columns show Left, Name, Page, while the table's field order is Name, Page, Left, so field
    // indexes and column numbers differ.
    grid.setDataSet(&bars, {"Left", "name", "Page"});
    const int widest = grid.widestColumn();
    // The widest column fits more than 40 and fewer than 50 characters, so a width of 100 is
    // always capped.
    ASSERT_LT(grid.columnWidthFor(40), widest);
    ASSERT_GT(grid.columnWidthFor(50), widest);
    auto widths = [&] {
        return std::vector<int>{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
    };
    // Columns whose fields were given no width sit at the width for 10.
    const int ten = grid.columnWidthFor(10);

    bars.field(0).setDisplayWidth(20);  // Name, in the middle
    EXPECT_EQ(widths(), (std::vector<int>{ten, grid.columnWidthFor(20), ten}));
    bars.field(2).setDisplayWidth(1);  // Left, first; its title is wider than a digit
    const int left = grid.columnWidth(0);
    EXPECT_GT(left, grid.columnWidthFor(1));
    EXPECT_LT(left, ten);
    bars.field(0).setDisplayWidth(100);  // as wide as the grid, no wider
    EXPECT_EQ(widths(), (std::vector<int>{left, widest, ten}));
    bars.field(1).setDisplayWidth(100);  // the last column with no room beside the others
    // The last column gets no room beside Left and a full-width Name, and it stays at the widest
    // size.
    EXPECT_EQ(widths(), (std::vector<int>{left, widest, widest}));
    bars.field(0).setDisplayWidth(12);  // now it has room
    // With Name back to 12 there is room, so Page is cut to widest minus the other two widths.
    EXPECT_EQ(widths(), (std::vector<int>{left, grid.columnWidthFor(12),
                                          widest - left - grid.columnWidthFor(12)}));
}

TEST_F(GridFixture, CtrlDeleteAsksAndDeletesOnOk) {
    struct Case {
        MessageResult answer;
        QStringList left;
    };
    // Ok deletes the current row B2, and Cancel leaves all three.
    const Case cases[] = {
        {MessageResult::Ok, {"A1", "C3"}},
        {MessageResult::Cancel, {"A1", "B2", "C3"}},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the three rows and clears recorded messages so the counts start from
        // zero.
        fill();
        DataGrid grid;
        grid.setDataSet(&table);
        table.moveTo(1);
        dialogs.messages.clear();
        dialogs.answerMessage(c.answer);
        // Ctrl+Delete asks through a confirmation box before deleting.
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const MessageRequest& asked = dialogs.messages[0];
        EXPECT_EQ(asked.text, QStringLiteral("Delete record?"));
        EXPECT_EQ(asked.kind, MessageKind::Confirmation);
        EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(asked.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(codes(), c.left);
    }
}

TEST_F(GridFixture, CtrlDeleteOnAnEmptyTableAsksNothing) {
    DataGrid grid;
    grid.setDataSet(&table);
    table.emptyDataSet();
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // With no record to delete, no confirmation is shown.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GridFixture, InPlaceEditReachesTheTable) {
    auto editable = editableGrid();
    DataGrid& grid = *editable;
    typeIntoCell(grid, 0, 1, QStringLiteral("Lyon"));
    // Typing alone, with no explicit edit call, puts the table into Edit.
    EXPECT_EQ(table.state(), DataSet::State::Edit);  // typing starts the edit

    grid.setCurrentIndex(grid.model()->index(2, 1));  // leaving the row posts it
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(table.currentRow(), 2);
    // The earlier edit was posted into row 0 when the grid moved to row 2.
    EXPECT_EQ(table.cellText(0, 1), QStringLiteral("Lyon"));

    typeIntoCell(grid, 2, 1, QStringLiteral("\u0141\u00F3d\u017A"));  // stored as ANSI
    table.post();  // the open editor's text is written before the post
    // Characters outside the ANSI code page come back as '?'.
    EXPECT_EQ(table.cellText(2, 1), QStringLiteral("?\u00F3d?"));
}

TEST_F(GridFixture, EditableGridAddsRowsByKeys) {
    auto editable = editableGrid();
    DataGrid& grid = *editable;
    table.last();
    QCoreApplication::processEvents();
    // The row must be current before the key, so pending events are processed first.
    QTest::keyClick(&grid, Qt::Key_Down);  // on the last row: a new row at the end
    QCoreApplication::processEvents();
    EXPECT_EQ(table.state(), DataSet::State::Insert);
    EXPECT_EQ(table.currentRow(), 3);
    // A second Down on the untouched new row neither posts it nor adds another.
    QTest::keyClick(&grid, Qt::Key_Down);  // not a second one while it is untouched
    EXPECT_EQ(table.rowCount(), 4);

    typeIntoCell(grid, 3, 0, QStringLiteral("D4"));
    // Moving up posts the typed row, which keeps its place at the end.
    QTest::keyClick(&grid, Qt::Key_Up);  // leaving it posts it
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3", "D4"}));

    QTest::keyClick(&grid, Qt::Key_Insert);  // above the current row; dropped when left untouched
    EXPECT_EQ(table.state(), DataSet::State::Insert);
    // The grid sat on row 2 (C3) after moving up, so the new row takes row 2.
    EXPECT_EQ(table.currentRow(), 2);
    table.first();
    // Leaving the untouched row drops it, so the table is unchanged.
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3", "D4"}));
}

TEST_F(GridFixture, CtrlDeleteInsideTheCellEditorDeletesTheRow) {
    auto editable = editableGrid();
    DataGrid& grid = *editable;
    typeIntoCell(grid, 1, 0, QStringLiteral("typed"));
    dialogs.answerMessage(MessageResult::Ok);
    // The shortcut works while the cell editor has focus. The row goes even though its typed text
    // was never posted.
    QTest::keyClick(cellEditor(grid), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(codes(), (QStringList{"A1", "C3"}));
}

// Escape in the cell editor cancels the whole row edit, so the typed text never reaches the table.
TEST_F(GridFixture, EscapeGivesUpTheUnfinishedRow) {
    auto editable = editableGrid();
    DataGrid& grid = *editable;
    typeIntoCell(grid, 0, 0, QStringLiteral("dropped"));
    QTest::keyClick(cellEditor(grid), Qt::Key_Escape);
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3"}));
}

TEST_F(GridFixture, RefusedMoveIsShownAndTheGridStays) {
    DataSet required(QStringLiteral("cdsBars"));
    // The fourth field of the definition marks Name as required.
    required.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50, true});
    required.addFieldDef({QStringLiteral("Page"), FieldKind::Integer});
    required.createDataSet();
    required.append();
    required.field(0).setAsString(QStringLiteral("kept"));
    required.post();
    required.append();
    // The appended row stays unposted and current at row 1.
    required.field(1).setAsInteger(2);  // written, but the required name is missing

    DataGrid grid;
    grid.setDataSet(&required);
    // The answer is queued before the move because the error box appears during the move.
    dialogs.answerMessage(MessageResult::Ok);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Field 'Name' must have a value."));
    // The refused post keeps the table on the unfinished row, and the grid goes back to it.
    EXPECT_EQ(required.currentRow(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(GridFixture, DoubleClickAnywhereIsSignalled) {
    DataGrid grid;
    grid.setDataSet(&table);
    grid.resize(300, 300);
    grid.show();
    QSignalSpy clicks(&grid, &DataGrid::gridDoubleClicked);
    // The vertical header's length spans all rows, so 20 pixels past it lies below the last row.
    const int belowRows = grid.verticalHeader()->length() + 20;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, belowRows));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // A double click below the rows signals just as one on a cell does.
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(GridFixture, OutlivingTheirTableLeavesGridAndNavigatorEmpty) {
    auto shortLived = std::make_unique<DataSet>(QStringLiteral("cdsFields"));
    shortLived->addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    shortLived->createDataSet();
    shortLived->append();
    shortLived->post();
    DataGrid grid;
    grid.setDataSet(shortLived.get());
    grid.show();
    DataNavigator navigator;
    navigator.setDataSet(shortLived.get());
    // The table is destroyed while grid and navigator still point at it.
    shortLived.reset();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 0);
    grid.repaint();
    // Neither the repaint nor Ctrl+Delete may reach the destroyed table.
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_FALSE(navigator.button(Nav::Insert)->isEnabled());
}

TEST_F(GridFixture, NavigatorHintsAndEnabledButtons) {
    DataNavigator navigator;
    const char* hints[] = {"First record", "Prior record",  "Next record",
                           "Last record",  "Insert record", "Delete record",
                           "Edit record",  "Post edit",     "Cancel edit"};
    // Each button's tool tip follows the button order of the enum.
    for (int i = 0; i < DataNavigator::kButtonCount; ++i)
        EXPECT_EQ(navigator.button(static_cast<Nav>(i))->toolTip(), QString::fromUtf8(hints[i]));

    DataSet closed(QStringLiteral("cdsData"));
    DataSet empty(QStringLiteral("cdsBars"));
    empty.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
    empty.createDataSet();
    // Enabled buttons, in the order first, prior, next, last, insert, delete, edit, post, cancel.
    struct Case {
        const char* what;
        DataSet* table;
        std::function<void()> arrange;
        const char* enabled;
    };
    const Case cases[] = {
        {"closed", &closed, [] {}, "---------"},
        {"empty", &empty, [] {}, "----x-x--"},
        {"on the first row", &table, [&] { table.first(); }, "--xxxxx--"},
        {"on a middle row", &table, [&] { table.moveTo(1); }, "xxxxxxx--"},
        {"on the last row", &table, [&] { table.last(); }, "xx--xxx--"},
        {"editing", &table, [&] { table.edit(); }, "xx--xx-xx"},
        {"adding to an empty table", &empty, [&] { empty.append(); }, "----xx-xx"},
    };
    for (const Case& c : cases) {
        // Switching tables on the same navigator must refresh every button's state.
        navigator.setDataSet(c.table);
        c.arrange();
        QString shown;
        for (int i = 0; i < DataNavigator::kButtonCount; ++i)
            shown += navigator.button(static_cast<Nav>(i))->isEnabled() ? 'x' : '-';
        EXPECT_EQ(shown, QString::fromUtf8(c.enabled)) << c.what;
    }
}

TEST_F(GridFixture, NavigatorButtonsActOnTheTable) {
    DataNavigator navigator;
    navigator.setDataSet(&table);
    navigator.button(Nav::Next)->click();
    EXPECT_EQ(table.currentRow(), 1);
    navigator.button(Nav::Last)->click();
    EXPECT_EQ(table.currentRow(), 2);
    navigator.button(Nav::Prior)->click();
    navigator.button(Nav::First)->click();
    EXPECT_EQ(table.currentRow(), 0);

    // Insert on row 0 puts the new row at the top, so Z9 becomes the first code.
    navigator.button(Nav::Insert)->click();
    EXPECT_EQ(table.state(), DataSet::State::Insert);
    table.field(0).setAsString(QStringLiteral("Z9"));
    navigator.button(Nav::Post)->click();
    EXPECT_EQ(codes(), (QStringList{"Z9", "A1", "B2", "C3"}));

    navigator.button(Nav::Edit)->click();
    table.field(0).setAsString(QStringLiteral("dropped"));
    navigator.button(Nav::Cancel)->click();
    // Cancel restores the value from before the edit.
    EXPECT_EQ(table.field(0).asString(), QStringLiteral("Z9"));

    dialogs.answerMessage(MessageResult::Cancel);
    // Delete asks first. A Cancel answer keeps all four rows, and Ok deletes the current Z9.
    navigator.button(Nav::Delete)->click();
    EXPECT_EQ(table.recordCount(), 4);
    dialogs.answerMessage(MessageResult::Ok);
    navigator.button(Nav::Delete)->click();
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Delete record?"));
    EXPECT_EQ(dialogs.messages[1].buttons, MessageButtons::OkCancel);
}

TEST_F(GridFixture, NavigatorPostWritesTheGridsOpenEditor) {
    auto editable = editableGrid();
    DataGrid& grid = *editable;
    DataNavigator navigator;
    navigator.setDataSet(&table);
    typeIntoCell(grid, 1, 0, QStringLiteral("B22"));
    ASSERT_TRUE(navigator.button(Nav::Post)->isEnabled());
    // Post must write the grid's open editor text into the table before posting.
    navigator.button(Nav::Post)->click();
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(codes(), (QStringList{"A1", "B22", "C3"}));
}

TEST_F(GridFixture, NavigatorShowsTableErrors) {
    DataSet required(QStringLiteral("cdsBars"));
    required.addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50, true});
    required.createDataSet();
    DataNavigator navigator;
    navigator.setDataSet(&required);
    navigator.button(Nav::Insert)->click();
    dialogs.answerMessage(MessageResult::Ok);
    // The refused post shows the table's error in a box captioned with the program name, and the
    // table stays in Insert.
    navigator.button(Nav::Post)->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Corvane"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Field 'Name' must have a value."));
    EXPECT_EQ(required.state(), DataSet::State::Insert);
}

}  // namespace
}  // namespace corvane
