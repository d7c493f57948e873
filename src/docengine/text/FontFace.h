#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "docengine/CairoHandles.h"
#include "docengine/Graphics.h"
#include "docengine/text/PangoHandles.h"

namespace docengine {

// The font pango sets a face's plain text in.
struct TPrimaryFont {
  TGObject<PangoFont> Font;
  cairo_scaled_font_t* Scaled = nullptr;  // owned by Font
  int Ascent = 0;                         // pango units
  int Descent = 0;
};

enum TGlyphKind : std::uint8_t {
  gkUnknown,  // not looked up yet
  gkSimple,   // one glyph of the primary font, placed by its advance
  gkEmpty,    // no glyph (pango draws nothing), only an advance
  gkComplex   // needs pango's full shaping (marks, complex scripts, controls)
};

struct TGlyphEntry {
  std::uint32_t Glyph = 0;
  std::int32_t Advance = 0;  // pango units
  TGlyphKind Kind = gkUnknown;
};

// Positions of underline and strike-out lines, in pango units above the
// baseline, and their thickness.
struct TDecorationMetrics {
  int UnderlinePosition = 0;
  int UnderlineThickness = 0;
  int StrikethroughPosition = 0;
  int StrikethroughThickness = 0;
};

// A font face (family, size, bold, italic) with what pango says about each
// character it was asked for, so that a character is shaped once per face
// and not once per cell. Only characters pango sets alone, by their advance,
// in the face's primary font take this path.
class TFontFace {
 public:
  // sizeFactor scales the font's size (sub- and superscripts are smaller).
  TFontFace(PangoContext* context, const TgtFont& font, double sizeFactor = 1);
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const TGlyphEntry& Glyph(char16_t c) {
    if (c < direct_.size()) {
      TGlyphEntry& entry = direct_[c];
      if (entry.Kind == gkUnknown) entry = resolve(c);
      return entry;
    }
    return other(c);
  }
  const TPrimaryFont& Primary() const { return primary_; }
  PangoFontDescription* Description() const { return description_.get(); }

  // The line of a text without characters.
  int EmptyAscent() const { return emptyAscent_; }
  int EmptyDescent() const { return emptyDescent_; }
  const TDecorationMetrics& Decoration() const { return decoration_; }

  // The pango description of a font of the document.
  static TFontDescription DescriptionOf(const TgtFont& font, double sizeFactor = 1);

 private:
  const TGlyphEntry& other(char16_t c);
  TGlyphEntry resolve(char16_t c);
  void setPrimary(PangoFont* font, PangoGlyph glyph);

  TFontDescription description_;
  TGObject<PangoLayout> probe_;
  std::array<TGlyphEntry, 0x600> direct_{};  // Latin, Greek, Cyrillic and their neighbours
  std::unordered_map<char16_t, TGlyphEntry> others_;
  TPrimaryFont primary_;
  int emptyAscent_ = 0;
  int emptyDescent_ = 0;
  TDecorationMetrics decoration_;
};

}  // namespace docengine
