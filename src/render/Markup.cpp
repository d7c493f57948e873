#include "render/Markup.h"

#include <QRegularExpression>

#include "render/ConvertError.h"

namespace {

QString subSupForm(bool subscript, const QString& inner, TMarkupForm form) {
  if (form == TMarkupForm::Html)
    return subscript ? QStringLiteral("<sub>") + inner + QStringLiteral("</sub>")
                     : QStringLiteral("<sup>") + inner + QStringLiteral("</sup>");
  return (subscript ? QStringLiteral("{\\sub ") : QStringLiteral("{\\super ")) + inner +
         QLatin1Char('}');
}

QString convertSubSup(const QString& text, TMarkupForm form) {
  QString result;
  QString rest = text;
  QString segment;
  while (NextMarkupSegment(rest, segment, form) >= 1)
    result += segment;
  result += segment;
  return result;
}

}  // namespace

qsizetype NextMarkupSegment(QString& rest, QString& segment, TMarkupForm form) {
  if (rest.isEmpty()) return 0;
  // Positions from 0 here; -1 means absent.
  const qsizetype u = rest.indexOf(QLatin1Char('_'));
  const qsizetype c = rest.indexOf(QLatin1Char('^'));
  const qsizetype h = rest.indexOf(QLatin1Char('#'));
  if ((u < 0 && c < 0) || h < 0) {
    segment = rest;
    rest.clear();
    return 0;
  }
  const qsizetype p = u < 0 ? c : (c < 0 ? u : std::min(u, c));
  if (p > 0) {
    segment = rest.left(p);
    rest.remove(0, p);
    return rest.size();
  }
  // rest begins with a marker; the first "#" cannot be before it.
  const QString inner = rest.mid(1, h - 1);
  const qsizetype innerU = inner.indexOf(QLatin1Char('_'));
  const qsizetype innerC = inner.indexOf(QLatin1Char('^'));
  if (innerU >= 0 || innerC >= 0) {
    // Another marker before the "#": the first one stays plain text.
    const qsizetype q = innerU < 0 ? innerC : (innerC < 0 ? innerU : std::min(innerU, innerC));
    segment = rest.left(q + 1);
    rest.remove(0, q + 1);
    return rest.size();
  }
  segment = subSupForm(rest.front() == QLatin1Char('_'), inner, form);
  rest.remove(0, h + 1);
  return rest.size();
}

QString ConvertSubSupHtml(const QString& text) {
  return convertSubSup(text, TMarkupForm::Html);
}

QString ConvertSubSupRtf(const QString& text) {
  return convertSubSup(text, TMarkupForm::Rtf);
}

QString RtfTextCallback(const QString& text) {
  QString s = text;
  QString result;
  if (s.startsWith(QLatin1Char('+'))) {
    s.remove(0, 1);
    const qsizetype k = s.indexOf(QLatin1Char('+'));  // -1: no level, nothing removed
    const QString level = s.left(std::max<qsizetype>(k, 0));
    s.remove(0, k + 1);
    // The closing "#". Only that: another last character of a paragraph
    // that happens to begin with "+" (a description) is text, and may be
    // half of an escape such as "\}".
    if (s.endsWith(QLatin1Char('#'))) s.chop(1);
    result = QStringLiteral("\\outlinelevel") + level + QLatin1Char(' ');
  }
  return result + ConvertSubSupRtf(s);
}

bool MatchColourCell(const QString& text, int& red, int& green, int& blue) {
  // Every match holds "RGB ": the plain search spares ordinary cells the
  // regular expression.
  if (!text.contains(QLatin1String("RGB "))) return false;
  static const QRegularExpression pattern(QStringLiteral("RGB ([^,]+), ([^,]+), ([^,]+)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  red = StrToInt(match.captured(1));
  green = StrToInt(match.captured(2));
  blue = StrToInt(match.captured(3));
  return true;
}
