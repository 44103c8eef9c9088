/*
 * Makes Enter click a button, through an event filter object owned by that button.
 */
#include "enter_presses_button.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace corvane {
namespace {

class EnterPressesButton : public QObject {
public:
    // Parented to the button, so the filter is deleted with it.
    explicit EnterPressesButton(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is ignored so keypad Enter counts; any other modifier, such as
        // Shift, lets the key pass.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        button_->click();
        // Returning true consumes the key, so it goes no further.
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void pressOnEnter(QAbstractButton* button) {
    button->installEventFilter(new EnterPressesButton(button));
}

}  // namespace corvane
