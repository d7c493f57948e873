#pragma once

#include <memory>
#include <vector>

#include "docengine/layout/PageFlow.h"
#include "docengine/model/DocumentModel.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// The lines of a paragraph set in an area of the given width: broken to it,
// each line's Left placed by the paragraph's alignment, Baseline counted from
// the top of the first line.
std::vector<TTextLine> LayOutParagraph(const TParagraphText& text, double width,
                                       TTextShaper& shaper);

// Sets a paragraph at the flow's cursor, after its SpaceBefore, and moves the
// cursor below it. With autoPaginate, lines that do not fit above the bottom
// of the text area continue on new pages.
void FlowParagraph(const std::shared_ptr<const TParagraphText>& text, TPageFlow& flow,
                   TTextShaper& shaper, bool autoPaginate);

// Sets a paragraph in a band at cursor (from the band's top), moving it down.
void PlaceInBand(const std::shared_ptr<const TParagraphText>& text, TBand& band, double& cursor,
                 double width, TTextShaper& shaper);

}  // namespace docengine
