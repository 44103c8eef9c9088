/*
 * Builds a captioned column of radio buttons and reads and writes the choice by item index through
 * a button group. Each toggle moves the group's single tab stop to the chosen item.
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        // The button's id is its position in items, and itemIndex, setItemIndex and item rely on
        // that.
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, &RadioGroup::placeTabStop);
    placeTabStop();
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

int RadioGroup::count() const {
    return int(buttons_->buttons().size());
}

QRadioButton* RadioGroup::item(int index) const {
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

// Tab enters the group on the chosen item (the first while none is chosen); the arrow keys
// move the choice from there.
void RadioGroup::placeTabStop() {
    // With nothing chosen, checkedId gives -1 and the stop falls on item 0. The other items take
    // focus only by click, so Tab meets the group once.
    const int stop = std::max(itemIndex(), 0);
    for (QAbstractButton* button : buttons_->buttons())
        button->setFocusPolicy(buttons_->id(button) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace corvane
