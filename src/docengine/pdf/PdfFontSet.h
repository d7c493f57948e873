#pragma once

#include <cairo-ft.h>
#include <cairo.h>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "docengine/pdf/DisplayList.h"

namespace docengine {

class TPdfFile;

struct TPdfFace;

// How a scaled font's glyphs are shown: which embedded font, and what the
// font's own synthesis adds (a bold or slanted face made from a regular one).
struct TPdfFontUse {
  int Font = 0;  // index in the set: resource /F<Font>
  bool Bold = false;
  bool Oblique = false;
  TPdfFace* Face = nullptr;
};

// The fonts of a document: each font file (and face of a collection) once,
// embedded as a subset of the glyphs the pages used, as a CIDFontType2 with
// two-byte codes that are the font's own glyph numbers (so a page can be
// written before the subset is known), a map from those to the subset's
// glyphs, and a ToUnicode map so that text stays searchable and copyable.
//
// A font is read on the thread that lays pages out and written on the
// writer's: cairo hands out its FreeType faces without a lock, and pango
// measures text with the same faces, so only the thread that owns pango may
// read them.
class TPdfFontSet {
 public:
  explicit TPdfFontSet(TPdfFile& file);
  ~TPdfFontSet();
  TPdfFontSet(const TPdfFontSet&) = delete;
  TPdfFontSet& operator=(const TPdfFontSet&) = delete;

  // Reads the font behind a scaled font, once per font file. On the thread
  // that owns pango, before a page that shows the font is written.
  void Prepare(cairo_scaled_font_t* font);
  // A prepared font, on the writer's thread.
  TPdfFontUse Use(cairo_scaled_font_t* font) const;
  // The font's object number (its Type0 dictionary).
  int Object(int font) const;
  // Advance of a glyph in thousandths of the em, as the embedded widths say.
  static double Advance(const TPdfFontUse& font, std::uint32_t glyph);
  // Records that glyph was shown for text (the first text seen for a glyph
  // is the one a reader copies).
  static void Mark(const TPdfFontUse& font, std::uint32_t glyph, const char* utf8, int utf8Length);

  // Writes every font; after the last page.
  void WriteAll();
  void Clear();

 private:
  std::unique_ptr<TPdfFace> load(FT_Face ft);
  void write(TPdfFace& face);

  TPdfFile& file_;
  mutable std::mutex mutex_;  // the containers below, not the faces in them
  std::vector<std::unique_ptr<TPdfFace>> faces_;
  std::unordered_map<std::string, int> faceOfFile_;
  // Keyed by the scaled font, which is kept alive so that its address is not
  // reused by another.
  std::unordered_map<cairo_scaled_font_t*, std::pair<TScaledFontRef, TPdfFontUse>> uses_;
};

}  // namespace docengine
