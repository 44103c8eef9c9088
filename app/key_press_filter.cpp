#include "key_press_filter.h"

#include <QKeyEvent>

namespace corvane {

namespace {

bool typesNoCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return event.text().isEmpty();
    }
}

}  // namespace

KeyPressFilter::KeyPressFilter(QObject* watched, Handler handler)
    : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    if (typesNoCharacter(keyEvent)) return false;
    for (QChar key : keyEvent.text()) {
        handler_(key);
        if (key.isNull()) return true;
    }
    return false;
}

}  // namespace corvane
