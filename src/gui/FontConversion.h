#pragma once

#include <QFont>

#include "settings/Font.h"

// The report's fonts are plain values; the windows show and choose QFonts.
QFont ToQFont(const TFont& font);
// The chosen QFont as a report font. The colour, which the font dialog does
// not choose, comes from base. Linux fonts carry no character set: a chosen
// font counts as one of the ANSI character set (0).
TFont FromQFont(const QFont& font, const TFont& base);
