#include "render/Markup.h"

#include <QRegularExpression>

#include "render/ConvertError.h"

qsizetype NextMarkupSegment(QString& rest, TgtTextSpan& segment) {
  if (rest.isEmpty()) return 0;
  // Positions from 0 here; -1 means absent.
  const qsizetype u = rest.indexOf(QLatin1Char('_'));
  const qsizetype c = rest.indexOf(QLatin1Char('^'));
  const qsizetype h = rest.indexOf(QLatin1Char('#'));
  if ((u < 0 && c < 0) || h < 0) {
    segment = {rest, TgtScript::Normal};
    rest.clear();
    return 0;
  }
  const qsizetype p = u < 0 ? c : (c < 0 ? u : std::min(u, c));
  if (p > 0) {
    segment = {rest.left(p), TgtScript::Normal};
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
    segment = {rest.left(q + 1), TgtScript::Normal};
    rest.remove(0, q + 1);
    return rest.size();
  }
  segment = {inner,
             rest.front() == QLatin1Char('_') ? TgtScript::Subscript : TgtScript::Superscript};
  rest.remove(0, h + 1);
  return rest.size();
}

TgtRichText MarkupSegments(const QString& text) {
  TgtRichText segments;
  QString rest = text;
  TgtTextSpan segment;
  while (NextMarkupSegment(rest, segment) >= 1)
    segments.push_back(segment);
  segments.push_back(segment);
  return segments;
}

QString ConvertSubSupHtml(const QString& text) {
  QString result;
  for (const TgtTextSpan& segment : MarkupSegments(text)) {
    switch (segment.Script) {
      case TgtScript::Subscript:
        result += QStringLiteral("<sub>") + segment.Text + QStringLiteral("</sub>");
        break;
      case TgtScript::Superscript:
        result += QStringLiteral("<sup>") + segment.Text + QStringLiteral("</sup>");
        break;
      case TgtScript::Normal:
        result += segment.Text;
        break;
    }
  }
  return result;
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
