/*
 * Pairs a line edit with two stacked, auto-repeating arrow buttons. Clicking an arrow, or pressing
 * Up or Down in the line edit, steps the number typed there. The result is kept within
 * minimum..upper and written back as text.
 */
#include "up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "conversions.h"

namespace corvane {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent, OutOfRange outOfRange)
    : QWidget(parent),
      buddy_(buddy),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      minimum_(minimum),
      maximum_(maximum),
      position_(minimum),
      outOfRange_(outOfRange) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    buddy_->installEventFilter(this);
}

int UpDown::upper() const {
    // When maximum is below minimum the range collapses to minimum: with minimum 5 and maximum 2
    // the position always stays 5.
    return std::max(minimum_, maximum_);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, upper());
    buddy_->setText(QString::number(position_));
}

void UpDown::step(int delta) {
    // Text that is not a number falls back to the last position set.
    const std::optional<int> typed = tryStrToInt(buddy_->text());
    const int current = typed.value_or(position_);
    const int from = std::clamp(current, minimum_, upper());
    // With ReturnToBound an out-of-range value only snaps to the bound. In 0..10, text 15 with
    // Down gives 10 this way, and 9 otherwise.
    if (from != current && outOfRange_ == OutOfRange::ReturnToBound)
        setPosition(from);
    else
        setPosition(from + delta);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // With an odd height the down button gets the extra pixel: for 21, up is 10 high and down is
    // 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only Up and Down are taken, and only while this widget is enabled; other keys reach the line
    // edit.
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
