#include "error_box.h"

#include "dialog_seam.h"

namespace corvane {

QString applicationTitle() {
    return QStringLiteral("Corvane");
}

QString withFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) return message + QChar('.');
    return message;
}

void showErrorBox(QWidget* parent, const QString& message) {
    dialogs().message(parent, {MessageKind::Error, applicationTitle(), withFullStop(message),
                               MessageButtons::Ok});
}

}  // namespace corvane
