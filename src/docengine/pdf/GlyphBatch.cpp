#include "docengine/pdf/GlyphBatch.h"

namespace docengine {

void SetSourceColor(cairo_t* cr, TColor color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

TGlyphBatch::TRun& TGlyphBatch::runFor(cairo_scaled_font_t* font) {
  if (last_ < runs_.size() && runs_[last_].Font == font && runs_[last_].Color == color_)
    return runs_[last_];
  for (last_ = 0; last_ < runs_.size(); ++last_)
    if (runs_[last_].Font == font && runs_[last_].Color == color_) return runs_[last_];
  runs_.push_back(TRun{font, color_, {}, {}, {}});
  return runs_.back();
}

void TGlyphBatch::AddGlyph(cairo_scaled_font_t* font, unsigned long glyph, double x, double y,
                           const char* utf8, int utf8Length) {
  TRun& run = runFor(font);
  run.Glyphs.push_back({glyph, x, y});
  run.Utf8.append(utf8, static_cast<std::size_t>(utf8Length));
  run.Clusters.push_back({utf8Length, 1});
}

void TGlyphBatch::Flush(cairo_t* cr) {
  for (TRun& run : runs_) {
    if (run.Glyphs.empty()) continue;
    cairo_set_scaled_font(cr, run.Font);
    SetSourceColor(cr, run.Color);
    cairo_show_text_glyphs(cr, run.Utf8.data(), static_cast<int>(run.Utf8.size()),
                           run.Glyphs.data(), static_cast<int>(run.Glyphs.size()),
                           run.Clusters.data(), static_cast<int>(run.Clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }
  // Keep the runs and their capacity: the next page mostly uses the same.
  for (TRun& run : runs_) {
    run.Glyphs.clear();
    run.Utf8.clear();
    run.Clusters.clear();
  }
}

}  // namespace docengine
