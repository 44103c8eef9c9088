/*
 * Works out which character a key press types, and provides an event filter that lets a handler
 * veto or replace that character. A replacement is delivered by sending a new key press with the
 * same key and modifiers but the new text. A flag lets that new key press pass the filter
 * untouched instead of reaching the handler again.
 */
#include "typed_character.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace corvane {

std::optional<QChar> typedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:  // xkb gives it the text DEL (127), yet it types nothing
            return std::nullopt;
        case Qt::Key_Backspace:
            return QChar(8);
        default:
            break;
    }
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    // Ctrl with a letter gives 1..26: Ctrl+A gives 1 and Ctrl+V gives 22.
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QChar(char16_t(event.key() - Qt::Key_A + 1));
    const QString text = event.text();
    // Any other Ctrl combination types nothing, even when it carries text.
    if (text.isEmpty() || control) return std::nullopt;
    return text.at(0);
}

TypedCharacterFilter::TypedCharacterFilter(QObject* watched, Handler handler)
    : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
}

bool TypedCharacterFilter::eventFilter(QObject* watched, QEvent* event) {
    // While the replacement is being sent, this filter sees it again and lets it through.
    if (event->type() != QEvent::KeyPress || typingReplacement_)
        return QObject::eventFilter(watched, event);
    const auto& keyPress = static_cast<const QKeyEvent&>(*event);
    const std::optional<QChar> typed = typedCharacter(keyPress);
    if (!typed) return false;
    QChar accepted = *typed;
    handler_(accepted);
    // An unchanged character lets the original event reach the widget. Otherwise the original is
    // swallowed, and a replacement is sent only if the handler did not clear the character.
    if (accepted == *typed) return false;
    if (!accepted.isNull()) {
        QKeyEvent replacement(QEvent::KeyPress, keyPress.key(), keyPress.modifiers(),
                              QString(accepted));
        typingReplacement_ = true;
        QCoreApplication::sendEvent(watched, &replacement);
        typingReplacement_ = false;
    }
    return true;
}

}  // namespace corvane
