/*
 * Breaks paragraphs into lines and stacks them downwards, either over the pages of a flow or
 * inside a band. Both ways start from LayOutParagraph, whose baselines count from the paragraph's
 * own top, and then move them to where the paragraph stands.
 */
#include "docengine/layout/ParagraphLayout.h"

#include "docengine/text/LineBreaker.h"

namespace docengine {

std::vector<TTextLine> LayOutParagraph(const TParagraphText& text, double width,
                                       TTextShaper& shaper) {
  const TgtHAlignment alignment = ResolveAlignment(text.Alignment, text.PlainText());
  std::vector<TTextLine> lines =
      BreakLines(text.Runs, text.Font, width, alignment == haJustify, shaper);
  double top = 0;
  for (TTextLine& line : lines) {
    switch (alignment) {
      case haRight:
        line.Left = width - line.Width;
        break;
      case haCenter:
        line.Left = (width - line.Width) / 2;
        break;
      default:
        line.Left = 0;
        break;
    }
    line.Baseline = top + line.Ascent;
    top += line.Ascent + line.Descent;
  }
  return lines;
}

void FlowParagraph(const std::shared_ptr<const TParagraphText>& text, TPageFlow& flow,
                   TTextShaper& shaper, bool autoPaginate) {
  std::vector<TTextLine> lines = LayOutParagraph(*text, flow.AreaWidth(), shaper);
  TParagraphBlock block{text, false, {}};
  double y = flow.Cursor() + text->SpaceBefore;
  for (TTextLine& line : lines) {
    const double height = line.Ascent + line.Descent;
    // With y > 0 required, a line taller than the whole area stays at the top of its page instead
    // of leaving an empty page before it.
    if (autoPaginate && y > 0 && y + height > flow.AreaHeight()) {
      const bool begun = !block.Lines.empty();
      if (begun) flow.Page().Blocks.emplace_back(std::move(block));
      flow.CompletePage(false);
      // If no line was placed before the break, the paragraph moves as a whole and is not marked
      // as continued.
      block = TParagraphBlock{text, begun, {}};
      y = 0;
    }
    line.Baseline = y + line.Ascent;
    y += height;
    block.Lines.push_back(std::move(line));
  }
  flow.Page().Blocks.emplace_back(std::move(block));
  flow.SetCursor(y);
}

void PlaceInBand(const std::shared_ptr<const TParagraphText>& text, TBand& band, double& cursor,
                 double width, TTextShaper& shaper) {
  TParagraphBlock block{text, false, LayOutParagraph(*text, width, shaper)};
  cursor += text->SpaceBefore;
  for (TTextLine& line : block.Lines)
    line.Baseline += cursor;
  // The baselines already include the cursor, so this is the last line's bottom edge.
  if (!block.Lines.empty()) cursor = block.Lines.back().Baseline + block.Lines.back().Descent;
  band.Paragraphs.push_back(std::move(block));
}

}  // namespace docengine
