#pragma once

#include <QChar>
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;

namespace corvane {

// The character a key press types, as a key filter sees it: Backspace is character 8 and a
// control shortcut (Ctrl+V) its control character (22). Keys that type no character (arrows,
// Delete) and the keys the window handles itself (Enter, Escape, Tab) give none.
std::optional<QChar> typedCharacter(const QKeyEvent& event);

// Hands the character each key press types into a widget to a handler first; the handler
// clears it (sets it to QChar()) to discard the key press, or puts another character in its
// place, which the widget then types instead. Keys that type no character never reach the
// handler.
class TypedCharacterFilter : public QObject {
public:
    using Handler = std::function<void(QChar&)>;

    TypedCharacterFilter(QObject* watched, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool typingReplacement_ = false;
};

}  // namespace corvane
