/*
 * Drives the main window through its fixture and checks what a user sees and can do: the startup
 * state of buttons and menu items, the fields of the fixed tables, what clearing settings or data
 * leaves behind, the page-count editor's key filter and up-down control, the menus that buttons
 * pop up, and the links between grids and their tables. Each test takes the window from the
 * fixture, loads records with loadCsv where it needs them, and reads results back from widgets and
 * tables directly. ScriptedDialogs records message boxes and file requests and hands out queued
 * answers, so a test either queues the answers it expects or expects no dialog at all. The two
 * helpers turn field definitions and visible menu actions into string lists, so a whole
 * expectation compares in one statement.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QTest>

#include "main_window_fixture.h"
#include "support/scripted_dialogs.h"

namespace corvane::test {
namespace {

using MainWindowTest = MainWindowFixture;

// Reads names from the field definitions in their declared order, so comparing against a list also
// checks the column order.
QStringList fieldNames(const DataSet& table) {
    QStringList names;
    for (const FieldDef& def : table.fieldDefs()) names.append(def.name);
    return names;
}

// Hidden actions are left out and each visible separator becomes "-", so a comparison catches a
// hidden item that shows as well as a separator that moves.
QStringList visibleCaptions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        if (action->isVisible()) captions.append(action->isSeparator() ? "-" : action->text());
    }
    return captions;
}

TEST_F(MainWindowTest, StartsWithOnlyOpenAndSaveUsable) {
    TfrmBCMain& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(w.size(), QSize(784, 598));
    EXPECT_TRUE(w.pnlMain->isHidden());
    EXPECT_TRUE(w.btnLoad->isEnabled());
    EXPECT_TRUE(w.btnSave->isEnabled());
    EXPECT_FALSE(w.btnPrint->isEnabled());
    EXPECT_EQ(w.btnPrint->text(), QStringLiteral("Print..."));

    EXPECT_FALSE(w.KeepCurrentSettings1->isEnabled());
    EXPECT_FALSE(w.KeepCurrentData1->isEnabled());
    // Every one of these open and print commands starts enabled; the two sub-items checked just
    // above are the only disabled menu items here.
    for (QAction* item : {w.CSVFile1, w.ClearCurrentSettings1, w.emplateFile1,
                          w.LoadTemplateDataFile1, w.oPrinter1, w.oPrinterCurrentRecordOnly1,
                          w.MergePDFToPrinter1, w.MergePDFToPrinterCurrentRecordOnly1})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

    // Both the text and the up-down position start at 1, the same state the page-count tests
    // restore before each case.
    EXPECT_EQ(w.edtPages->text(), QStringLiteral("1"));
    EXPECT_EQ(w.udPages->position(), 1);
    EXPECT_TRUE(w.curFile().isEmpty());
}

TEST_F(MainWindowTest, MenusOfferTheirItemsWithToPdfHidden) {
    TfrmBCMain& w = window();
    EXPECT_EQ(visibleCaptions(*w.pmOpen),
              (QStringList{"Data File (.CSV)", "Settings File (.cvn)"}));
    EXPECT_EQ(visibleCaptions(*w.CSVFile1->menu()),
              (QStringList{"Keep Current Settings", "Clear Current Settings"}));
    EXPECT_EQ(visibleCaptions(*w.emplateFile1->menu()),
              (QStringList{"Load Data File Listed in Settings File", "Keep Current Data"}));
    // The single "-" is the visible separator between the printer items and the merge items.
    EXPECT_EQ(
        visibleCaptions(*w.pmPrint),
        (QStringList{"To Printer", "To Printer - Current Record Only", "-",
                     "Merge PDF To Printer...", "Merge PDF To Printer... - Current Record Only"}));
    // These actions exist but are hidden, which is why visibleCaptions leaves them out of the
    // print menu list above.
    EXPECT_FALSE(w.oPDF1->isVisible());
    EXPECT_FALSE(w.oPDFCurrentRecordOnly1->isVisible());
    EXPECT_FALSE(w.N2->isVisible());
}

TEST_F(MainWindowTest, HiddenToPdfItemsDoNothing) {
    TfrmBCMain& w = window();
    ScriptedDialogs dialogs;  // any dialog would fail the test
    loadCsv(QStringLiteral("A\n1\n"));
    // trigger() fires an action even while it is hidden, so this reaches the handlers themselves,
    // with one record loaded so any command that needed data would have it.
    w.oPDF1->trigger();
    w.oPDFCurrentRecordOnly1->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(w.cdsData.recordCount(), 1);
    EXPECT_TRUE(w.pnlMain->isHidden());
}

TEST_F(MainWindowTest, FixedTablesAreOpenEmptyAndTheRecordTableClosed) {
    TfrmBCMain& w = window();
    EXPECT_EQ(fieldNames(w.cdsFields), (QStringList{"Name", "Sample"}));
    EXPECT_EQ(fieldNames(w.cdsBars), (QStringList{"Name", "Page", "Left", "Top", "Right", "Bottom",
                                                  "Width", "BarFormat"}));
    EXPECT_EQ(fieldNames(w.cdsTexts), (QStringList{"Name", "Page", "Left", "Top", "Right", "Bottom",
                                                   "Width", "Font", "FontSize", "Bold"}));
    // Only text fields carry a size worth comparing; the other kinds list 0 and their size is not
    // checked.
    struct Expected {
        DataSet* table;
        const char* field;
        FieldKind kind;
        int size;
    };
    for (const Expected& e : {Expected{&w.cdsFields, "Name", FieldKind::Text, 50},
                              Expected{&w.cdsFields, "Sample", FieldKind::Text, 100},
                              Expected{&w.cdsBars, "Name", FieldKind::Text, 50},
                              Expected{&w.cdsBars, "Page", FieldKind::Integer, 0},
                              Expected{&w.cdsBars, "Bottom", FieldKind::Float, 0},
                              Expected{&w.cdsBars, "BarFormat", FieldKind::Text, 10},
                              Expected{&w.cdsTexts, "Width", FieldKind::Float, 0},
                              Expected{&w.cdsTexts, "Font", FieldKind::Text, 50},
                              Expected{&w.cdsTexts, "FontSize", FieldKind::Float, 0},
                              Expected{&w.cdsTexts, "Bold", FieldKind::Boolean, 0}}) {
        const Field& field = e.table->fieldByName(QString::fromLatin1(e.field));
        EXPECT_EQ(field.kind(), e.kind) << e.field;
        if (e.kind == FieldKind::Text) {
            EXPECT_EQ(field.size(), e.size) << e.field;
        }
    }
    // The three fixed tables are open and empty at startup, while the record table stays closed
    // with no fields until a CSV is loaded.
    for (DataSet* table : {&w.cdsFields, &w.cdsBars, &w.cdsTexts}) {
        EXPECT_TRUE(table->active()) << table->name().toStdString();
        EXPECT_TRUE(table->isEmpty()) << table->name().toStdString();
    }
    EXPECT_FALSE(w.cdsData.active());
    EXPECT_EQ(w.cdsData.fieldCount(), 0);
}

// Fills both placement tables and the page count.
void addPlacements(TfrmBCMain& w) {
    for (DataSet* table : {&w.cdsBars, &w.cdsTexts}) {
        table->append();
        table->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("A"));
        table->fieldByName(QStringLiteral("Page")).setAsInteger(1);
        table->post();
    }
    // Seven differs from the default 1, so a test can tell whether a clear reset the page count.
    w.edtPages->setText(QStringLiteral("7"));
}

TEST_F(MainWindowTest, ClearSettingsEmptiesPlacementsAndResetsPageCountOnly) {
    TfrmBCMain& w = window();
    loadCsv(QStringLiteral("A,B\n1,2\n"));
    addPlacements(w);
    w.cdsBars.append();  // an unfinished new row is discarded too
    w.ClearSettings();
    EXPECT_TRUE(w.cdsBars.isEmpty());
    // Browse state shows the pending append was cancelled rather than left in insert mode.
    EXPECT_EQ(w.cdsBars.state(), DataSet::State::Browse);
    EXPECT_TRUE(w.cdsTexts.isEmpty());
    EXPECT_EQ(w.edtPages->text(), QStringLiteral("1"));
    // The column list and the records survive, so clearing settings does not reach the data.
    EXPECT_EQ(columnValues(w.cdsFields, QStringLiteral("Name")), (QStringList{"A", "B"}));
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("B")), QStringList{"2"});
}

TEST_F(MainWindowTest, ClearDataEmptiesColumnsAndRecordsOnly) {
    TfrmBCMain& w = window();
    loadCsv(QStringLiteral("A,B\n1,2\n"));
    addPlacements(w);
    w.cdsData.append();  // an unfinished new record is discarded with the rest
    w.ClearData();
    EXPECT_TRUE(w.cdsFields.isEmpty());
    // Clearing data closes the record table and drops its definitions as well as its rows, so the
    // next CSV can bring different columns.
    EXPECT_FALSE(w.cdsData.active());
    EXPECT_EQ(w.cdsData.fieldCount(), 0);
    EXPECT_TRUE(w.cdsData.fieldDefs().empty());
    // Placements and the page count are settings and stay as they were.
    EXPECT_EQ(w.cdsBars.recordCount(), 1);
    EXPECT_EQ(w.cdsTexts.recordCount(), 1);
    EXPECT_EQ(w.edtPages->text(), QStringLiteral("7"));

    w.ClearData();  // on a closed record table as well
    // After a second clear on the closed table, a load must rebuild the record table with the new
    // column only.
    loadCsv(QStringLiteral("C\n3\n"));
    EXPECT_EQ(fieldNames(w.cdsData), QStringList{"C"});
}

TEST_F(MainWindowTest, PageCountTakesOnlyDigitsOneToNine) {
    TfrmBCMain& w = window();
    struct Typing {
        const char* label;
        std::function<void(QWidget*)> keys;
        const char* expected;
    };
    // Worked cases: "2093" keeps 2, 9 and 3 but drops 0, giving "1293"; Left moves before the 1,
    // so 9 lands in front as "91"; Home then Delete removes the 1, leaving "".
    const std::vector<Typing> cases{
        {"zero", [](QWidget* e) { QTest::keyClick(e, Qt::Key_0); }, "1"},
        {"letter", [](QWidget* e) { QTest::keyClicks(e, "a"); }, "1"},
        {"blank and minus", [](QWidget* e) { QTest::keyClicks(e, " -"); }, "1"},
        {"backspace", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backspace); }, "1"},
        {"paste key", [](QWidget* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }, "1"},
        {"five after one", [](QWidget* e) { QTest::keyClick(e, Qt::Key_5); }, "15"},
        {"many digits", [](QWidget* e) { QTest::keyClicks(e, "2093"); }, "1293"},
        {"delete passes",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         ""},
        {"arrows pass",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClick(e, Qt::Key_9);
         },
         "91"},
    };
    for (const Typing& typing : cases) {
        // The clipboard holds "0", a digit the filter rejects, so a paste that got through would
        // show as a change in the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("0"));
        // Each case starts from "1" with the cursor after it, so keys append unless a case moves
        // the cursor first.
        w.edtPages->setText(QStringLiteral("1"));
        w.edtPages->setCursorPosition(1);
        typing.keys(w.edtPages);
        EXPECT_EQ(w.edtPages->text(), QString::fromLatin1(typing.expected)) << typing.label;
    }
}

TEST_F(MainWindowTest, UpDownStepsThePageCountWithinOneToNine) {
    TfrmBCMain& w = window();
    struct Step {
        const char* before;
        bool up;
        const char* after;
    };
    // Text outside 1..9 is pulled into range before stepping, so "12" goes to 9 going up and to 8
    // going down; empty text stepped up gives 2.
    for (const Step& step :
         {Step{"1", true, "2"}, Step{"1", false, "1"}, Step{"9", true, "9"}, Step{"5", false, "4"},
          Step{"12", true, "9"}, Step{"12", false, "8"}, Step{"", true, "2"}}) {
        // The position is reset each time so one case's step cannot carry into the next.
        w.udPages->setPosition(1);
        w.edtPages->setText(QString::fromLatin1(step.before));
        step.up ? w.udPages->stepUp() : w.udPages->stepDown();
        EXPECT_EQ(w.edtPages->text(), QString::fromLatin1(step.after))
            << step.before << (step.up ? " up" : " down");
    }
    w.edtPages->setText(QStringLiteral("3"));
    // The Up arrow in the edit steps the control as its button does, and text and position end up
    // in agreement.
    QTest::keyClick(w.edtPages, Qt::Key_Up);
    EXPECT_EQ(w.edtPages->text(), QStringLiteral("4"));
    EXPECT_EQ(w.udPages->position(), 4);
}

TEST_F(MainWindowTest, ButtonsPopUpTheirMenuAtTheMouseOnClickAndRightClick) {
    TfrmBCMain& w = window();
    w.show();
    // The cursor is placed first because each menu must open at the mouse position, not at the
    // button.
    const QPoint mouse(120, 90);
    QCursor::setPos(mouse);
    struct Popup {
        QPushButton* button;
        QMenu* menu;
    };
    w.btnPrint->setEnabled(true);  // as an open command leaves it
    for (const Popup& popup : {Popup{w.btnLoad, w.pmOpen}, Popup{w.btnPrint, w.pmPrint}}) {
        QTest::mouseClick(popup.button, Qt::LeftButton);
        EXPECT_TRUE(popup.menu->isVisible()) << popup.button->text().toStdString();
        EXPECT_EQ(popup.menu->pos(), mouse);
        // The menu is closed after each check so the next check starts with it hidden.
        popup.menu->hide();

        // A context-menu event stands for the right click, reaching the button's context-menu
        // handling directly.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     popup.button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(popup.button, &rightClick);
        EXPECT_TRUE(popup.menu->isVisible()) << popup.button->text().toStdString();
        popup.menu->hide();
    }
}

TEST_F(MainWindowTest, DisabledPrintButtonPopsUpNothing) {
    TfrmBCMain& w = window();
    w.show();
    // A click on a disabled button does not reach its handler, so the print menu stays closed.
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    EXPECT_FALSE(w.pmPrint->isVisible());
}

TEST_F(MainWindowTest, GridsAndTablesShareTheirCurrentRow) {
    TfrmBCMain& w = window();
    loadCsv(QStringLiteral("A,B,C\n1,2,3\n4,5,6\n7,8,9\n"));
    struct Pair {
        DataGrid* grid;
        DataSet* table;
    };
    for (const Pair& pair : {Pair{w.dbgFields, &w.cdsFields}, Pair{w.dbgData2, &w.cdsData}}) {
        // Selecting in a grid moves its table's cursor at once; the other direction is checked
        // after processing events.
        pair.grid->setCurrentIndex(pair.grid->model()->index(2, 0));
        EXPECT_EQ(pair.table->currentRow(), 2) << pair.table->name().toStdString();
        pair.table->moveTo(1);
        QCoreApplication::processEvents();  // the grid follows its table from the event loop
        EXPECT_EQ(pair.grid->currentIndex().row(), 1) << pair.table->name().toStdString();
    }
    // The record grid shows all 3 columns, the bar grid 6 of its table's 8 fields and the text
    // grid 8 of its table's 10.
    EXPECT_EQ(w.dbgData2->model()->columnCount(), 3);
    EXPECT_EQ(w.dbgBars2->model()->columnCount(), 6);
    EXPECT_EQ(w.dbgTexts2->model()->columnCount(), 8);
}

// Without scrolling, each placement grid shows where its placements stand, not the name alone.
TEST_F(MainWindowTest, PlacementGridsShowPageAndPositionBesideTheName) {
    TfrmBCMain& w = window();
    // The panel and the window are shown and events processed so the grids have real geometry
    // before column widths are read.
    w.pnlMain->show();
    w.show();
    QCoreApplication::processEvents();
    for (DataGrid* grid : {w.dbgBars2, w.dbgTexts2}) {
        const QStringList shown{"Name", "Page", "Left", "Top"};
        int width = 0;
        for (int column = 0; column < shown.size(); ++column) {
            EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), shown[column]);
            width += grid->columnWidth(column);
        }
        // The widths of the first four columns together must fit inside the visible viewport.
        EXPECT_LE(width, grid->viewport()->width()) << shown.join(", ").toStdString();
    }
}

TEST_F(MainWindowTest, CtrlDeleteOnColumnGridRemovesOnlyThatColumnRow) {
    TfrmBCMain& w = window();
    loadCsv(QStringLiteral("A,B,C\n1,2,3\n"));
    ScriptedDialogs dialogs;
    // Answers are used in order: Cancel keeps the row on the first Ctrl+Delete, Ok lets the second
    // go through.
    dialogs.answerMessage(MessageResult::Cancel);
    dialogs.answerMessage(MessageResult::Ok);

    // Row 1 is column B, so after the confirmed delete only A and C remain.
    w.cdsFields.moveTo(1);
    QTest::keyClick(w.dbgFields, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(columnValues(w.cdsFields, QStringLiteral("Name")), (QStringList{"A", "B", "C"}));
    QTest::keyClick(w.dbgFields, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(columnValues(w.cdsFields, QStringLiteral("Name")), (QStringList{"A", "C"}));

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Delete record?"));
    // Both queued answers were used, so exactly the two expected confirmations were asked.
    EXPECT_TRUE(dialogs.allAnswered());
    // The record table keeps its column and values.
    EXPECT_EQ(fieldNames(w.cdsData), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(columnValues(w.cdsData, QStringLiteral("B")), QStringList{"2"});
}

}  // namespace
}  // namespace corvane::test
