// The property contract of the two placement dialogs: every property reads and writes its
// control, and a text that is not a number reads as the property's default.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QShowEvent>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "font_list.h"
#include "radio_group.h"
#include "support/qt_app.h"
#include "support/test_helpers.h"
#include "up_down.h"

namespace corvane {
namespace {

using test::LocaleScope;

// Each test gets a fresh barcode dialog and text dialog, built after the application and the point
// locale because of the declaration order.
class EditorPropertiesTest : public ::testing::Test {
protected:
    bool appReady_ = (test::qtApp(), true);         // before the dialogs
    LocaleScope pointLocale_{test::pointLocale()};  // the texts below write a point
    TfrmEditBar bar;
    TfrmEditText text;
};

// One text for the Left, Top and Width fields and for the font size field, with what each reads; a
// non-number reads 0 as a position and 10 as a font size.
struct DecimalCase {
    const char* fieldText;
    double asPosition;  // Left, Top and Width
    double asFontSize;
};

TEST_F(EditorPropertiesTest, DecimalFieldsReadTheirDefaultUnlessANumber) {
    // Spaces around a number, a leading or trailing point, a minus sign and an exponent all read.
    // An empty field, a lone point, two points, letters and, under the point locale, a comma read
    // as the default. "0" reads 0 even as a font size, so only a non-number falls back.
    const DecimalCase cases[] = {
        {"", 0, 10},    {".", 0, 10},      {"1.2.3", 0, 10},  {"abc", 0, 10},
        {"1,5", 0, 10}, {"0", 0, 0},       {"1.5", 1.5, 1.5}, {" 2.25 ", 2.25, 2.25},
        {"-1", -1, -1}, {"1e2", 100, 100}, {".5", 0.5, 0.5},  {"7.", 7, 7},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.fieldText);
        // Both dialogs get the position fields from PlacementEditor, so the two must read them
        // alike.
        for (PlacementEditor* dialog :
             {static_cast<PlacementEditor*>(&bar), static_cast<PlacementEditor*>(&text)}) {
            dialog->edtLeft->setText(c.fieldText);
            dialog->edtTop->setText(c.fieldText);
            dialog->edtWidth->setText(c.fieldText);
            EXPECT_DOUBLE_EQ(dialog->Left(), c.asPosition);
            EXPECT_DOUBLE_EQ(dialog->Top(), c.asPosition);
            EXPECT_DOUBLE_EQ(dialog->Width(), c.asPosition);
        }
        text.edtFontSize->setText(c.fieldText);
        EXPECT_DOUBLE_EQ(text.FontSize(), c.asFontSize);
    }
}

TEST_F(EditorPropertiesTest, PageReadsAWholeNumberOrOne) {
    // Empty or non-numeric text reads 1, while "0" and negatives read as typed. "$A" and "0x1f"
    // read as hexadecimal 10 and 31. A leading space is accepted but a trailing one is not, and
    // "99999999999", beyond the range of int, reads 1.
    const std::pair<const char*, int> cases[] = {
        {"", 1},      {"0", 0}, {"12", 12}, {" 7", 7}, {"-3", -3}, {"$A", 10},
        {"0x1f", 31}, {"x", 1}, {"1.5", 1}, {"7 ", 1}, {"abc", 1}, {"99999999999", 1},
    };
    for (const auto& [fieldText, page] : cases) {
        SCOPED_TRACE(fieldText);
        bar.edtPage->setText(fieldText);
        EXPECT_EQ(bar.Page(), page);
    }
}

TEST_F(EditorPropertiesTest, WritingShowsTheNumberInTheGeneralFormat) {
    // The general format writes at most 15 significant digits, so a third shows as
    // 0.333333333333333, and whole values show no point.
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {1.25, "1.25"}, {1.0 / 3, "0.333333333333333"}, {-2.5, "-2.5"}, {3, "3"},
    };
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(shown);
        bar.setLeft(value);
        bar.setTop(value);
        bar.setWidth(value);
        text.setFontSize(value);
        EXPECT_EQ(bar.edtLeft->text(), shown);
        EXPECT_EQ(bar.edtTop->text(), shown);
        EXPECT_EQ(bar.edtWidth->text(), shown);
        EXPECT_EQ(text.edtFontSize->text(), shown);
    }
}

TEST_F(EditorPropertiesTest, WrittenValuesReadBackUnchecked) {
    // Written values go straight to the controls and back, and neither the name nor the page is
    // checked against anything.
    bar.setName("Customer Code");
    bar.setMaxPage(3);
    bar.setPage(5);  // above MaxPage: nothing clamps it
    EXPECT_EQ(bar.edtName->text(), "Customer Code");
    EXPECT_EQ(bar.Name(), "Customer Code");
    EXPECT_EQ(bar.edtPage->text(), "5");
    EXPECT_EQ(bar.Page(), 5);
    // Zero is kept as written, though an empty page field reads 1.
    bar.setPage(0);
    EXPECT_EQ(bar.edtPage->text(), "0");
    EXPECT_EQ(bar.Page(), 0);

    text.setWidth(0);  // a new text placement: no width until a selection sets one
    EXPECT_DOUBLE_EQ(text.Width(), 0);
    text.setBold(true);
    EXPECT_TRUE(text.chkBold->isChecked());
    EXPECT_TRUE(text.Bold());
    // Bold reads the check box itself, so a click by the user is seen without a write.
    text.chkBold->setChecked(false);
    EXPECT_FALSE(text.Bold());
}

TEST_F(EditorPropertiesTest, MaxPageBoundsTheUpDown) {
    EXPECT_EQ(bar.MaxPage(), 0);
    bar.setMaxPage(3);
    EXPECT_EQ(bar.MaxPage(), 3);
    EXPECT_EQ(bar.udPage->maximum(), 3);
    bar.setPage(2);
    // From 2, four steps up stop at 3, and five steps down then stop at 1, the up-down's lowest
    // page.
    for (int click = 0; click < 4; ++click) bar.udPage->upButton()->click();
    EXPECT_EQ(bar.edtPage->text(), "3");
    for (int click = 0; click < 5; ++click) bar.udPage->downButton()->click();
    EXPECT_EQ(bar.edtPage->text(), "1");
    bar.setPage(12);  // out of range: the first step brings it back into range
    bar.udPage->downButton()->click();
    // From 12, one step down lands on 3, the maximum, not on 11.
    EXPECT_EQ(bar.edtPage->text(), "3");
}

TEST_F(EditorPropertiesTest, CommaLocaleShowsAndReadsTheComma) {
    // The scope switches the locale for this test only; written numbers then show a comma, and
    // reading takes it.
    LocaleScope comma(test::commaLocale());
    bar.setLeft(1.5);
    EXPECT_EQ(bar.edtLeft->text(), "1,5");
    EXPECT_DOUBLE_EQ(bar.Left(), 1.5);
    text.setFontSize(10.5);
    EXPECT_EQ(text.edtFontSize->text(), "10,5");
    EXPECT_DOUBLE_EQ(text.FontSize(), 10.5);

    // A typed point enters the comma, which this locale reads; the comma itself types too.
    bar.edtTop->clear();
    QTest::keyClicks(bar.edtTop, "1.5");
    EXPECT_EQ(bar.edtTop->text(), "1,5");
    EXPECT_DOUBLE_EQ(bar.Top(), 1.5);
    bar.edtWidth->clear();
    QTest::keyClicks(bar.edtWidth, "0,75");
    EXPECT_EQ(bar.edtWidth->text(), "0,75");
    EXPECT_DOUBLE_EQ(bar.Width(), 0.75);
}

TEST_F(EditorPropertiesTest, BarFormatHasSixSizesAndFallsBackTo22x22) {
    // Before any write no item is checked, yet BarFormat reads 22x22.
    ASSERT_EQ(bar.rgBarFormat->count(), 6);
    EXPECT_EQ(bar.rgBarFormat->title(), " Bar Format ");
    EXPECT_EQ(bar.rgBarFormat->itemIndex(), -1);
    EXPECT_EQ(bar.BarFormat(), "22x22");  // never written

    // Each format with its item index and the caption that gives how many characters that size
    // holds.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"14x14", 0, "14x14 - Max 10 Chars"}, {"16x16", 1, "16x16 - Max 16 Chars"},
        {"18x18", 2, "18x18 - Max 25 Chars"}, {"20x20", 3, "20x20 - Max 31 Chars"},
        {"22x22", 4, "22x22 - Max 43 Chars"}, {"24x24", 5, "24x24 - Max 52 Chars"},
    };
    for (const auto& [format, index, caption] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(bar.rgBarFormat->item(index)->text(), caption);
        bar.setBarFormat(format);
        EXPECT_EQ(bar.rgBarFormat->itemIndex(), index);
        EXPECT_EQ(bar.BarFormat(), format);
    }
    // Only an exact name selects. A different case, an unlisted size, an empty text and
    // surrounding spaces all check item 4, 22x22; writing 14x14 first makes that fallback a
    // visible change.
    for (const char* other : {"22X22", "26x26", "", " 14x14", "14x14 "}) {
        SCOPED_TRACE(other);
        bar.setBarFormat("14x14");
        bar.setBarFormat(other);
        EXPECT_EQ(bar.rgBarFormat->itemIndex(), 4);
        EXPECT_EQ(bar.BarFormat(), "22x22");
    }
    bar.rgBarFormat->item(5)->click();  // the user's choice
    EXPECT_EQ(bar.BarFormat(), "24x24");
}

TEST_F(EditorPropertiesTest, FontListIsSortedWithoutAtNamesAndIncludesDefault) {
    // The list must hold "Default", no name starting with '@', and the rest in case-insensitive
    // order; equal neighbours are allowed.
    const QStringList names = screenFontNames();
    EXPECT_TRUE(names.contains("Default"));
    EXPECT_GT(names.size(), 1);  // the installed families
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names.at(i).startsWith('@')) << names.at(i).toStdString();
        if (i > 0) {
            EXPECT_LE(QString::compare(names.at(i - 1), names.at(i), Qt::CaseInsensitive), 0);
        }
    }
}

TEST_F(EditorPropertiesTest, ShowingFillsTheFontListAndKeepsTheWrittenFont) {
    // The cases are a font not installed here, "Default" and an empty name. The item count stays
    // that of screenFontNames, so the written name is not added as an item, yet it stays the
    // current text.
    for (const char* font : {"Font From Another Computer", "Default", ""}) {
        SCOPED_TRACE(font);
        TfrmEditText dialog;
        dialog.setFont(font);
        dialog.setFontSize(12);
        dialog.show();
        EXPECT_EQ(dialog.cbbFont->count(), screenFontNames().size());
        EXPECT_EQ(dialog.Font(), font);
        EXPECT_EQ(dialog.cbbFont->currentText(), font);
        dialog.hide();
        dialog.show();  // filled again on every show, the text still kept
        EXPECT_EQ(dialog.cbbFont->count(), screenFontNames().size());
        EXPECT_EQ(dialog.Font(), font);
    }
}

TEST_F(EditorPropertiesTest, FontListStaysWhileTheDialogIsOpen) {
    text.show();
    text.cbbFont->setCurrentIndex(text.cbbFont->findText("Default"));  // the user's pick
    QShowEvent restored;  // as after a restore from the minimised state
    // setSpontaneous marks the event as coming from the window system. Such an event must neither
    // refill the list nor undo the user's pick.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(&text, &restored);  // sendEvent would clear the flag
    EXPECT_EQ(text.cbbFont->currentIndex(), text.cbbFont->findText("Default"));
    EXPECT_EQ(text.Font(), "Default");
}

TEST_F(EditorPropertiesTest, TextDialogHidesTheWidth) {
    // Both dialogs are shown, since isVisible reports false for every widget of a hidden dialog.
    text.show();
    bar.show();
    EXPECT_FALSE(text.edtWidth->isVisible());
    EXPECT_FALSE(text.lblWidth->isVisible());
    EXPECT_TRUE(bar.edtWidth->isVisible());
    EXPECT_EQ(bar.windowTitle(), "Add/Edit Barcode");
    EXPECT_EQ(text.windowTitle(), "Add/Edit Text");
    EXPECT_TRUE(bar.edtName->isReadOnly());
    EXPECT_EQ(bar.edtPage->text(), "1");
}

}  // namespace
}  // namespace corvane
