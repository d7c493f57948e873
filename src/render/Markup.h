#pragma once

#include <QString>

#include "docengine/RichText.h"

// The inline markup of titles and cells: "_" opens a subscript and "^" a
// superscript, the next "#" closes it ("E_ref#", "m^3#/day").

// Cuts the next piece off rest into segment (plain text, or the inner text
// of a sub- or superscript) and returns the length of rest afterwards. An
// empty rest returns 0 and leaves segment as it was. This decides what is
// marked, for every export type.
qsizetype NextMarkupSegment(QString& rest, TgtTextSpan& segment);

// The whole text cut into its segments.
TgtRichText MarkupSegments(const QString& text);

// The text with its sub- and superscripts as HTML elements.
QString ConvertSubSupHtml(const QString& text);

// The text without its markers, for places that show plain text only (the
// PDF outline): a sub- or superscript of digits, signs and parentheses in
// Unicode's sub- and superscript characters (m³, x₁), any other one as it
// is (Eref).
QString MarkupPlainText(const QString& text);

// text on one line: carriage returns and line feeds become blanks (a page's
// header, a window title).
QString OneLine(QString text);

// A colour cell: the first match of "RGB r, g, b" anywhere in text. A value
// that is not a decimal integer raises EConvertError.
bool MatchColourCell(const QString& text, int& red, int& green, int& blue);
