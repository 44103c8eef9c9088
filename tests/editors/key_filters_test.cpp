// The editors' key filters, driven by typed keys as a user would type them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"

namespace corvane {
namespace {

// Types a sequence into an edit; "\b" stands for Backspace.
void type(QLineEdit* edit, const QString& keys) {
    // Each character becomes one key click, so the text reaches the field through its key filter;
    // '\b' is sent as the Backspace key.
    for (const QChar key : keys) {
        if (key == QChar('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, key.toLatin1());
    }
}

class KeyFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.show();
        text.show();
    }
    bool appReady_ = (test::qtApp(), true);               // before the dialogs
    test::LocaleScope pointLocale_{test::pointLocale()};  // the texts below write a point
    TfrmEditBar bar;
    TfrmEditText text;
};

// The MaxPage in force, the keys typed, the text left in the field and the page that Page() then
// reads.
struct PageCase {
    int maxPage;
    const char* keys;
    const char* shown;
    int page;
};

TEST_F(KeyFiltersTest, PageFieldKeepsOneDigitUpToMaxPage) {
    // Each key replaces the whole field. A digit from 1 up to MaxPage, and no higher than 9,
    // becomes the text; any other character, or Backspace, empties it, and an empty field reads
    // page 1. So with MaxPage 5, "32" leaves "2"; with MaxPage 12, "19" leaves "9"; with MaxPage
    // 1, "12" ends empty.
    const PageCase cases[] = {
        {5, "32", "2", 2}, {5, "7", "", 1},   {5, "3\b", "", 1}, {5, "5", "5", 5},
        {5, "0", "", 1},   {5, "3a", "", 1},  {12, "9", "9", 9}, {12, "19", "9", 9},
        {12, ":", "", 1},  {9, "9", "9", 9},  {1, "12", "", 1},  {1, "1", "1", 1},
        {0, "1", "", 1},   {-20, "1", "", 1}, {3, "-", "", 1},   {3, ".", "", 1},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MaxPage " << c.maxPage << ", keys " << c.keys);
        bar.setMaxPage(c.maxPage);
        // Each case starts from "4", which shows that a refused key clears the field rather than
        // being ignored.
        bar.setPage(4);
        type(bar.edtPage, c.keys);
        EXPECT_EQ(bar.edtPage->text(), c.shown);
        EXPECT_EQ(bar.Page(), c.page);
    }
}

TEST_F(KeyFiltersTest, EveryDigitUpToNinePassesTheFilterOfALargeMaxPage) {
    // With MaxPage 12 every single digit passes, yet the field never holds two digits.
    text.setMaxPage(12);
    for (char digit = '1'; digit <= '9'; ++digit) {
        type(text.edtPage, QString(QChar(digit)));
        EXPECT_EQ(text.edtPage->text(), QString(QChar(digit)));
    }
}

// Up and Down typed in the edit step the page as the up-down does, stopping at 3 and at 1.
TEST_F(KeyFiltersTest, ArrowKeysInThePageFieldStepWithinMaxPage) {
    bar.setMaxPage(3);
    bar.setPage(2);
    for (int i = 0; i < 3; ++i) QTest::keyClick(bar.edtPage, Qt::Key_Up);
    EXPECT_EQ(bar.edtPage->text(), "3");
    for (int i = 0; i < 4; ++i) QTest::keyClick(bar.edtPage, Qt::Key_Down);
    EXPECT_EQ(bar.edtPage->text(), "1");
}

TEST_F(KeyFiltersTest, NumericFieldsTakeDigitsPointsAndBackspaceAlone) {
    // Only digits, points and Backspace change the text; letters, signs, commas, 'e' and spaces
    // are dropped. Repeated points are kept, though such text reads as the default.
    const std::pair<const char*, const char*> cases[] = {
        {"1.25", "1.25"}, {"a1.x2-3", "1.23"}, {"..1", "..1"}, {"1,5", "15"},
        {"12\b3", "13"},  {"+1e5", "15"},      {" 4 ", "4"},   {"", ""},
    };
    for (const auto& [keys, shown] : cases) {
        SCOPED_TRACE(keys);
        for (QLineEdit* edit :
             {bar.edtLeft, bar.edtTop, bar.edtWidth, text.edtLeft, text.edtFontSize}) {
            edit->clear();
            type(edit, keys);
            EXPECT_EQ(edit->text(), shown);
        }
    }
}

TEST_F(KeyFiltersTest, ClipboardShortcutsAreDroppedButWrittenTextIsNotFiltered) {
    // A paste of "9x9" and a cut of the whole text both leave "1.5".
    QApplication::clipboard()->setText("9x9");
    bar.setLeft(1.5);
    QTest::keyClick(bar.edtLeft, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bar.edtLeft->text(), "1.5");
    bar.edtLeft->selectAll();
    QTest::keyClick(bar.edtLeft, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bar.edtLeft->text(), "1.5");

    // Text that bypasses the keys is read by the same rules.
    bar.edtLeft->setText("9x9");
    // "9x9" is not a number, so Left reads its default of 0.
    EXPECT_DOUBLE_EQ(bar.Left(), 0);
}

// Delete types no character, though xkb (X11, Wayland) sends it with the text DEL: it deletes
// in every field, and the page field keeps the rest of its text.
TEST_F(KeyFiltersTest, DeleteKeyIsLeftToTheEdit) {
    bar.setMaxPage(20);
    const std::pair<QLineEdit*, const char*> fields[] = {
        {bar.edtLeft, "Left"},
        {bar.edtWidth, "Width"},
        {text.edtFontSize, "FontSize"},
        {bar.edtPage, "Page"},
    };
    for (const auto& [edit, name] : fields) {
        SCOPED_TRACE(name);
        edit->setText("12");
        edit->setCursorPosition(0);
        // The event is built by hand to carry DEL (127) as its text; with the cursor at 0, the
        // edit removes the "1".
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(edit, &press);
        EXPECT_EQ(edit->text(), "2");
    }
}

TEST_F(KeyFiltersTest, EnterConfirmsAndEscapeCancels) {
    type(bar.edtLeft, "2");
    QTest::keyClick(bar.edtLeft, Qt::Key_Return);
    EXPECT_EQ(bar.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(bar.Left(), 2);  // the properties outlive the closing

    // The result is set to Accepted first, so Rejected after Escape is a change the test can see.
    text.setResult(QDialog::Accepted);
    QTest::keyClick(text.edtTop, Qt::Key_Escape);
    EXPECT_EQ(text.result(), QDialog::Rejected);

    TfrmEditText buttons;
    buttons.show();
    buttons.btnOK->click();
    EXPECT_EQ(buttons.result(), QDialog::Accepted);
    // The dialog is shown again after OK closed it, so Cancel acts on an open dialog.
    buttons.show();
    buttons.btnCancel->click();
    EXPECT_EQ(buttons.result(), QDialog::Rejected);
}

// As on the original platform, Enter presses the button that has the focus, and OK from any
// other control.
TEST_F(KeyFiltersTest, EnterPressesTheFocusedButtonOtherwiseOK) {
    TfrmEditBar dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Return on the focused Zoom In button steps the zoom by 10 and keeps the dialog open; from
    // the Top field, Return closes it as accepted.
    const double zoom = dialog.pvrBarcode->zoom();
    dialog.btnZoomIn->setFocus();
    QTest::keyClick(dialog.btnZoomIn, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(dialog.pvrBarcode->zoom(), zoom + 10);
    EXPECT_TRUE(dialog.isVisible());

    dialog.edtTop->setFocus();
    QTest::keyClick(dialog.edtTop, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace corvane
