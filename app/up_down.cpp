/*
 * Two auto-repeating arrow buttons and the buddy edit's Up and Down keys all lead into step. step
 * picks a start value: the number typed in the edit, clamped to the range, or the stored position
 * if the text is not a whole number. It adds the delta and passes the sum to setPosition, which
 * clamps it, stores it and writes it back into the edit.
 */
#include "up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace corvane {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      minimum_(minimum),
      maximum_(maximum),
      position_(minimum) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Without focus, a click leaves keyboard focus in the buddy edit, so its arrow keys keep
        // stepping.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    buddy_->installEventFilter(this);  // the arrow keys step as the buttons do
}

void UpDown::setPosition(int position) {
    // std::clamp needs minimum_ not above maximum_. For example, with a range of 1..10,
    // setPosition(15) stores 10 and shows "10".
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

void UpDown::step(int delta) {
    bool isNumber = false;
    const int typed = buddy_->text().trimmed().toInt(&isNumber);
    // Typed "50" with a range of 1..10 starts from 10, so stepping up gives 11, which is clamped
    // back to 10. Text that is empty or "abc" starts from the stored position.
    const int from = isNumber ? std::clamp(typed, minimum_, maximum_) : position_;
    setPosition(from + delta);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // An odd height gives the spare pixel to the down button: a height of 21 gives 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Returning true below keeps the key from reaching the edit. When this widget is disabled, the
    // key passes through untouched.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
