// The main window under the keyboard: Tab order, the grids' keys and Enter on buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"
#include "print_test_tables.h"
#include "support/scripted_dialogs.h"

namespace corvane::test {
namespace {

using Nav = DataNavigator::Button;

// A window shown and active, with a data file of three columns and two records opened as the
// user opens it, and two placements of each kind.
class MainWindowKeysTest : public MainWindowFixture {
protected:
    // Activation is waited for here but checked in SetUp, where a fatal assertion can stop the
    // test.
    MainWindowKeysTest() {
        TfrmBCMain& w = window();
        w.show();
        QApplication::setActiveWindow(&w);
        activated_ = QTest::qWaitForWindowActive(&w);
        // The answer is queued before ClearCurrentSettings1 triggers, because the command asks for
        // a data file.
        dialogs.answerOpenFile(
            writeCsv("data.csv", "Code,Serial,Label\r\nA1,S1,L1\r\nB2,S2,L2\r\n"));
        w.ClearCurrentSettings1->trigger();
        for (const char* column : {"Code", "Serial"}) {
            addBar(w.cdsBars, column, 1, 1.0, 1.0, 1.0, "14x14");
            addText(w.cdsTexts, column, 1, 1.0, 3.0, "Arial", 12, false);
        }
        // Pending events run so the grids show the new rows before any key is pressed.
        QCoreApplication::processEvents();
    }

    void SetUp() override {
        ASSERT_TRUE(activated_);
        ASSERT_FALSE(window().pnlMain->isHidden());
    }

    // Presses a key where the focus is and lets the grids open their cell editors.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whatever has the focus, as typing would.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // The control that has the focus; in the record grid, the column of its open cell editor.
    QString focusName() {
        TfrmBCMain& w = window();
        QWidget* focus = QApplication::focusWidget();
        // An open cell editor is a QLineEdit inside the record grid, named here by the grid's
        // current column.
        if (focus && qobject_cast<QLineEdit*>(focus) && w.dbgData2->isAncestorOf(focus))
            return QStringLiteral("Loaded Data %1").arg(w.dbgData2->currentIndex().column());
        const std::pair<QWidget*, const char*> names[] = {
            {w.btnLoad, "Open"},          {w.btnSave, "Save"},           {w.btnPrint, "Print"},
            {w.dbgFields, "Data Fields"}, {w.edtPages, "Pages"},         {w.btnAddBar, "Add Bar"},
            {w.btnEditBar, "Edit Bar"},   {w.btnDelBar, "Delete Bar"},   {w.btnAddText, "Add Text"},
            {w.btnEditText, "Edit Text"}, {w.btnDelText, "Delete Text"}, {w.dbgBars2, "Bar Codes"},
            {w.dbgTexts2, "Texts"},       {w.dbgData2, "Loaded Data"},
        };
        for (const auto& [widget, name] : names)
            if (widget == focus) return QString::fromLatin1(name);
        // Navigator buttons have no window field of their own, so their tool tip names them.
        if (auto* button = qobject_cast<QAbstractButton*>(focus);
            button && w.DBNavigator1->isAncestorOf(button))
            return button->toolTip();
        // Anything else is named by its class, so an unexpected stop shows in the failure text.
        return focus ? QString::fromLatin1(focus->metaObject()->className()) : "none";
    }

    QStringList walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) {
        QStringList stops;
        for (int step = 0; step < steps; ++step) {
            press(key, modifiers);
            stops << focusName();
        }
        return stops;
    }

    std::vector<int> currentRows() {
        TfrmBCMain& w = window();
        return {w.cdsFields.currentRow(), w.cdsBars.currentRow(), w.cdsTexts.currentRow(),
                w.cdsData.currentRow()};
    }

    ScriptedDialogs dialogs;

private:
    bool activated_ = false;
};

TEST_F(MainWindowKeysTest, TabWalksTheWindowAndLeavesEveryGridWithoutMovingARow) {
    const std::vector<int> rows = currentRows();
    // Open has the focus first, so the walk starts at Save and ends back at Open. Disabled
    // navigator buttons get no stop, so First and Prior record are absent while the table stands
    // on its first row.
    const QStringList forward = {"Save",        "Print",         "Data Fields",   "Pages",
                                 "Add Bar",     "Edit Bar",      "Delete Bar",    "Add Text",
                                 "Edit Text",   "Delete Text",   "Bar Codes",     "Texts",
                                 "Next record", "Last record",   "Insert record", "Delete record",
                                 "Edit record", "Loaded Data 0", "Loaded Data 1", "Loaded Data 2",
                                 "Open"};
    window().btnLoad->setFocus();
    // Joined into one string, so a failure shows the whole order at once.
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, int(forward.size())).join(", ").toStdString(),
              forward.join(", ").toStdString());
    EXPECT_EQ(currentRows(), rows);

    // Back the same way: the record grid is entered on the cell it was left on.
    QStringList backward(forward.rbegin() + 1, forward.rend());
    backward << "Open";
    EXPECT_EQ(
        walk(Qt::Key_Backtab, Qt::ShiftModifier, int(backward.size())).join(", ").toStdString(),
        backward.join(", ").toStdString());
    EXPECT_EQ(currentRows(), rows);
    // No cell editor left the record in edit state.
    EXPECT_EQ(window().cdsData.state(), DataSet::State::Browse);
}

TEST_F(MainWindowKeysTest, CtrlTabLeavesTheRecordGridFromAnyCell) {
    TfrmBCMain& w = window();
    const QModelIndex cell = w.dbgData2->model()->index(1, 1);
    QTest::mouseClick(w.dbgData2->viewport(), Qt::LeftButton, {},
                      w.dbgData2->visualRect(cell).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(focusName(), "Loaded Data 1");
    ASSERT_EQ(w.cdsData.currentRow(), 1);

    // Ctrl+Tab leaves the grid even from a middle cell, where plain Tab would move on to the next
    // cell.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "Open");  // the record grid is the window's last control
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "Loaded Data 1");
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "Edit record");  // on the last record, next and last are disabled
    EXPECT_EQ(w.cdsData.currentRow(), 1);
    EXPECT_EQ(w.cdsData.state(), DataSet::State::Browse);

    // In a read-only grid, Ctrl+Tab moves on as Tab does.
    w.dbgFields->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "Pages");
}

TEST_F(MainWindowKeysTest, WhatIsTypedInACellIsKeptWhenTabLeavesTheGrid) {
    TfrmBCMain& w = window();
    // Focus on the record grid opens its first cell on the current row; two Tabs reach column 2,
    // the last.
    w.dbgData2->setFocus();
    QCoreApplication::processEvents();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Loaded Data 2");
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Open");
    EXPECT_EQ(w.cdsData.fieldByName("Label").asString(), "typed");  // the editor opens selected
    // Tab out of the last cell posts the value without moving to the next record.
    EXPECT_EQ(w.cdsData.currentRow(), 0);
}

TEST_F(MainWindowKeysTest, ArrowKeysMoveTheCurrentRowOfTheReadOnlyGrids) {
    TfrmBCMain& w = window();
    const struct {
        DataGrid* grid;
        DataSet& table;
    } cases[] = {{w.dbgFields, w.cdsFields}, {w.dbgBars2, w.cdsBars}, {w.dbgTexts2, w.cdsTexts}};
    for (const auto& c : cases) {
        const std::string name = c.table.name().toStdString();
        // Each table starts on its first row and has at least two rows.
        c.table.first();
        c.grid->setFocus();
        press(Qt::Key_Down);
        EXPECT_EQ(c.table.currentRow(), 1) << name;
        press(Qt::Key_Up);
        EXPECT_EQ(c.table.currentRow(), 0) << name;
        // Right moves only the column, so the row stays.
        press(Qt::Key_Right);
        EXPECT_EQ(c.table.currentRow(), 0) << name;
    }
}

TEST_F(MainWindowKeysTest, EnterPressesTheFocusedButton) {
    TfrmBCMain& w = window();
    w.cdsData.first();
    QCoreApplication::processEvents();

    w.DBNavigator1->button(Nav::Next)->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(w.cdsData.currentRow(), 1);

    // The answer is queued before the key and rejects the dialog, so no bar is added.
    dialogs.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    w.btnAddBar->setFocus();
    // Enter on the keypad counts as Enter.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialogs.dialogTitles, QStringList{"Add/Edit Barcode"});

    // An empty name answers the save dialog as a cancel.
    dialogs.answerSaveFile(QString());
    w.btnSave->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);  // the data file's and the settings file's

    w.btnLoad->setFocus();
    press(Qt::Key_Return);
    // btnLoad opens the pmOpen menu rather than a dialog; the menu is closed so it stays out of
    // the next steps.
    EXPECT_TRUE(w.pmOpen->isVisible());
    w.pmOpen->close();

    // Keys other than Enter are not taken for it.
    w.btnSave->setFocus();
    // Ctrl+Return does not press the button, so no third request follows.
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    // Every queued answer was used, so each press reached its dialog.
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace corvane::test
