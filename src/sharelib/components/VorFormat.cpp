#include "sharelib/components/VorFormat.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<QChar>& separatorSetting() {
  static std::optional<QChar> separator;
  return separator;
}

// The truncation of log10 v + 1000 + bias, minus 1000: floor(log10 v) for
// every v the program meets. The bias decides on which side of a power of
// ten a value just below it falls, so it is part of the result, not noise.
int shiftedLog10(long double v, long double bias) {
  return static_cast<int>(std::trunc(std::log10(v) + 1000.0L + bias)) - 1000;
}

}  // namespace

QChar DecimalSeparator() {
  if (!separatorSetting()) {
    const QString point = QLocale::system().decimalPoint();
    separatorSetting() = point.isEmpty() ? QLatin1Char('.') : point.front();
  }
  return *separatorSetting();
}

void SetDecimalSeparator(QChar separator) {
  separatorSetting() = separator;
}

QString FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (decimals < 0) decimals = 0;
  // 18 significant digits (an 80-bit extended value's precision), then
  // rounded half up on the decimal digits.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(std::fabs(value)));
  QByteArray digits;
  const char* e = buffer;
  for (; *e && *e != 'e'; ++e)
    if (*e != '.') digits += *e;
  const int exponent = *e ? std::atoi(e + 1) : 0;
  // digits[0] has the weight 10^exponent; keep those down to 10^-decimals.
  const int keep = exponent + 1 + decimals;
  QByteArray kept;  // the value times 10^decimals, as an integer
  if (keep >= 0) {
    kept = digits.left(keep);
    if (kept.size() < keep) kept.append(keep - kept.size(), '0');
    if (keep < digits.size() && digits[keep] >= '5') {
      qsizetype i = kept.size() - 1;
      while (i >= 0 && kept[i] == '9')
        kept[i--] = '0';
      if (i >= 0)
        kept[i] = static_cast<char>(kept[i] + 1);
      else
        kept.prepend('1');
    }
  }
  if (kept.size() <= decimals) kept.prepend(decimals + 1 - kept.size(), '0');
  QString result = QString::fromLatin1(kept.left(kept.size() - decimals));
  if (decimals > 0) {
    result += DecimalSeparator();
    result += QString::fromLatin1(kept.right(decimals));
  }
  const bool isZero = kept.count('0') == kept.size();
  if (value < 0 && !isZero) result.prepend(QLatin1Char('-'));
  return result;
}

long long RoundHalfEven(double value) {
  return std::llrint(value);
}

int EngineeringExponent(double v) {
  if (!(v > 0) || !std::isfinite(v)) return 0;  // no logarithm to take
  const int t = shiftedLog10(v, 1e-10L);
  return 3 * (t / 3);  // integer division truncates toward zero
}

double RoundSignificant(int n, double y) {
  // Zero (an empty report's size), negatives and infinities have no
  // logarithm: the arithmetic error leaves y unchanged.
  if (!(y > 0) || !std::isfinite(y)) return y;
  const int k = shiftedLog10(y, 0.0L) - n + 1;
  if (std::abs(k) > 37) return y;
  // Scale by an exact power of ten, so that a decimal tie stays a tie.
  const long double scale = std::pow(10.0L, static_cast<long double>(std::abs(k)));
  const long double value = y;
  const long double rounded =
      k < 0 ? std::trunc(value * scale + 0.5L) / scale : std::trunc(value / scale + 0.5L) * scale;
  if (!std::isfinite(rounded)) return y;
  return static_cast<double>(rounded);
}

QString FormatSignificant(int n, double x) {
  if (std::isnan(x)) return QStringLiteral("N/A");
  if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (std::fabs(x) < 1e-200) return FormatFixed(0.0, n - 1);

  const double y = RoundSignificant(n, std::fabs(x));
  int e = 0;
  long double m = y;
  int d = 0;
  if (y < 1) {
    e = EngineeringExponent(y);
    m = y / std::pow(10.0L, e);
    d = n - shiftedLog10(m, 1e-10L) - 1;
  } else if (std::pow(10.0L, n) > y) {
    d = n - (static_cast<int>(std::trunc(std::log10(static_cast<long double>(y)))) + 1);
  } else {
    e = EngineeringExponent(y);
    m = y / std::pow(10.0L, e);
    if (m >= std::pow(10.0L, n)) {
      e += 3;
      m = y / std::pow(10.0L, e);
      ++n;
    }
    d = n - (static_cast<int>(std::trunc(std::log10(m))) + 1);
  }
  if (d < 0) d = 0;
  QString text = FormatFixed(static_cast<double>(m), d);
  if (e != 0) text += QStringLiteral("E%1").arg(e);
  if (x < 0) text.prepend(QLatin1Char('-'));
  return text;
}
