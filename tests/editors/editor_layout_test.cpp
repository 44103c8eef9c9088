// The dialogs as a user sees them: their size, what grows with them, and captions that fit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "radio_group.h"
#include "support/qt_app.h"
#include "up_down.h"

namespace corvane {
namespace {

// true builds the barcode dialog and false the text dialog; both come back as PlacementEditor, so
// the tests reach the fields the two share.
std::unique_ptr<PlacementEditor> makeEditor(bool barcode) {
    if (barcode) return std::make_unique<TfrmEditBar>();
    return std::make_unique<TfrmEditText>();
}

// Every caption of the dialog is as wide as it needs to be.
void expectCaptionsFit(const PlacementEditor& dialog) {
    // findChildren searches recursively, so captions nested in panels and group boxes are checked
    // too.
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        // A button counts only when it has text, so buttons without text are not checked.
        const bool captioned = qobject_cast<const QLabel*>(widget) ||
                               (button && !button->text().isEmpty()) ||
                               qobject_cast<const QGroupBox*>(widget);
        // Hidden widgets are skipped, such as the width caption that the text dialog hides.
        if (!captioned || !widget->isVisible()) continue;
        EXPECT_GE(widget->width(), widget->sizeHint().width())
            << widget->metaObject()->className() << " in " << dialog.windowTitle().toStdString();
    }
}

class EditorLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    // The comma operator runs qtApp() during member initialisation, before any test body creates a
    // widget; the stored bool is never read.
    bool appReady_ = (test::qtApp(), true);
};

TEST_P(EditorLayoutTest, OpensAtItsDesignedSizeAndOnlyThePreviewGrows) {
    auto dialog = makeEditor(GetParam());
    dialog->show();
    EXPECT_EQ(dialog->size(), QSize(661, 642));
    expectCaptionsFit(*dialog);
    // The page up-down must match its edit's height, and the large-font test checks the same.
    EXPECT_EQ(dialog->udPage->height(), dialog->edtPage->height());

    const int fieldsWidth = dialog->edtLeft->width();
    const QSize panel = dialog->Panel1->size();
    // Growing by 239 x 158 pixels (900 - 661, 800 - 642) must leave the field column's width alone
    // and go entirely to Panel1.
    dialog->resize(900, 800);
    EXPECT_EQ(dialog->edtLeft->width(), fieldsWidth);
    EXPECT_EQ(dialog->Panel1->width(), panel.width() + 900 - 661);
    EXPECT_EQ(dialog->Panel1->height(), panel.height() + 800 - 642);
}

TEST_P(EditorLayoutTest, ALargerFontWidensTheFieldColumnInsteadOfCuttingCaptions) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    // The font is set for the whole application before the dialog is built, so its layout is
    // computed with the larger captions.
    QApplication::setFont(large);
    auto dialog = makeEditor(GetParam());
    dialog->show();
    expectCaptionsFit(*dialog);
    EXPECT_EQ(dialog->udPage->height(), dialog->edtPage->height());
    // The dialog goes first and the normal font comes back after, so the other parameter and later
    // tests start from the normal font.
    dialog.reset();
    QApplication::setFont(normal);
}

// The names of the widgets that Tab visits from the page field until it comes back to it.
QStringList tabStops(PlacementEditor& dialog) {
    // Only one of the casts succeeds; the other dialog's fields enter the table as null, and
    // nameOf skips them.
    const auto* bar = dynamic_cast<const TfrmEditBar*>(&dialog);
    const auto* text = dynamic_cast<const TfrmEditText*>(&dialog);
    const std::pair<const QWidget*, const char*> names[] = {
        {dialog.edtPage, "Page"},
        {dialog.edtLeft, "Left"},
        {dialog.edtTop, "Top"},
        {dialog.edtWidth, "Width"},
        {bar ? bar->rgBarFormat : nullptr, "Bar Format"},
        {text ? text->cbbFont : nullptr, "Font"},
        {text ? text->edtFontSize : nullptr, "FontSize"},
        {text ? text->chkBold : nullptr, "Bold"},
        {dialog.btnOK, "OK"},
        {dialog.btnCancel, "Cancel"},
        {dialog.btnLoad, "Load"},
        {dialog.btnZoomIn, "Zoom In"},
        {dialog.btnZoomOut, "Zoom Out"},
        {dialog.pvrBarcode, "Viewer"},
    };
    // A widget matches a named control when it is that control or lies inside it, so focus on one
    // radio button reports "Bar Format". Anything else reports its class name, and no focus at all
    // reports "none".
    const auto nameOf = [&names](const QWidget* widget) -> QString {
        for (const auto& [named, name] : names)
            if (named && (named == widget || named->isAncestorOf(widget))) return name;
        return widget ? widget->metaObject()->className() : "none";
    };
    QStringList stops;
    dialog.edtPage->setFocus();
    // At most 20 presses, so a cycle that never comes back to Page ends with the stops gathered so
    // far instead of looping.
    for (int key = 0; key < 20; ++key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.append(nameOf(QApplication::focusWidget()));
        if (stops.back() == "Page") break;
    }
    return stops;
}

TEST_P(EditorLayoutTest, TabFollowsTheFieldColumnThenThePreview) {
    auto dialog = makeEditor(GetParam());
    dialog->show();
    // Tab focus changes need an active window, so the test waits until the dialog is active.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The text dialog hides Width, so its own stops are the font fields; the barcode dialog keeps
    // Width and adds the size group.
    const QStringList ownFields =
        GetParam() ? QStringList{"Width", "Bar Format"} : QStringList{"Font", "FontSize", "Bold"};
    const QStringList expected =
        QStringList{"Left", "Top"} + ownFields +
        QStringList{"OK", "Cancel", "Load", "Zoom In", "Zoom Out", "Viewer", "Page"};
    EXPECT_EQ(tabStops(*dialog).join(", ").toStdString(), expected.join(", ").toStdString());
}

// The size group is one tab stop, on the chosen size; the arrows move the choice within it.
TEST(BarFormatGroupTest, TabEntersOnTheChosenSizeAndArrowsMoveTheChoice) {
    test::qtApp();
    TfrmEditBar dialog;
    dialog.setBarFormat("20x20");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    RadioGroup& sizes = *dialog.rgBarFormat;

    dialog.edtWidth->setFocus();
    press(Qt::Key_Tab);
    // Tab from the width field enters the group on the checked item, 20x20 at index 3, not on its
    // first item.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sizes.item(3)));
    press(Qt::Key_Space);
    EXPECT_EQ(dialog.BarFormat(), "20x20");
    // Down moves focus and check together, to item 4 (22x22); the two Ups that follow reach item 2
    // (18x18).
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sizes.item(4)));
    EXPECT_EQ(dialog.BarFormat(), "22x22");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(dialog.BarFormat(), "18x18");
    // The group is a single stop: Tab leaves it for OK, and Shift+Tab comes back on the checked
    // item 2.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog.btnOK));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sizes.item(2)));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog.edtWidth));

    dialog.setBarFormat("24x24");  // written while the dialog is shown
    press(Qt::Key_Tab);
    // The entry point follows a choice written while the dialog is shown, so Tab now lands on item
    // 5.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sizes.item(5)));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, EditorLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Barcode" : "Text"; });

}  // namespace
}  // namespace corvane
