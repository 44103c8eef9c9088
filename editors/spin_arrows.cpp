/*
 * Gives a line edit two small auto-repeating arrow buttons. Each click reads the edit's current
 * text, steps its whole number by one up or down, holds it in the range and writes it back, so
 * typed text counts at once.
 */
#include "spin_arrows.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "conversions.h"

namespace corvane {

SpinArrows::SpinArrows(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      associate_(associate),
      minimum_(minimum),
      maximum_(maximum),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // The arrows never take focus, so keyboard focus stays in the edit while they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void SpinArrows::step(int delta) {
    // Held in qint64, so current + delta cannot overflow next to the int limits.
    const qint64 current = strToIntDef(associate_->text(), minimum_);
    const qint64 lower = minimum_;
    // The upper bound never drops below the minimum, so clamp always gets a valid range: minimum 1
    // and maximum 0 give 1..1.
    const qint64 upper = std::max(minimum_, maximum_);
    // A number outside the range first comes back to its nearest bound.
    const qint64 next = current < lower || current > upper
                            ? std::clamp(current, lower, upper)
                            : std::clamp(current + delta, lower, upper);
    // For example, with range 1..5 the text "9" becomes 5 on Up, and "3" becomes 2 on Down.
    associate_->setText(QString::number(next));
}

}  // namespace corvane
