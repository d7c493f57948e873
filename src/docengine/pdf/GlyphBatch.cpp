/*
 * Sorts incoming glyphs into runs, one per pair of font and colour, and hands the runs over as
 * text operations. The runs come out in the order in which their pairs first appeared.
 */
#include "docengine/pdf/GlyphBatch.h"

namespace docengine {

void SetSourceColor(cairo_t* cr, TgtColor color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

TGlyphOp& TGlyphBatch::runFor(cairo_scaled_font_t* font) {
  if (last_ < runs_.size() && runs_[last_].Font.get() == font && runs_[last_].Color == color_)
    return runs_[last_];
  // If the search finds nothing, last_ ends at the old size, which is the index the new run gets,
  // so the next glyph of that run is found at once.
  for (last_ = 0; last_ < runs_.size(); ++last_)
    if (runs_[last_].Font.get() == font && runs_[last_].Color == color_) return runs_[last_];
  TGlyphOp run;
  run.Font = TScaledFontRef(font);
  run.Color = color_;
  runs_.push_back(std::move(run));
  return runs_.back();
}

void TGlyphBatch::AddGlyph(cairo_scaled_font_t* font, unsigned long glyph, double x, double y,
                           const char* utf8, int utf8Length) {
  TGlyphOp& run = runFor(font);
  run.Glyphs.push_back({glyph, x, y});
  run.Utf8.append(utf8, static_cast<std::size_t>(utf8Length));
  run.Clusters.push_back({utf8Length, 1});
}

void TGlyphBatch::MoveTo(std::vector<TDisplayOp>& ops) {
  for (TGlyphOp& run : runs_)
    if (!run.Glyphs.empty()) ops.emplace_back(std::move(run));
  runs_.clear();
  last_ = 0;
}

}  // namespace docengine
