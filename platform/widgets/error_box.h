#pragma once

#include <QString>

class QWidget;

namespace corvane {

// The application's title, the caption of its message and error boxes.
QString applicationTitle();

// The application's error box: the message with a full stop added when its last character
// sorts after the full stop, an error icon, OK, and the application's title.
void showErrorBox(QWidget* parent, const QString& message);
QString withFullStop(const QString& message);

// Runs one command; an exception ends it and its message in words is shown in the error box.
// Returns false when the command ended on an error.
template <typename Command>
bool runCommand(QWidget* parent, Command&& command);

}  // namespace corvane

#include "platform_error.h"

namespace corvane {

template <typename Command>
bool runCommand(QWidget* parent, Command&& command) {
    try {
        command();
        return true;
    } catch (...) {
        showErrorBox(parent, currentErrorMessage());
    }
    return false;
}

}  // namespace corvane
