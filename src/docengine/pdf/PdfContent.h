#pragma once

#include <set>
#include <string>

#include "docengine/pdf/DisplayList.h"
#include "docengine/pdf/PdfFontSet.h"
#include "docengine/pdf/PdfFormSet.h"
#include "docengine/pdf/PdfImageSet.h"

namespace docengine {

// A page's content stream and the resources it names.
struct TPdfPageContent {
  std::string Stream;
  std::set<int> Fonts;   // /F<n>
  std::set<int> Images;  // /Im<n>
  std::set<int> Forms;   // /Fm<n>
};

// Writes a page's drawing operations as PDF operators, in pixels (the
// stream starts with the change from points, y down). Text becomes glyph
// runs that carry a position only where it differs from the advances the
// embedded font states; runs of one font on one baseline share a TJ array.
TPdfPageContent WritePageContent(const TDisplayList& page, TPdfFontSet& fonts, TPdfImageSet& images,
                                 TPdfFormSet& forms);

}  // namespace docengine
