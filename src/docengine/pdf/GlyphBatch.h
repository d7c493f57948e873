#pragma once

#include <vector>

#include "docengine/Graphics.h"
#include "docengine/pdf/DisplayList.h"
#include "docengine/text/GlyphSink.h"

namespace docengine {

// Collects glyphs by font and colour, each with the text it stands for (so
// that the PDF keeps it extractable): a page of table cells becomes a few
// text operations instead of one per cell.
class TGlyphBatch final : public TGlyphSink {
 public:
  // The colour of the glyphs added from now on.
  void SetColor(TgtColor color) { color_ = color; }
  void AddGlyph(cairo_scaled_font_t* font, unsigned long glyph, double x, double y,
                const char* utf8, int utf8Length) override;
  // Moves what was collected into ops and empties the batch.
  void MoveTo(std::vector<TDisplayOp>& ops);

 private:
  TGlyphOp& runFor(cairo_scaled_font_t* font);

  std::vector<TGlyphOp> runs_;
  std::size_t last_ = 0;
  TgtColor color_ = 0;
};

// Sets cr's source to an opaque colour.
void SetSourceColor(cairo_t* cr, TgtColor color);

}  // namespace docengine
