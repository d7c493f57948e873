#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "docengine/pdf/DisplayList.h"

namespace docengine {

class TPdfFile;

// How a scaled font's glyphs are shown: which embedded font, and what the
// font's own synthesis adds (a bold or slanted face made from a regular one).
struct TPdfFontUse {
  int Font = 0;  // index in the set: resource /F<Font>
  bool Bold = false;
  bool Oblique = false;
};

// The fonts of a document: each font file (and face of a collection) once,
// embedded as a subset of the glyphs the pages used, as a CIDFontType2 with
// two-byte codes that are the font's own glyph numbers (so a page can be
// written before the subset is known), a map from those to the subset's
// glyphs, and a ToUnicode map so that text stays searchable and copyable.
class TPdfFontSet {
 public:
  explicit TPdfFontSet(TPdfFile& file);
  ~TPdfFontSet();
  TPdfFontSet(const TPdfFontSet&) = delete;
  TPdfFontSet& operator=(const TPdfFontSet&) = delete;

  TPdfFontUse Use(cairo_scaled_font_t* font);
  // The font's object number (its Type0 dictionary).
  int Object(int font) const;
  // Advance of a glyph in thousandths of the em, as the embedded widths say.
  double Advance(int font, std::uint32_t glyph) const;
  // Records that glyph was shown for text (the first text seen for a glyph
  // is the one a reader copies).
  void Mark(int font, std::uint32_t glyph, const char* utf8, int utf8Length);

  // Writes every font; after the last page.
  void WriteAll();
  void Clear();

 private:
  struct TFace;
  std::unique_ptr<TFace> load(cairo_scaled_font_t* font);
  void write(TFace& face);

  TPdfFile& file_;
  std::vector<std::unique_ptr<TFace>> faces_;
  std::unordered_map<const void*, int> faceOfFtFace_;
  // Keyed by the scaled font, which is kept alive so that its address is not
  // reused by another.
  std::unordered_map<cairo_scaled_font_t*, std::pair<TScaledFontRef, TPdfFontUse>> uses_;
};

}  // namespace docengine
