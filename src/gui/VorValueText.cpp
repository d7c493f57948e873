/*
 * Converts between typed text and doubles for the value edit. Reading checks the whole text
 * against a pattern before strtod_l sees it, trying the user's separator first and the other one
 * second. Writing first rounds to a whole number or splits off a power of ten, then formats the
 * digits.
 */
#include "gui/VorValueText.h"

#include <locale.h>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

#include "sharelib/components/VorFormat.h"

std::optional<double> ReadValueText(const QString& text, QChar separator) {
  const QString sep = QRegularExpression::escape(QString(separator));
  const QRegularExpression number(
      QStringLiteral("^\\s*[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(sep));
  // The pattern keeps out forms strtod would take, such as "0x1F", "inf" and "nan"; "5." and ".5"
  // pass, a lone separator does not.
  if (!number.match(text).hasMatch()) return std::nullopt;
  QString plain = text.trimmed();
  plain.replace(separator, QLatin1Char('.'));
  // strtod in the C locale: an overflow ("1e999") gives infinity and is
  // refused, an underflow ("1e-999") reads as 0.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
  const QByteArray bytes = plain.toLatin1();
  char* end = nullptr;
  const double value = strtod_l(bytes.constData(), &end, cLocale);
  if (end != bytes.constData() + bytes.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ReadTypedValue(const QString& text) {
  const QChar own = DecimalSeparator();
  if (const std::optional<double> value = ReadValueText(text, own)) return value;
  const QChar other = own == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  if (text.contains(own)) return std::nullopt;
  return ReadValueText(text, other);
}

double RoundToPower(double x, int power) {
  if (power < -20 || power > 20 || !std::isfinite(x)) return x;
  // The scale is a positive power even for negative `power`, since 100 is exact in binary and 0.01
  // is not. With power 2, 1234 becomes 12.34, then 12, then 1200.
  const long double scale = std::pow(10.0L, static_cast<long double>(std::abs(power)));
  const long double value = x;
  const long double rounded =
      power < 0 ? std::nearbyint(value * scale) / scale : std::nearbyint(value / scale) * scale;
  if (!std::isfinite(rounded)) return x;
  return static_cast<double>(rounded);
}

QString FormatWhole(double x) {
  if (!std::isfinite(x)) return FormatSignificant(1, x);
  const double whole = std::nearbyint(x);
  // Turns a negative zero into a plain one, so -0.3 shows as "0" and not "-0".
  return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString FormatExponent(double x, int decimals) {
  const double magnitude = std::fabs(x);
  const bool special = !std::isfinite(x) || magnitude < 1e-100;
  // The 1e-10 lifts a logarithm that lands just below a whole number, so 1000 gets exponent 3.
  // Truncation goes towards zero, which leaves 0.05 with exponent -1 and mantissa 0.5.
  const int e = special ? 0 : static_cast<int>(std::trunc(std::log10(magnitude) + 1e-10));
  const double m = x / std::pow(10.0, e);
  int d = special ? decimals : decimals - static_cast<int>(std::trunc(std::log10(std::fabs(m))));
  if (d < 0) d = 0;
  const QString mantissa = FormatFixed(m, d);
  if (e == 0) return mantissa;
  return mantissa + QStringLiteral("E%1%2")
                        .arg(e < 0 ? QStringLiteral("-") : QString())
                        .arg(std::abs(e), 2, 10, QLatin1Char('0'));
}
