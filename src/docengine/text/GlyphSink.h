#pragma once

#include <cairo.h>

namespace docengine {

// Receives positioned glyphs, each with the UTF-8 text it stands for (so that
// the output keeps the text extractable).
class TGlyphSink {
 public:
  virtual ~TGlyphSink() = default;
  virtual void AddGlyph(cairo_scaled_font_t* font, unsigned long glyph, double x, double y,
                        const char* utf8, int utf8Length) = 0;
};

}  // namespace docengine
