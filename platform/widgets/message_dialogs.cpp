/*
 * Gives each message kind its caption and sends messages through the dialog seam in force as one
 * MessageRequest.
 */
#include "message_dialogs.h"

#include "error_box.h"

namespace corvane {

QString captionOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Confirmation:
            return QStringLiteral("Confirm");
        case MessageKind::Warning:
            return QStringLiteral("Warning");
        case MessageKind::Error:
            return applicationTitle();
        case MessageKind::Information:
            break;
    }
    // Information, and any value not listed, is captioned "Information".
    return QStringLiteral("Information");
}

MessageResult showMessage(QWidget* parent, MessageKind kind, const QString& text,
                          MessageButtons buttons) {
    return dialogs().message(parent, {kind, captionOf(kind), text, buttons});
}

}  // namespace corvane
