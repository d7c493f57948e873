#pragma once

#include <cairo.h>

#include <vector>

#include "pictures/gdi/GdiObjects.h"

typedef struct _PangoContext PangoContext;

namespace metafile {

// One piece of text as a record asks for it, already placed: glyph space
// has its origin at the reference point, x along the baseline, y down, and
// is measured in the units the font height is given in.
struct TTextRequest {
  QString Text;
  // Advance of each UTF-16 unit in glyph units; empty for natural spacing.
  // Used only when it is plausible for the font (writers that fill it with
  // junk exist).
  std::vector<double> Advances;
  double ExtraSpacing = 0;  // added after every character (SetTextCharacterExtra)
  TAffine GlyphToOutput;
  const TGdiFont* Font = nullptr;
  double Height = 0;        // LOGFONT height in glyph units: < 0 em size, > 0 cell height
  double WidthUnits = 0;    // LOGFONT width in glyph units, 0 for the font's own
  std::uint32_t Align = 0;  // TA_ flags
  TColorRef TextColor = 0;
  bool OpaqueBackground = false;
  TColorRef BkColor = 0;
  const char* Language = nullptr;
};

// How far text of the given width reaches back from its reference point,
// by the horizontal TA_ flag of align: not at all when left-aligned, half
// of it when centred, all of it when right-aligned.
double TextLead(std::uint32_t align, double width);

// Draws metafile text with pango on the canvas' cairo context. Whatever
// font is asked for, fontconfig supplies one; characters the font lacks come
// from fallback fonts, so Greek and CJK text always gets real glyphs.
class TTextPainter {
 public:
  explicit TTextPainter(cairo_t* cr);
  ~TTextPainter();
  TTextPainter(const TTextPainter&) = delete;
  TTextPainter& operator=(const TTextPainter&) = delete;

  // Draws the text and answers its advance width in glyph units (0 when
  // nothing could be drawn).
  double Draw(const TTextRequest& request);

 private:
  cairo_t* cr_;
  PangoContext* context_;
};

}  // namespace metafile
