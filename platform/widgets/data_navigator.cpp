/*
 * Builds a row of tool buttons that move through and edit a DataSet, plus the free function that
 * deletes a table's current row after a question. The constructor makes one button per kLooks
 * entry and wires each click to run(), which calls that entry's DataSet member through runCommand,
 * so a thrown error reaches the error box. setDataSet connects the table's structure, current-row,
 * state and destroyed signals to updateButtons, which recomputes every button's enabled state.
 * kLooks must stay in Button order, because the constructor, run() and updateButtons all index it
 * by the enum's value.
 */
#include "data_navigator.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "enter_presses_button.h"
#include "error_box.h"
#include "message_dialogs.h"

namespace corvane {

void deleteRecordAfterQuestion(QWidget* parent, DataSet& table) {
    // An inactive or empty table returns before any question, so nothing is asked when there is no
    // row to delete.
    if (!table.active() || table.rowCount() == 0) return;
    // Any answer but Ok, Cancel included, leaves the table untouched.
    if (showMessage(parent, MessageKind::Confirmation, QStringLiteral("Delete record?"),
                    MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    runCommand(parent, [&] { table.deleteRecord(); });
}

namespace {

// One navigator button: tooltip, style icon or text, and the DataSet member its click calls.
struct ButtonLook {
    const char* hint;
    QStyle::StandardPixmap icon;  // SP_CustomBase: shown as text instead
    const char* text;
    void (DataSet::*action)();  // nullptr: the delete button, which asks first
};

// In the order of DataNavigator::Button.
constexpr ButtonLook kLooks[DataNavigator::kButtonCount] = {
    {"First record", QStyle::SP_MediaSkipBackward, "", &DataSet::first},
    {"Prior record", QStyle::SP_ArrowLeft, "", &DataSet::prior},
    {"Next record", QStyle::SP_ArrowRight, "", &DataSet::next},
    {"Last record", QStyle::SP_MediaSkipForward, "", &DataSet::last},
    {"Insert record", QStyle::SP_CustomBase, "+", &DataSet::insert},
    {"Delete record", QStyle::SP_CustomBase, "\xE2\x80\x93", nullptr},  // en dash
    {"Edit record", QStyle::SP_ArrowUp, "", &DataSet::edit},
    {"Post edit", QStyle::SP_DialogApplyButton, "", &DataSet::post},
    {"Cancel edit", QStyle::SP_DialogCancelButton, "", &DataSet::cancel},
};

}  // namespace

DataNavigator::DataNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = new QToolButton(this);
        const ButtonLook& look = kLooks[i];
        button->setToolTip(QString::fromUtf8(look.hint));
        // SP_CustomBase marks the insert and delete buttons, which show text instead of a style
        // icon.
        if (look.icon == QStyle::SP_CustomBase) {
            button->setText(QString::fromUtf8(look.text));
        } else {
            button->setIcon(style()->standardIcon(look.icon));
        }
        // Expanding in both directions lets the buttons share the navigator's space.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The Button value is captured by value, so each lambda keeps its own button.
        const auto which = static_cast<Button>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { run(which); });
        pressOnEnter(button);
        layout->addWidget(button);
        // buttons_ is kept in Button order for button() and updateButtons().
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // No table is set yet, so every value below is false and every button starts disabled.
    updateButtons();
}

void DataNavigator::setDataSet(DataSet* table) {
    // Drops every connection from the old table to this navigator, so its signals no longer touch
    // the buttons.
    if (table_) disconnect(table_, nullptr, this, nullptr);
    table_ = table;
    if (table) {
        connect(table, &DataSet::structureChanged, this, &DataNavigator::updateButtons);
        connect(table, &DataSet::currentChanged, this, &DataNavigator::updateButtons);
        connect(table, &DataSet::stateChanged, this, &DataNavigator::updateButtons);
        connect(table, &QObject::destroyed, this, &DataNavigator::updateButtons);
    }
    updateButtons();
}

QAbstractButton* DataNavigator::button(Button which) const {
    return buttons_[static_cast<std::size_t>(which)];
}

void DataNavigator::run(Button which) {
    if (!table_) return;
    DataSet& table = *table_;
    // A null action marks the delete button, which must ask before deleting.
    const auto action = kLooks[static_cast<std::size_t>(which)].action;
    if (!action) {
        deleteRecordAfterQuestion(this, table);
        return;
    }
    // Calls the pointer to member on the table; runCommand shows a thrown error in the error box.
    runCommand(this, [&] { (table.*action)(); });
}

// Moving is offered where there is a row to move to; editing as the table's state allows.
void DataNavigator::updateButtons() {
    const bool active = table_ && table_->active();
    const int row = active ? table_->currentRow() : -1;
    const int rows = active ? table_->rowCount() : 0;
    // Any state other than Browse counts as editing: post and cancel are enabled, edit is not.
    const bool editing = active && table_->state() != DataSet::State::Browse;
    // Example: row 0 of 3 gives canMoveBack false and canMoveOn true (0 < 2), so first and prior
    // are off and next and last are on; on row 2 of 3 it is the reverse. An inactive table gives
    // row -1 and rows 0, so both are false.
    const bool canMoveBack = row > 0;
    const bool canMoveOn = row >= 0 && row < rows - 1;
    // First, prior, next, last, insert, delete, edit, post, cancel.
    const bool enabled[kButtonCount] = {canMoveBack,        canMoveBack, canMoveOn,
                                        canMoveOn,          active,      rows > 0,
                                        active && !editing, editing,     editing};
    // The enabled array follows the Button order, like buttons_.
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled[i]);
}

}  // namespace corvane
