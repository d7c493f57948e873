#include "render/ConvertError.h"

#include <limits>

int StrToInt(const QString& text) {
  QString s = text;
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' '))
    ++i;
  s = s.mid(i);
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.front() == QLatin1Char('-');
    s.remove(0, 1);
  }
  int base = 10;
  if (s.startsWith(QLatin1Char('$'))) {
    base = 16;
    s.remove(0, 1);
  } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    s.remove(0, 2);
  }
  bool ok = !s.isEmpty();
  for (const QChar c : s)
    ok = ok && (base == 10 ? c.isDigit() && c.unicode() < 128
                           : QStringLiteral("0123456789abcdefABCDEF").contains(c));
  const qulonglong magnitude = ok ? s.toULongLong(&ok, base) : 0;
  const qulonglong limit = negative ? qulonglong(std::numeric_limits<int>::max()) + 1
                                    : qulonglong(std::numeric_limits<int>::max());
  if (!ok || magnitude > limit)
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return negative ? static_cast<int>(-static_cast<long long>(magnitude))
                  : static_cast<int>(magnitude);
}
