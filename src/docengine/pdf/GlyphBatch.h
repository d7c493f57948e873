#pragma once

#include "docengine/text/GlyphSink.h"
#include "settings/Font.h"

#include <string>
#include <vector>

namespace docengine {

// Collects glyphs by font and colour and shows each collection with one call,
// with the text each glyph stands for, so that the PDF keeps it extractable:
// a page of table cells costs a few calls instead of one per cell.
class TGlyphBatch final : public TGlyphSink {
 public:
  // The colour of the glyphs added from now on.
  void SetColor(TColor color) { color_ = color; }
  void AddGlyph(cairo_scaled_font_t* font, unsigned long glyph, double x, double y,
                const char* utf8, int utf8Length) override;
  // Shows everything collected on cr and empties the batch.
  void Flush(cairo_t* cr);

 private:
  struct TRun {
    cairo_scaled_font_t* Font = nullptr;
    TColor Color = 0;
    std::vector<cairo_glyph_t> Glyphs;
    std::string Utf8;
    std::vector<cairo_text_cluster_t> Clusters;
  };
  TRun& runFor(cairo_scaled_font_t* font);

  std::vector<TRun> runs_;
  std::size_t last_ = 0;
  TColor color_ = 0;
};

// Sets cr's source to an opaque colour.
void SetSourceColor(cairo_t* cr, TColor color);

}  // namespace docengine
