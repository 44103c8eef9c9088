#include "key_press_filter.h"

#include <QKeyEvent>

namespace corvane {

namespace {

// The characters a key press types, as a text box would receive them; empty for keys that
// type none. Backspace, Return and Escape count as characters even where the platform
// reports no text for them.
QString typedText(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        default:
            return event.text();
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
    for (QChar key : typedText(keyEvent)) {
        handler_(key);
        if (key.isNull()) return true;
    }
    return false;
}

}  // namespace corvane
