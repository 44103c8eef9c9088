#pragma once

#include <QString>
#include <exception>

namespace corvane {

// The one exception type of the program: raised by the platform layer (tables, files, lists)
// and shown by the application's error handler, one per command.
class PlatformError : public std::exception {
public:
    explicit PlatformError(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The message for the exception being handled, in words: a PlatformError's own message, a
// plain statement for a failed allocation, and for anything else a sentence with the
// exception's text as a detail. Only to be called inside a catch block.
QString currentErrorMessage();

// "List index out of bounds (%d)", raised by the list types on a bad index.
[[noreturn]] void throwListIndexError(qsizetype index);

}  // namespace corvane
