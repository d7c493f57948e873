/*
 * Splits texts in which "_" or "^" opens a subscript or superscript and "#" closes it, and renders
 * the pieces as HTML or plain text. NextMarkupSegment cuts one piece off the front of its
 * argument, MarkupSegments repeats this to the end, and the two converters walk the resulting
 * list. OneLine and MatchColourCell work without this markup.
 */
#include "render/Markup.h"

#include <QRegularExpression>

#include "render/ConvertError.h"

// Returns how much of rest is left, so 0 comes together with the last segment. Each call on a
// non-empty rest removes at least one character, which ends the caller's loop.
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
    // q counts within inner, one behind rest, so this cuts just before the second marker: "_b^2#"
    // gives a plain "_b" and leaves "^2#".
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
  // The loop ends with the last segment not yet added: "H_2#O" adds "H" and "2" there and "O"
  // here. An empty text yields one empty segment.
  segments.push_back(segment);
  return segments;
}

// Inserts the pieces as they stand: text must be escaped beforehand, since escaping the result
// would change the tags too.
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

namespace {

// The Unicode sub- or superscript of every character, or an empty text when
// one of them has none.
QString scriptForm(const QString& text, TgtScript script) {
  // The three strings run in parallel, 15 characters each: the index found in plain picks the
  // form.
  static const QString plain = QStringLiteral("0123456789+-=()");
  static const QString super = QStringLiteral(
      "\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079\u207A\u207B\u207C\u207D\u207E");
  static const QString sub = QStringLiteral(
      "\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089\u208A\u208B\u208C\u208D\u208E");
  const QString& forms = script == TgtScript::Superscript ? super : sub;
  QString result;
  for (const QChar c : text) {
    const qsizetype i = plain.indexOf(c);
    if (i < 0) return QString();
    result += forms[i];
  }
  return result;
}

}  // namespace

QString OneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// A script is converted whole or kept without its markers: "H_2#O" gets U+2082 for the 2, while
// "x_max#" becomes "xmax".
QString MarkupPlainText(const QString& text) {
  QString result;
  for (const TgtTextSpan& segment : MarkupSegments(text)) {
    const QString form =
        segment.Script == TgtScript::Normal ? QString() : scriptForm(segment.Text, segment.Script);
    result += form.isEmpty() ? segment.Text : form;
  }
  return result;
}

bool MatchColourCell(const QString& text, int& red, int& green, int& blue) {
  // Every match holds "RGB ": the plain search spares ordinary cells the
  // regular expression.
  if (!text.contains(QLatin1String("RGB "))) return false;
  // Not anchored, so the match may stand inside a longer cell. Without a match, red, green and
  // blue keep their values.
  static const QRegularExpression pattern(QStringLiteral("RGB ([^,]+), ([^,]+), ([^,]+)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  red = StrToInt(match.captured(1));
  green = StrToInt(match.captured(2));
  blue = StrToInt(match.captured(3));
  return true;
}
