#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvane {

// A pair of arrow buttons that steps the whole number in its buddy edit between a minimum
// and a maximum. The edit's own text is taken up first, so typed values are stepped from.
class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    void stepUp() { step(1); }
    void stepDown() { step(-1); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);

    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace corvane
