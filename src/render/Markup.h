#pragma once

#include <QString>

// The inline markup of titles and cells: "_" opens a subscript and "^" a
// superscript, the next "#" closes it ("E_ref#", "m^3#/day").

enum class TMarkupForm { Html, Rtf };

// Cuts the next piece off rest into segment (plain text, or a converted
// sub/superscript) and returns the length of rest afterwards. An empty rest
// returns 0 and leaves segment as it was.
qsizetype NextMarkupSegment(QString& rest, QString& segment, TMarkupForm form);

QString ConvertSubSupHtml(const QString& text);
QString ConvertSubSupRtf(const QString& text);

// The text callback of the RTF writer: an outline marker "+level+title#"
// becomes "\outlinelevel<level> ", then sub/superscripts become RTF groups.
QString RtfTextCallback(const QString& text);

// A colour cell: the first match of "RGB r, g, b" anywhere in text. A value
// that is not a decimal integer raises EConvertError.
bool MatchColourCell(const QString& text, int& red, int& green, int& blue);
