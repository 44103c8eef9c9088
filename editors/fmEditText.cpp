#include "fmEditText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "conversions.h"
#include "font_list.h"
#include "pending_messages.h"

namespace corvane {
namespace {

// A text placement without a width is marked by a box of this size, in page pixels.
constexpr int kUnsizedBoxWidth = 125;
constexpr int kBoxHeight = 24;

}  // namespace

TfrmEditText::TfrmEditText() : PlacementEditor(QStringLiteral("Add/Edit Text")) {
    lblWidth->hide();
    edtWidth->hide();

    lblFont = new QLabel(QStringLiteral("Font"), this);
    cbbFont = new QComboBox(this);
    cbbFont->setEditable(true);
    cbbFont->setInsertPolicy(QComboBox::NoInsert);
    lblFont->setBuddy(cbbFont);
    lblFontSize = new QLabel(QStringLiteral("FontSize"), this);
    edtFontSize = new QLineEdit(this);
    lblFontSize->setBuddy(edtFontSize);
    chkBold = new QCheckBox(QStringLiteral("Bold"), this);
    for (QWidget* field :
         std::initializer_list<QWidget*>{lblFont, cbbFont, lblFontSize, edtFontSize, chkBold})
        addOwnField(field);
    addNumericFilter(edtFontSize);
}

QString TfrmEditText::Font() const {
    return cbbFont->currentText();
}

void TfrmEditText::setFont(const QString& font) {
    cbbFont->setEditText(font);
}

double TfrmEditText::FontSize() const {
    return strToFloatDef(edtFontSize->text(), 10);
}

void TfrmEditText::setFontSize(double points) {
    edtFontSize->setText(floatToStr(points));
}

bool TfrmEditText::Bold() const {
    return chkBold->isChecked();
}

void TfrmEditText::setBold(bool bold) {
    chkBold->setChecked(bold);
}

QRect TfrmEditText::highlightRect(int left, int top, int width) const {
    return {left, top, width > 0 ? width : kUnsizedBoxWidth, kBoxHeight};
}

void TfrmEditText::beforeHighlightRefresh() {
    pvrBarcode->clearAllRegions();
    processPendingMessages();
}

void TfrmEditText::showEvent(QShowEvent* event) {
    PlacementEditor::showEvent(event);
    // A window restored from its minimised state gets a spontaneous show: not a new showing.
    if (!event->spontaneous()) FormShow();
}

void TfrmEditText::FormShow() {
    // Refilling the list must not lose a typed or written name that is not listed.
    const QString typed = cbbFont->currentText();
    cbbFont->clear();
    cbbFont->addItems(screenFontNames());
    cbbFont->setCurrentIndex(-1);
    cbbFont->setEditText(typed);
}

}  // namespace corvane
