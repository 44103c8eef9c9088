#pragma once

#include <QString>
#include <optional>

namespace corvane {

// The number conversions shared by the editors, the tables and the settings file.
// "User's locale" is QLocale() (the system locale unless a default was set).

// Whole number: optional leading blanks, optional sign, then decimal digits or a hexadecimal
// marker ("$", "x", "X", "0x", "0X") with hexadecimal digits; nothing after; 32-bit range.
std::optional<int> tryStrToInt(const QString& text);
int strToIntDef(const QString& text, int fallback);

// Decimal number in the user's locale: blanks at both ends, optional sign, digits with at most
// one decimal separator (the locale's), optional exponent, no thousands separator.
std::optional<double> tryStrToFloat(const QString& text);
double strToFloatDef(const QString& text, double fallback);

// General format: 15 significant digits, no trailing zeros, the locale's decimal separator, and
// a power-of-ten form ("1.5E-6") below 0.00001 or with more than 15 digits before the separator.
QString floatToStr(double value);

// The locale's decimal separator as one character.
QChar decimalSeparator();

}  // namespace corvane
