#pragma once

#include <QString>

#include "dialog_seam.h"

class QWidget;

namespace corvane {

// The caption the platform's message dialogs bear: their kind ("Confirm", "Warning",
// "Information"), or the application's title for an error.
QString captionOf(MessageKind kind);

// Shows a message through the dialog seam under the caption of its kind; returns the button
// the user chose.
MessageResult showMessage(QWidget* parent, MessageKind kind, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

}  // namespace corvane
