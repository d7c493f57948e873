#pragma once

#include <QStringView>
#include <cstdint>

// Horizontal alignment of paragraphs and table cells. haGeneral decides by
// the text: numbers go right, everything else left.
enum TgtHAlignment : std::uint8_t { haLeft, haRight, haCenter, haJustify, haGeneral };

// True for a text that reads as a decimal number: an optional sign, digits
// with at most one "." or "," and an optional exponent (1e5, 1.2E-3);
// surrounding blanks are allowed.
bool IsNumericText(QStringView text);

// The alignment a text is actually set with: haGeneral resolved by the text.
TgtHAlignment ResolveAlignment(TgtHAlignment alignment, QStringView text);
