#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvane {

// A pair of arrow buttons tied to an edit: each click, and each Up or Down key in the edit,
// steps the whole number in the edit within a range. A number typed into the edit is stepped
// from; a text that is no number is stepped from the last position.
class UpDown : public QWidget {
    Q_OBJECT

public:
    // What the first step does with a number beyond the range.
    enum class OutOfRange {
        StepFromBound,  // the nearest bound, then one step: 12 in 1..9 steps down to 8
        ReturnToBound,  // the nearest bound alone: 12 in 1..9 steps down to 9
    };

    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr,
           OutOfRange outOfRange = OutOfRange::StepFromBound);

    int position() const { return position_; }
    // Moves to the position, kept within the range, and shows it in the edit.
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // A maximum below the minimum leaves the minimum as the only position.
    void setMaximum(int maximum) { maximum_ = maximum; }

    void stepUp() { step(1); }
    void stepDown() { step(-1); }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    QSize sizeHint() const override { return {16, 22}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    int upper() const;

    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
    OutOfRange outOfRange_;
};

}  // namespace corvane
