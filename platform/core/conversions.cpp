#include "conversions.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvane {

QChar decimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QChar('.') : separator.at(0);
}

namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> tryStrToInt(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QChar(' ')) ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QChar('+') || text.at(i) == QChar('-'))) {
        negative = text.at(i) == QChar('-');
        ++i;
    }
    int base = 10;
    if (i < n &&
        (text.at(i) == QChar('$') || text.at(i) == QChar('x') || text.at(i) == QChar('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QChar('0') &&
               (text.at(i + 1) == QChar('x') || text.at(i + 1) == QChar('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n) return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text.at(i));
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        if (value > qint64(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

int strToIntDef(const QString& text, int fallback) {
    return tryStrToInt(text).value_or(fallback);
}

std::optional<double> tryStrToFloat(const QString& text) {
    const QString trimmed = text.trimmed();
    const QChar separator = decimalSeparator();
    QByteArray plain;  // the same number written with a point, for strtod in the C locale
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    if (i < n && (trimmed.at(i) == QChar('+') || trimmed.at(i) == QChar('-')))
        plain.append(trimmed.at(i++).toLatin1());
    int digits = 0;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = trimmed.at(i);
        if (c >= QChar('0') && c <= QChar('9')) {
            plain.append(c.toLatin1());
            ++digits;
        } else if (c == separator && !seenSeparator) {
            plain.append('.');
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (trimmed.at(i) == QChar('e') || trimmed.at(i) == QChar('E'))) {
        plain.append('e');
        ++i;
        if (i < n && (trimmed.at(i) == QChar('+') || trimmed.at(i) == QChar('-')))
            plain.append(trimmed.at(i++).toLatin1());
        int exponentDigits = 0;
        for (; i < n && trimmed.at(i) >= QChar('0') && trimmed.at(i) <= QChar('9'); ++i) {
            plain.append(trimmed.at(i).toLatin1());
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    const double value = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double strToFloatDef(const QString& text, double fallback) {
    return tryStrToFloat(text).value_or(fallback);
}

QString floatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    // Fifteen significant digits as d.dddddddddddddde±x, then laid out by hand.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QByteArray scientific(buffer);
    const qsizetype ePos = scientific.indexOf('e');
    QByteArray digits = scientific.left(ePos);
    digits.remove(1, 1);  // the point
    const int exponent = scientific.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);

    const QString separator = decimalSeparator();
    QString result = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -5 || exponent >= 15) {
        result += QChar(digits.at(0));
        if (digits.size() > 1) result += separator + QString::fromLatin1(digits.mid(1));
        result += QStringLiteral("E") + QString::number(exponent);
    } else if (exponent < 0) {
        result += QStringLiteral("0") + separator + QString(-exponent - 1, QChar('0')) +
                  QString::fromLatin1(digits);
    } else {
        const qsizetype whole = exponent + 1;
        if (digits.size() <= whole) {
            result += QString::fromLatin1(digits) + QString(whole - digits.size(), QChar('0'));
        } else {
            result += QString::fromLatin1(digits.left(whole)) + separator +
                      QString::fromLatin1(digits.mid(whole));
        }
    }
    return result;
}

}  // namespace corvane
