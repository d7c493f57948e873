#pragma once

#include <QChar>
#include <QString>

// Number texts of the program. Decimal numbers are written with the decimal
// separator of the user's locale, read once at start-up; tests may set it.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// value with exactly `decimals` decimals, the last one rounded half away from
// zero on the value as written with 18 significant decimal digits.
QString FormatFixed(double value, int decimals);

// The nearest integer, a tie going to the even neighbour: the default rounding
// of layout, captions and estimates.
long long RoundHalfEven(double value);

// A short text of x with n significant digits, switching to an engineering
// exponent (a multiple of 3) when x is too large or too small for them.
QString FormatSignificant(int n, double x);
// y (positive) rounded to n significant digits, a tie going away from zero.
double RoundSignificant(int n, double y);
// The multiple of 3 that is the engineering exponent of v (positive).
int EngineeringExponent(double v);
