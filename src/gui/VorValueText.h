#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The number texts of the value edit: reading what the user typed, rounding
// to a power of ten, and the two formats besides the significant-digit one.

// A number as the user types it: an optional sign, digits with at most one
// decimal separator, an optional exponent, blanks around it. No group
// separators. Nothing when the text is no such number or lies beyond the
// range of a double ("1e999").
std::optional<double> ReadValueText(const QString& text, QChar separator);
// A number as the user types it: with the user's decimal separator or, since
// a value edit knows no thousands separator, with the other of "." and ","
// (a text holding both is no number). A typed number is never read as
// another number.
std::optional<double> ReadTypedValue(const QString& text);

// x rounded to a multiple of 10^power, a tie going to the even multiple. Only
// powers from -20 to 20 are rounded; for any other power, and when the
// rounding overflows, x comes back unchanged.
double RoundToPower(double x, int power);

// x rounded to a whole number (a tie to the even one), without decimals.
QString FormatWhole(double x);

// Exponent notation with `decimals` digits after the separator of the
// mantissa's leading digit: 12346 with 3 gives "1.235E04", 0.05 "0.500E-01".
// No rounding to significant digits first.
QString FormatExponent(double x, int decimals);
