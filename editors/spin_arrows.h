#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvane {

// Two arrow buttons that step the whole number in an attached edit within a range.
class SpinArrows : public QWidget {
    Q_OBJECT

public:
    SpinArrows(QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }

    // Steps the edit's number by delta, kept between the bounds.
    void step(int delta);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    QLineEdit* associate_;
    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace corvane
