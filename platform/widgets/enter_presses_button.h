#pragma once

class QAbstractButton;

namespace corvane {

// Enter (the main key or the keypad's) on the focused button presses it, as Space does; a
// dialog's buttons do so by themselves, the buttons of a window need this.
void pressOnEnter(QAbstractButton* button);

}  // namespace corvane
