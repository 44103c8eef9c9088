// The dialogs as a user sees them: their size, what grows with them, and captions that fit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "fmEditBar.h"
#include "fmEditText.h"
#include "support/qt_app.h"
#include "up_down.h"

namespace corvane {
namespace {

std::unique_ptr<PlacementEditor> makeEditor(bool barcode) {
    if (barcode) return std::make_unique<TfrmEditBar>();
    return std::make_unique<TfrmEditText>();
}

// Every caption of the dialog is as wide as it needs to be.
void expectCaptionsFit(const PlacementEditor& dialog) {
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool captioned = qobject_cast<const QLabel*>(widget) ||
                               (button && !button->text().isEmpty()) ||
                               qobject_cast<const QGroupBox*>(widget);
        if (!captioned || !widget->isVisible()) continue;
        EXPECT_GE(widget->width(), widget->sizeHint().width())
            << widget->metaObject()->className() << " in " << dialog.windowTitle().toStdString();
    }
}

class EditorLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    bool appReady_ = (test::qtApp(), true);
};

TEST_P(EditorLayoutTest, OpensAtItsDesignedSizeAndOnlyThePreviewGrows) {
    auto dialog = makeEditor(GetParam());
    dialog->show();
    EXPECT_EQ(dialog->size(), QSize(661, 642));
    expectCaptionsFit(*dialog);
    EXPECT_EQ(dialog->udPage->height(), dialog->edtPage->height());

    const int fieldsWidth = dialog->edtLeft->width();
    const QSize panel = dialog->Panel1->size();
    dialog->resize(900, 800);
    EXPECT_EQ(dialog->edtLeft->width(), fieldsWidth);
    EXPECT_EQ(dialog->Panel1->width(), panel.width() + 900 - 661);
    EXPECT_EQ(dialog->Panel1->height(), panel.height() + 800 - 642);
}

TEST_P(EditorLayoutTest, ALargerFontWidensTheFieldColumnInsteadOfCuttingCaptions) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.5);
    QApplication::setFont(large);
    auto dialog = makeEditor(GetParam());
    dialog->show();
    expectCaptionsFit(*dialog);
    EXPECT_EQ(dialog->udPage->height(), dialog->edtPage->height());
    dialog.reset();
    QApplication::setFont(normal);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, EditorLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Barcode" : "Text"; });

}  // namespace
}  // namespace corvane
