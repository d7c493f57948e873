/*
 * Decides for each text between adding up stored character advances and laying the whole text out
 * with pango; a single complex character sends the entire text to pango. Both paths start from a
 * face, which face() finds by font id and script or creates on first use. Sums stay in pango units
 * and become pixels at the end. The pango path refills one shared layout, so a layout from
 * complexLayout holds its text only until the next call.
 */
#include "docengine/text/TextShaper.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace docengine {

namespace {

// Pango units per pixel, as a double so that the divisions below keep their fractions.
constexpr double kUnit = PANGO_SCALE;

constexpr double kScriptSize = 2.0 / 3.0;
constexpr double kSuperscriptRise = 1.0 / 3.0;  // of the em
constexpr double kSubscriptDrop = 1.0 / 6.0;

double sizeFactor(TgtScript script) {
  return script == TgtScript::Normal ? 1.0 : kScriptSize;
}

// The key of a face: what changes the glyphs, not colour or decoration.
QString faceKey(const TgtFont& font, TgtScript script) {
  // Bold 10-point Sans gives "Sans|10|1|0|" and the script's number. Document fonts that differ
  // only in colour or decoration thus share one face.
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(font.Name)
      .arg(font.Size)
      .arg(font.Bold ? 1 : 0)
      .arg(font.Italic ? 1 : 0)
      .arg(static_cast<int>(script));
}

}  // namespace

TTextShaper::TTextShaper(const TFontRegistry& fonts)
    : fonts_(fonts), fontMap_(pango_cairo_font_map_new()) {
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_.get()), 96);
  context_ = TGObject<PangoContext>(pango_font_map_create_context(fontMap_.get()));
  TFontOptions options{cairo_font_options_create()};
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_.get(), options.get());
  pango_cairo_context_set_resolution(context_.get(), 96);
  // Glyph positions keep their fractions; rounded ones would make a text's width differ from the
  // sum of its unrounded advances.
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
  layout_ = TGObject<PangoLayout>(pango_layout_new(context_.get()));
}

TTextShaper::~TTextShaper() = default;

void TTextShaper::SetLanguage(const QString& language) {
  const QByteArray tag = language.toUtf8();
  pango_context_set_language(context_.get(), language.isEmpty()
                                                 ? pango_language_get_default()
                                                 : pango_language_from_string(tag.constData()));
  // Font choice depends on the language: start the caches afresh.
  for (std::vector<TFontFace*>& faces : faceOfFont_)
    faces.clear();
  // faces_ owns what faceOfFont_ points to, so the two must be emptied together or the pointers
  // would dangle.
  faces_.clear();
  layout_ = TGObject<PangoLayout>(pango_layout_new(context_.get()));
}

TFontFace& TTextShaper::face(TFontId id, TgtScript script) {
  std::vector<TFontFace*>& faceOf = faceOfFont_[static_cast<std::size_t>(script)];
  const auto index = static_cast<std::size_t>(id);
  // The id and script lead straight to a known face; only a miss builds the key. The pointers stay
  // good while the map grows, because each face is allocated on its own.
  if (index < faceOf.size() && faceOf[index] != nullptr) return *faceOf[index];
  if (faceOf.size() <= index) faceOf.resize(index + 1, nullptr);
  const TgtFont& font = fonts_.Font(id);
  std::unique_ptr<TFontFace>& slot = faces_[faceKey(font, script)];
  if (!slot) slot = std::make_unique<TFontFace>(context_.get(), font, sizeFactor(script));
  return *(faceOf[index] = slot.get());
}

double TTextShaper::Rise(TFontId font, TgtScript script) {
  // The em is that of the full-size font: 12 points are 16 pixels, so a superscript rises 5.33 and
  // a subscript drops 2.67.
  const double em = std::max(fonts_.Font(font).Size, 1) * 96.0 / 72.0;
  switch (script) {
    case TgtScript::Superscript:
      return em * kSuperscriptRise;
    case TgtScript::Subscript:
      return -em * kSubscriptDrop;
    case TgtScript::Normal:
      break;
  }
  return 0;
}

bool TTextShaper::IsSimple(QStringView text, TFontId font, TgtScript script) {
  // Characters are looked up by UTF-16 unit, and a surrogate is always complex, so anything
  // outside the basic plane needs pango. An empty text is simple.
  TFontFace& f = face(font, script);
  for (QChar c : text)
    if (f.Glyph(c.unicode()).Kind == gkComplex) return false;
  return true;
}

PangoLayout* TTextShaper::complexLayout(QStringView text, TFontId font, TgtScript script) {
  PangoLayout* layout = layout_.get();
  pango_layout_set_font_description(layout, face(font, script).Description());
  const QByteArray utf8 = text.toUtf8();
  pango_layout_set_text(layout, utf8.constData(), static_cast<int>(utf8.size()));
  return layout;
}

namespace {

// Line metrics in whole pixels, as the text metrics of the platform's fonts
// are: the line's height rounded up, the baseline to the nearest pixel.
// Layout and the program's own row arithmetic then agree on heights such as
// 16 for a 10-point font.
TTextExtent extentOf(double width, double ascent, double descent) {
  // Width comes in pixels, ascent and descent in pango units. An ascent of 12.4 and a descent of
  // 3.1 pixels give a height of 16, split into 12 and 4. The small subtraction stops rounding
  // noise from turning an exact 16 into 17.
  const double height = std::ceil((ascent + descent) / kUnit - 1e-6);
  const double wholeAscent = std::min(std::round(ascent / kUnit), height);
  return {width, wholeAscent, height - wholeAscent};
}

}  // namespace

TTextExtent TTextShaper::Measure(QStringView text, TFontId font, TgtScript script) {
  TFontFace& f = face(font, script);
  if (text.isEmpty()) return extentOf(0, f.EmptyAscent(), f.EmptyDescent());
  long long width = 0;
  bool anyGlyph = false;
  for (QChar c : text) {
    const TGlyphEntry& entry = f.Glyph(c.unicode());
    // The sum so far is dropped and pango measures the whole text, since shaping can depend on
    // neighbouring characters.
    if (entry.Kind == gkComplex) {
      PangoLayout* layout = complexLayout(text, font, script);
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      const int baseline = pango_layout_get_baseline(layout);
      return extentOf(logical.width / kUnit, baseline, logical.height - baseline);
    }
    width += entry.Advance;
    anyGlyph |= entry.Kind == gkSimple;
  }
  // A text of characters that draw nothing has the height of an empty line.
  const int ascent = anyGlyph ? f.Primary().Ascent : f.EmptyAscent();
  const int descent = anyGlyph ? f.Primary().Descent : f.EmptyDescent();
  return extentOf(static_cast<double>(width) / kUnit, ascent, descent);
}

bool TTextShaper::AppendGlyphs(QStringView text, TFontId font, double x, double baseline,
                               TGlyphSink& sink, TgtScript script) {
  TFontFace& f = face(font, script);
  // The whole text is checked before the first glyph goes out, so a false return leaves the sink
  // untouched.
  for (QChar c : text)
    if (f.Glyph(c.unicode()).Kind == gkComplex) return false;
  long long advance = 0;
  char utf8[8];
  for (QChar c : text) {
    const TGlyphEntry& entry = f.Glyph(c.unicode());
    if (entry.Kind == gkSimple) {
      const int length = g_unichar_to_utf8(c.unicode(), utf8);
      // utf8 is overwritten for the next character, so the sink can use the bytes only during the
      // call.
      sink.AddGlyph(f.Primary().Scaled, entry.Glyph, x + static_cast<double>(advance) / kUnit,
                    baseline, utf8, length);
    }
    advance += entry.Advance;
  }
  return true;
}

void TTextShaper::DrawComplex(cairo_t* cr, QStringView text, TFontId font, double x,
                              double baseline, TgtScript script) {
  PangoLayout* layout = complexLayout(text, font, script);
  // Pango draws from the layout's top left corner: for a baseline of 100 and a layout baseline of
  // 12.5 pixels, that corner is at 87.5.
  cairo_move_to(cr, x, baseline - pango_layout_get_baseline(layout) / kUnit);
  pango_cairo_show_layout(cr, layout);
}

void TTextShaper::AppendComplexGlyphs(QStringView text, TFontId font, double x, double baseline,
                                      TGlyphSink& sink, TgtScript script) {
  PangoLayout* layout = complexLayout(text, font, script);
  const char* utf8 = pango_layout_get_text(layout);
  const double top = baseline - pango_layout_get_baseline(layout) / kUnit;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // A null run marks the end of a line; continue still evaluates the loop condition, so the
    // iterator moves on.
    if (run == nullptr) continue;
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(iter, nullptr, &logical);
    const double runBaseline = top + pango_layout_iter_get_baseline(iter) / kUnit;
    cairo_scaled_font_t* scaled =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    if (scaled == nullptr) continue;
    const PangoGlyphString* glyphs = run->glyphs;
    const int itemEnd = run->item->offset + run->item->length;
    int advance = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& info = glyphs->glyphs[i];
      const int cluster = run->item->offset + glyphs->log_clusters[i];
      // The text goes with the first glyph of its cluster.
      int length = 0;
      if (i == 0 || glyphs->log_clusters[i] != glyphs->log_clusters[i - 1]) {
        int end = itemEnd;
        // Finds the nearest cluster start after this one. Right-to-left runs list clusters in
        // descending order, so the next glyph cannot supply it: with starts 4, 2, 0 and an item of
        // 6 bytes, cluster 2 ends at 4 and cluster 4 at 6.
        for (int j = 0; j < glyphs->num_glyphs; ++j) {
          const int other = run->item->offset + glyphs->log_clusters[j];
          if (other > cluster && other < end) end = other;
        }
        length = end - cluster;
      }
      // An unknown glyph holds a character code, not an index in the font. Glyphs left out here
      // still move the advance.
      const bool drawn =
          info.glyph != PANGO_GLYPH_EMPTY && (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0;
      if (drawn)
        sink.AddGlyph(scaled, info.glyph,
                      x + (logical.x + advance + info.geometry.x_offset) / kUnit,
                      runBaseline + info.geometry.y_offset / kUnit, utf8 + cluster, length);
      advance += info.geometry.width;
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
}

TTextShaper::TDecoration TTextShaper::Decoration(TFontId font, TgtScript script) {
  // For a script these are the metrics of the smaller face, measured from its own baseline.
  const TDecorationMetrics& m = face(font, script).Decoration();
  return {m.UnderlinePosition / kUnit, m.UnderlineThickness / kUnit,
          m.StrikethroughPosition / kUnit, m.StrikethroughThickness / kUnit};
}

}  // namespace docengine
