#pragma once

#include <vector>

#include "docengine/model/DocumentModel.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// Breaks a paragraph's runs into lines no wider than maxWidth (no limit when
// maxWidth <= 0), at the break opportunities of the Unicode line-breaking
// rules (pango's), and at every line feed. A word longer than a line is broken
// between characters. Lines come back with their pieces, widths and heights;
// Left and Baseline are left to the caller. With justify, every line but the
// last of each hard line is spread to maxWidth at its blanks.
std::vector<TTextLine> BreakLines(const std::vector<TTextRun>& runs, TFontId emptyFont,
                                  double maxWidth, bool justify, TTextShaper& shaper);

}  // namespace docengine
