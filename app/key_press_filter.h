#pragma once

#include <QObject>
#include <functional>

namespace corvane {

// Hands every character typed into a widget to a handler first; the handler clears the
// character (sets it to QChar()) to discard the key press. Keys that type no character
// (Delete, the arrows, Tab) never reach the handler.
class KeyPressFilter : public QObject {
public:
    using Handler = std::function<void(QChar&)>;

    KeyPressFilter(QObject* watched, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

}  // namespace corvane
