/*
 * Supplies the application's title and its error box, an Error message sent through showMessage.
 */
#include "error_box.h"

#include "message_dialogs.h"

namespace corvane {

QString applicationTitle() {
    return QStringLiteral("Corvane");
}

QString withFullStop(const QString& message) {
    // Example: "Bad value" ends in 'e', which sorts after '.', and gains a full stop; "Done!" ends
    // in '!', which sorts before it, and is kept.
    if (!message.isEmpty() && message.back() > QChar('.')) return message + QChar('.');
    return message;
}

void showErrorBox(QWidget* parent, const QString& message) {
    showMessage(parent, MessageKind::Error, withFullStop(message));
}

}  // namespace corvane
