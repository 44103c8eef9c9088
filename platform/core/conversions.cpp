/*
 * Parses and formats the numbers the program shows and stores. Whole numbers are read by a
 * hand-written scanner for decimal or hexadecimal digits. For decimals, plainNumber checks the
 * locale's form and rewrites it with a point so that the locale-independent std::from_chars can
 * read it. floatToStr goes the other way, using std::to_chars and then placing the digits around
 * the locale's separator.
 */
#include "conversions.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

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

bool isDigit(QChar c) {
    return c >= QChar('0') && c <= QChar('9');
}

// A decimal number rewritten for std::from_chars: a point for the separator, no "+".
struct PlainNumber {
    std::string text;
    qint64 magnitude = 0;  // decimal exponent of the first significant digit
};

// Sign, digits with at most one separator, optional exponent, nothing else.
std::optional<PlainNumber> plainNumber(const QString& text, QChar separator) {
    PlainNumber number;
    std::string& plain = number.text;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto takeSign = [&] {
        if (i < n && (text.at(i) == QChar('+') || text.at(i) == QChar('-'))) {
            if (text.at(i) == QChar('-')) plain += '-';
            ++i;
        }
    };
    takeSign();
    int digits = 0;
    bool seenSeparator = false;
    bool significant = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // magnitude tracks the power of ten of the first non-zero digit. Example: for "123" it
        // ends at 2 (1.23e2). For "0.05", the first 0 changes nothing, the 0 after the separator
        // makes it -1, and the 5 makes it -2 (5e-2).
        if (isDigit(c)) {
            plain += c.toLatin1();
            ++digits;
            if (significant && !seenSeparator) ++number.magnitude;  // a further whole digit
            if (!significant && seenSeparator) --number.magnitude;  // a place after the separator
            if (c != QChar('0')) significant = true;
        } else if (c == separator && !seenSeparator) {
            plain += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text.at(i) == QChar('e') || text.at(i) == QChar('E'))) {
        plain += 'e';
        ++i;
        takeSign();
        // The exponent's own sign was just appended, so a trailing '-' in plain means a negative
        // exponent.
        const bool negative = plain.back() == '-';
        qint64 exponent = 0;
        int exponentDigits = 0;
        for (; i < n && isDigit(text.at(i)); ++i, ++exponentDigits) {
            plain += text.at(i).toLatin1();
            exponent = qMin<qint64>(exponent * 10 + text.at(i).digitValue(), 1'000'000'000);
        }
        if (exponentDigits == 0) return std::nullopt;
        number.magnitude += negative ? -exponent : exponent;
    }
    // Anything after the number, such as a second separator or a thousands separator, fails the
    // parse.
    if (i != n) return std::nullopt;
    return number;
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
    // "$", "x" or "X" after the sign switches to base 16 by itself. "0x" needs a character after
    // the 0, so "0" alone stays decimal zero.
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
        // The bound is one past the int maximum so that "-2147483648" fits before the sign is
        // applied. Returning at once also keeps long digit strings from overflowing the 64-bit
        // value.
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
    const std::optional<PlainNumber> number = plainNumber(text.trimmed(), decimalSeparator());
    if (!number) return std::nullopt;
    const std::string& plain = number->text;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports out of range for both underflow and overflow. A negative magnitude marks
    // underflow: "1e-400" has magnitude -400 and becomes a signed zero. "1e400" falls through to
    // the failure below.
    if (error == std::errc::result_out_of_range && number->magnitude < 0)
        return plain.front() == '-' ? -0.0 : 0.0;  // too small for a double: zero, as ever
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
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
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const QByteArray scientific(buffer, written.ptr - buffer);
    const qsizetype ePos = scientific.indexOf('e');
    QByteArray digits = scientific.left(ePos);
    digits.remove(1, 1);  // the point
    const int exponent = scientific.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);

    const QString separator = decimalSeparator();
    QString result = value < 0 ? QStringLiteral("-") : QString();
    // Example: 1.5e-6 gives digits "15" and exponent -6, so it takes the power form "1.5E-6".
    // 0.00015 has exponent -4, so the next branch writes "0.00015" with three zeros added.
    if (exponent < -5 || exponent >= 15) {
        result += QChar(digits.at(0));
        if (digits.size() > 1) result += separator + QString::fromLatin1(digits.mid(1));
        result += QStringLiteral("E") + QString::number(exponent);
    } else if (exponent < 0) {
        result += QStringLiteral("0") + separator + QString(-exponent - 1, QChar('0')) +
                  QString::fromLatin1(digits);
    } else {
        // Example: 1234.5 has exponent 3 and four whole digits, giving "1234", the separator and
        // "5". 1200 has digits "12", padded with two zeros to "1200".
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
