// Adding, editing and deleting placements through scripted editor dialogs and questions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "main_window_fixture.h"
#include "radio_group.h"
#include "support/scripted_dialogs.h"
#include "support/test_helpers.h"

namespace corvane::test {
namespace {

// Builds a dialog script that checks the shown dialog is a Dialog, lets edit inspect and change
// its controls, and returns result as the dialog's answer, so the command under test goes on as if
// the user had pressed OK or Cancel.
template <typename Dialog>
ScriptedDialogs::DialogScript answerWith(std::function<void(Dialog&)> edit, int result) {
    return [edit = std::move(edit), result](QDialog& shown) {
        // A dialog of another type is recorded as a non-fatal failure with its title and answered
        // Rejected, so the command takes its cancel path instead of the script touching controls
        // that dialog lacks.
        auto* dialog = dynamic_cast<Dialog*>(&shown);
        if (!dialog) {
            ADD_FAILURE() << "unexpected dialog " << shown.windowTitle().toStdString();
            return int(QDialog::Rejected);
        }
        edit(*dialog);
        return result;
    };
}

class PlacementCommandsTest : public MainWindowFixture {
protected:
    // Members are set up before the constructor body runs, so the CSV loaded below is already read
    // under this locale.
    LocaleScope pointLocale_{pointLocale()};  // the values below are written with a point
    // Every test starts with one data record; the tests below find Qty at row 1 and City at row 2
    // of cdsFields, which the add commands take the placement name from.
    PlacementCommandsTest() { loadCsv("Code,Qty,City\nA1,5,Oslo\n"); }

    // Values of one row of a table as the grids show them, field by field.
    QStringList row(DataSet& table, int index, const QStringList& fields) {
        QStringList values;
        for (const QString& field : fields)
            values.append(table.cellText(index, table.fieldByName(field).index()));
        return values;
    }

    // Appends and posts a barcode row straight into the table, without the dialog; Right and
    // Bottom stay unset, which lets later tests see whether a command computes them.
    void addBarRow(const QString& name, int page, double left, double top, double width,
                   const QString& format) {
        DataSet& bars = window().cdsBars;
        bars.append();
        bars.fieldByName("Name").setAsString(name);
        bars.fieldByName("Page").setAsInteger(page);
        bars.fieldByName("Left").setAsFloat(left);
        bars.fieldByName("Top").setAsFloat(top);
        bars.fieldByName("Width").setAsFloat(width);
        bars.fieldByName("BarFormat").setAsString(format);
        bars.post();
    }

    // Appends a text row with fixed page 2, top 0.5 and Courier New 12.5 bold; Right stays unset
    // while Bottom takes the given value, so an edit can be seen to keep Bottom and fill in Right.
    void addTextRow(const QString& name, double left, double width, double bottom) {
        DataSet& texts = window().cdsTexts;
        texts.append();
        texts.fieldByName("Name").setAsString(name);
        texts.fieldByName("Page").setAsInteger(2);
        texts.fieldByName("Left").setAsFloat(left);
        texts.fieldByName("Top").setAsFloat(0.5);
        texts.fieldByName("Width").setAsFloat(width);
        texts.fieldByName("Bottom").setAsFloat(bottom);
        texts.fieldByName("Font").setAsString("Courier New");
        texts.fieldByName("FontSize").setAsFloat(12.5);
        texts.fieldByName("Bold").setAsBoolean(true);
        texts.post();
    }

    // Queues the answers to dialogs and message boxes in the order the commands show them, and
    // records the titles and questions that were shown.
    ScriptedDialogs scripted;
    const QStringList barFields{"Name",  "Page",  "Left",   "Top",
                                "Width", "Right", "Bottom", "BarFormat"};
    const QStringList textFields{"Name",  "Page",   "Left", "Top",      "Width",
                                 "Right", "Bottom", "Font", "FontSize", "Bold"};
};

TEST_F(PlacementCommandsTest, ButtonsBearTheirCaptionsBlanksIncluded) {
    const std::pair<QPushButton * TfrmBCMain::*, const char*> buttons[] = {
        {&TfrmBCMain::btnAddBar, "Add Barcode --->"},
        {&TfrmBCMain::btnEditBar, "Edit Barcode --->"},
        {&TfrmBCMain::btnDelBar, "Delete Barcode ---> "},
        {&TfrmBCMain::btnAddText, "    Add Text  --->  "},
        {&TfrmBCMain::btnEditText, "     Edit Text --->"},
        {&TfrmBCMain::btnDelText, "Delete Text --->"},
    };
    // Captions are compared character for character, leading and trailing blanks included, through
    // pointers to the window's button members.
    for (const auto& [button, caption] : buttons) EXPECT_EQ((window().*button)->text(), caption);
}

TEST_F(PlacementCommandsTest, AddBarcodeBindsTheCurrentColumnAndStoresTheSquare) {
    // Row 1 of cdsFields is Qty, so the new placement is named after that column.
    window().cdsFields.moveTo(1);
    // The page count edit becomes the dialog's MaxPage, 4 here.
    window().edtPages->setText("4");
    scripted.answerDialog(answerWith<TfrmEditBar>(
        [](TfrmEditBar& d) {
            EXPECT_EQ(d.Name(), "Qty");
            EXPECT_EQ(d.edtPage->text(), "1");
            EXPECT_EQ(d.edtLeft->text(), "0");
            EXPECT_EQ(d.edtTop->text(), "0");
            EXPECT_EQ(d.edtWidth->text(), "0");
            EXPECT_EQ(d.BarFormat(), "22x22");
            EXPECT_EQ(d.MaxPage(), 4);
            // The typed keys take the place of the shown 1 and 0: the stored row reads page 3 and
            // left 1.5.
            QTest::keyClick(d.edtPage, '3');
            QTest::keyClicks(d.edtLeft, "1.5");
            d.setTop(2);
            d.setWidth(0.75);
            d.setBarFormat("14x14");
        },
        QDialog::Accepted));
    // The click runs the whole add command: the dialog appears, the queued script answers it, and
    // the row is posted before click returns.
    window().btnAddBar->click();

    EXPECT_EQ(scripted.dialogTitles, QStringList{"Add/Edit Barcode"});
    ASSERT_EQ(window().cdsBars.recordCount(), 1);
    // Right and Bottom come from the square: Right 1.5 + 0.75 = 2.25, Bottom 2 + 0.75 = 2.75.
    EXPECT_EQ(row(window().cdsBars, 0, barFields),
              (QStringList{"Qty", "3", "1.5", "2", "0.75", "2.25", "2.75", "14x14"}));
    // Browse state shows the appended row was posted, not left in insert.
    EXPECT_EQ(window().cdsBars.state(), DataSet::State::Browse);
    EXPECT_TRUE(scripted.allAnswered());
}

TEST_F(PlacementCommandsTest, AddTextStoresRightAndLeavesBottomEmpty) {
    window().cdsFields.moveTo(2);
    // Each case is a left and width with the Right the add must store, Left + Width: 1 + 2 = 3 and
    // 1.25 + 0 = 1.25.
    const struct {
        double left, width;
        const char* right;
    } cases[] = {{1, 2, "3"}, {1.25, 0, "1.25"}};
    for (const auto& c : cases) {
        scripted.answerDialog(answerWith<TfrmEditText>(
            [&c](TfrmEditText& d) {
                EXPECT_EQ(d.Name(), "City");
                // New text placements start on page 1 in Arial 10, not bold; MaxPage is 1 as this
                // test sets no page count.
                EXPECT_EQ(d.Page(), 1);
                EXPECT_EQ(d.Font(), "Arial");
                EXPECT_EQ(d.edtFontSize->text(), "10");
                EXPECT_FALSE(d.Bold());
                EXPECT_EQ(d.MaxPage(), 1);
                d.setLeft(c.left);
                d.setWidth(c.width);
                d.chkBold->setChecked(true);
            },
            QDialog::Accepted));
        window().btnAddText->click();
    }
    EXPECT_EQ(scripted.dialogTitles, (QStringList{"Add/Edit Text", "Add/Edit Text"}));
    ASSERT_EQ(window().cdsTexts.recordCount(), 2);
    // Top is stored as 0 and Bottom as an empty cell, while Right is computed.
    EXPECT_EQ(row(window().cdsTexts, 0, textFields),
              (QStringList{"City", "1", "1", "0", "2", "3", "", "Arial", "10", "True"}));
    EXPECT_EQ(row(window().cdsTexts, 1, textFields),
              (QStringList{"City", "1", "1.25", "0", "0", "1.25", "", "Arial", "10", "True"}));
    // isNull tells an unset Bottom from one stored as zero, which the empty cell text alone would
    // not.
    EXPECT_TRUE(window().cdsTexts.fieldByName("Bottom").isNull());
}

TEST_F(PlacementCommandsTest, MaxPageIsThePageCountOrOne) {
    // The page count text is read as a whole integer: a leading blank is accepted; a trailing
    // blank, a word, empty text or a value beyond int give 1; "$10" is read as hexadecimal 16; a
    // negative count passes through unchanged.
    const std::pair<const char*, int> cases[] = {
        {"4", 4},    {" 4", 4},          {"", 1},    {"4 ", 1}, {"four", 1},
        {"$10", 16}, {"99999999999", 1}, {"-2", -2},
    };
    for (const auto& [pages, maxPage] : cases) {
        SCOPED_TRACE(pages);
        window().edtPages->setText(pages);
        // Each round queues one script per click; both are rejected, so only MaxPage is checked
        // and no row is stored.
        scripted.answerDialog(answerWith<TfrmEditBar>(
            [maxPage = maxPage](TfrmEditBar& d) { EXPECT_EQ(d.MaxPage(), maxPage); },
            QDialog::Rejected));
        window().btnAddBar->click();
        scripted.answerDialog(answerWith<TfrmEditText>(
            [maxPage = maxPage](TfrmEditText& d) { EXPECT_EQ(d.MaxPage(), maxPage); },
            QDialog::Rejected));
        window().btnAddText->click();
    }
    EXPECT_TRUE(window().cdsBars.isEmpty());  // every dialog was cancelled
    EXPECT_TRUE(window().cdsTexts.isEmpty());
}

TEST_F(PlacementCommandsTest, EditShowsTheRowAndWritesEveryFieldBack) {
    // Row 1 stays untouched to show that an edit writes only the current row.
    addBarRow("Code", 2, 0.5, 1, 0.25, "16x16");
    addBarRow("Qty", 1, 3, 3, 1, "24x24");
    // moveTo(0) makes Code the current row, the one the edit command opens.
    window().cdsBars.moveTo(0);
    window().edtPages->setText("3");
    scripted.answerDialog(answerWith<TfrmEditBar>(
        [](TfrmEditBar& d) {
            EXPECT_EQ(d.Name(), "Code");
            EXPECT_EQ(d.Page(), 2);
            EXPECT_EQ(d.edtLeft->text(), "0.5");
            EXPECT_EQ(d.edtTop->text(), "1");
            EXPECT_EQ(d.edtWidth->text(), "0.25");
            EXPECT_EQ(d.BarFormat(), "16x16");
            EXPECT_EQ(d.MaxPage(), 3);
            // Only the width changes, yet Right and Bottom follow it: 0.5 + 0.5 = 1 and 1 + 0.5 =
            // 1.5.
            d.edtWidth->setText("0.5");
        },
        QDialog::Accepted));
    window().btnEditBar->click();
    EXPECT_EQ(row(window().cdsBars, 0, barFields),
              (QStringList{"Code", "2", "0.5", "1", "0.5", "1", "1.5", "16x16"}));
    // Row 1 keeps its empty Right and Bottom because addBarRow never set them and the edit did not
    // touch that row.
    EXPECT_EQ(row(window().cdsBars, 1, barFields),
              (QStringList{"Qty", "1", "3", "3", "1", "", "", "24x24"}));
    // Editing does not append: the count stays 2.
    EXPECT_EQ(window().cdsBars.recordCount(), 2);
}

TEST_F(PlacementCommandsTest, EditWithoutChangesStillRecomputesAndNormalises) {
    addBarRow("Code", 1, 1.5, 2, 0.75, "22X22");  // no Right or Bottom yet, odd format
    addTextRow("City", 1, 2, 7.5);
    scripted.answerDialog(answerWith<TfrmEditBar>(
        [](TfrmEditBar& d) { EXPECT_EQ(d.rgBarFormat->itemIndex(), 4); }, QDialog::Accepted));
    window().btnEditBar->click();
    scripted.answerDialog(answerWith<TfrmEditText>(
        [](TfrmEditText& d) {
            EXPECT_EQ(d.Font(), "Courier New");
            EXPECT_DOUBLE_EQ(d.FontSize(), 12.5);
            EXPECT_TRUE(d.Bold());
            EXPECT_DOUBLE_EQ(d.Width(), 2);
        },
        QDialog::Accepted));
    window().btnEditText->click();

    // Accepted without changes, the row still gains Right 1.5 + 0.75 = 2.25 and Bottom 2 + 0.75 =
    // 2.75.
    EXPECT_EQ(row(window().cdsBars, 0, barFields),
              (QStringList{"Code", "1", "1.5", "2", "0.75", "2.25", "2.75", "22x22"}));
    // The text row gets Right 1 + 2 = 3 and keeps Bottom 7.5 and the page 2 that addTextRow set.
    EXPECT_EQ(
        row(window().cdsTexts, 0, textFields),
        (QStringList{"City", "2", "1", "0.5", "2", "3", "7.5", "Courier New", "12.5", "True"}));
}

TEST_F(PlacementCommandsTest, NonNumbersInTheDialogAreStoredAsTheDefaults) {
    addTextRow("City", 1, 2, 0);
    scripted.answerDialog(answerWith<TfrmEditText>(
        [](TfrmEditText& d) {
            // Unparsable texts are stored as the defaults page 1, left 0 and font size 10, and
            // Right is recomputed from the stored left: 0 + 2 = 2.
            d.edtPage->setText("x");
            d.edtLeft->setText("1.2.3");
            d.edtFontSize->setText("");
        },
        QDialog::Accepted));
    window().btnEditText->click();
    EXPECT_EQ(row(window().cdsTexts, 0, {"Page", "Left", "Right", "FontSize"}),
              (QStringList{"1", "0", "2", "10"}));
}

TEST_F(PlacementCommandsTest, CancelChangesNothing) {
    addBarRow("Code", 2, 0.5, 1, 0.25, "16x16");
    addTextRow("City", 1, 2, 7.5);
    const QStringList barBefore = row(window().cdsBars, 0, barFields);
    const QStringList textBefore = row(window().cdsTexts, 0, textFields);
    // Takes PlacementEditor&, so the same lambda serves both dialog types through their common
    // base.
    const auto scribble = [](PlacementEditor& d) {
        d.setLeft(9);
        d.setPage(3);
    };
    scripted.answerDialog(answerWith<TfrmEditBar>(scribble, QDialog::Rejected));
    window().btnEditBar->click();
    scripted.answerDialog(answerWith<TfrmEditText>(scribble, QDialog::Rejected));
    window().btnEditText->click();
    // Rejecting an add must not leave an appended row behind: the count stays 1 and the table is
    // back in Browse.
    scripted.answerDialog(answerWith<TfrmEditBar>(scribble, QDialog::Rejected));
    window().btnAddBar->click();
    EXPECT_EQ(window().cdsBars.recordCount(), 1);
    EXPECT_EQ(row(window().cdsBars, 0, barFields), barBefore);
    EXPECT_EQ(row(window().cdsTexts, 0, textFields), textBefore);
    EXPECT_EQ(window().cdsBars.state(), DataSet::State::Browse);
}

TEST_F(PlacementCommandsTest, DoubleClickOnAnEmptyGridAddsThroughTheEditCommand) {
    // Shown so the grid viewports have a size and receive the double-clicks.
    window().show();
    scripted.answerDialog(answerWith<TfrmEditBar>(
        [](TfrmEditBar& d) {
            EXPECT_EQ(d.Name(), "");
            EXPECT_EQ(d.edtPage->text(), "0");
            EXPECT_EQ(d.edtWidth->text(), "0");
            EXPECT_EQ(d.BarFormat(), "22x22");
            d.setWidth(1);
        },
        QDialog::Accepted));
    // A double-click on the empty barcode grid runs the edit command, which adds a row that starts
    // on page 0 with no name, unlike the add command's page 1 and column name.
    QTest::mouseDClick(window().dbgBars2->viewport(), Qt::LeftButton);
    ASSERT_EQ(window().cdsBars.recordCount(), 1);
    // Width 1 at 0, 0 gives Right and Bottom 1.
    EXPECT_EQ(row(window().cdsBars, 0, barFields),
              (QStringList{"", "0", "0", "0", "1", "1", "1", "22x22"}));

    // The text edit dialog starts with no font, size 0 and not bold; rejecting it leaves the table
    // empty.
    scripted.answerDialog(answerWith<TfrmEditText>(
        [](TfrmEditText& d) {
            EXPECT_EQ(d.Font(), "");
            EXPECT_EQ(d.edtFontSize->text(), "0");
            EXPECT_FALSE(d.Bold());
        },
        QDialog::Rejected));
    QTest::mouseDClick(window().dbgTexts2->viewport(), Qt::LeftButton);
    EXPECT_TRUE(window().cdsTexts.isEmpty());

    // Accepting with no edits stores the starting values: zeros, an empty font and Bottom, and
    // Bold False.
    scripted.answerDialog(answerWith<TfrmEditText>([](TfrmEditText&) {}, QDialog::Accepted));
    QTest::mouseDClick(window().dbgTexts2->viewport(), Qt::LeftButton);
    EXPECT_EQ(row(window().cdsTexts, 0, textFields),
              (QStringList{"", "0", "0", "0", "0", "0", "", "", "0", "False"}));
    // One dialog per double-click, the rejected one included.
    EXPECT_EQ(scripted.dialogTitles,
              (QStringList{"Add/Edit Barcode", "Add/Edit Text", "Add/Edit Text"}));
}

TEST_F(PlacementCommandsTest, AddWithoutColumnsGivesAnEmptyName) {
    // With no rows in cdsFields there is no current column, so the new placement's name is empty.
    window().cdsFields.emptyDataSet();
    scripted.answerDialog(answerWith<TfrmEditBar>([](TfrmEditBar& d) { EXPECT_EQ(d.Name(), ""); },
                                                  QDialog::Accepted));
    window().btnAddBar->click();
    ASSERT_EQ(window().cdsBars.recordCount(), 1);
    EXPECT_EQ(row(window().cdsBars, 0, {"Name"}), QStringList{""});
}

TEST_F(PlacementCommandsTest, DeleteAsksFirstAndRemovesTheCurrentRowOnYes) {
    addBarRow("Code", 1, 0, 0, 1, "14x14");
    addBarRow("Qty", 1, 0, 0, 1, "16x16");
    addTextRow("City", 1, 2, 0);
    // Row 0, Code, is current, so a confirmed delete removes it.
    window().cdsBars.moveTo(0);

    scripted.answerMessage(MessageResult::No);
    window().btnDelBar->click();
    EXPECT_EQ(window().cdsBars.recordCount(), 2);
    scripted.answerMessage(MessageResult::Yes);
    window().btnDelBar->click();
    // Yes removes Code, leaving Qty.
    EXPECT_EQ(columnValues(window().cdsBars, "Name"), QStringList{"Qty"});
    scripted.answerMessage(MessageResult::Yes);
    window().btnDelText->click();
    EXPECT_TRUE(window().cdsTexts.isEmpty());

    // One question per click, whatever the answer.
    ASSERT_EQ(scripted.messages.size(), 3u);
    for (const MessageRequest& question : scripted.messages) {
        EXPECT_EQ(question.kind, MessageKind::Confirmation);
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    }
    // Only the first and third questions are checked; the barcode and text wordings differ.
    EXPECT_EQ(scripted.messages[0].text,
              "Are you sure you want to delete the current barcode record?");
    EXPECT_EQ(scripted.messages[2].text,
              "Are you sure that you want to delete the current text record?");
}

// On an empty table the question is still asked; only after Yes does the table raise its own
// error, named after the table.
TEST_F(PlacementCommandsTest, DeleteOnAnEmptyTableShowsTheTableError) {
    const std::pair<QPushButton * TfrmBCMain::*, const char*> cases[] = {
        {&TfrmBCMain::btnDelBar, "cdsBars: Cannot perform this operation on an empty dataset."},
        {&TfrmBCMain::btnDelText, "cdsTexts: Cannot perform this operation on an empty dataset."},
    };
    for (const auto& [button, error] : cases) {
        SCOPED_TRACE(error);
        // Clearing per case restarts the indices: question, question, error.
        scripted.messages.clear();
        scripted.answerMessage(MessageResult::No);
        (window().*button)->click();
        ASSERT_EQ(scripted.messages.size(), 1u);  // the question alone

        scripted.answerMessage(MessageResult::Yes);
        // Yes answers the question, Ok the error box that follows it.
        scripted.answerMessage(MessageResult::Ok);
        (window().*button)->click();
        ASSERT_EQ(scripted.messages.size(), 3u);
        EXPECT_EQ(scripted.messages[2].kind, MessageKind::Error);
        EXPECT_EQ(scripted.messages[2].text, error);
    }
    EXPECT_TRUE(window().cdsBars.isEmpty());
    EXPECT_TRUE(window().cdsTexts.isEmpty());
    // Every queued answer was used, so no extra question or error box appeared.
    EXPECT_TRUE(scripted.allAnswered());
}

}  // namespace
}  // namespace corvane::test
