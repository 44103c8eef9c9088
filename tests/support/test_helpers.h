#pragma once

#include <QLocale>
#include <QString>
#include <functional>

namespace corvane::test {

// What errorOf gives for an action that raises no error.
inline const QString kNoError = QStringLiteral("(no error)");

// The message of the PlatformError the action raises, or kNoError.
QString errorOf(const std::function<void()>& action);

// The number formats the tests name: a point or a comma as the decimal separator.
inline QLocale pointLocale() {
    return QLocale::c();
}
inline QLocale commaLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// Makes a locale the user's locale (QLocale()) for one scope.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale previous_;
};

}  // namespace corvane::test
