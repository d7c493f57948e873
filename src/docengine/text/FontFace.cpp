#include "docengine/text/FontFace.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace docengine {

namespace {

// Characters that a plain run of glyphs sets as pango would: no marks, no
// controls, no format characters, and scripts without contextual shaping or
// right-to-left order. (Han, kana and Hangul would qualify by themselves, but
// pango chooses their fonts, and the fonts of blanks and digits beside them,
// by their neighbours; they take pango's own path.)
bool mayBeSimple(char16_t c) {
  const gunichar u = c;
  switch (g_unichar_type(u)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_SURROGATE:
    case G_UNICODE_UNASSIGNED:
    case G_UNICODE_PRIVATE_USE:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
      return false;
    default:
      break;
  }
  switch (g_unichar_get_script(u)) {
    case G_UNICODE_SCRIPT_COMMON:
    case G_UNICODE_SCRIPT_LATIN:
    case G_UNICODE_SCRIPT_GREEK:
    case G_UNICODE_SCRIPT_CYRILLIC:
    case G_UNICODE_SCRIPT_ARMENIAN:
    case G_UNICODE_SCRIPT_GEORGIAN:
      return true;
    default:
      return false;
  }
}

int utf8Of(char16_t c, char* out) {
  return g_unichar_to_utf8(c, out);
}

}  // namespace

TFontDescription TFontFace::DescriptionOf(const TgtFont& font, double sizeFactor) {
  TFontDescription description{pango_font_description_new()};
  const QByteArray family = font.Name.toUtf8();
  pango_font_description_set_family(description.get(), family.constData());
  pango_font_description_set_size(
      description.get(),
      static_cast<int>(std::lround(std::max(font.Size, 1) * sizeFactor * PANGO_SCALE)));
  pango_font_description_set_weight(description.get(),
                                    font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description.get(),
                                   font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

TFontFace::TFontFace(PangoContext* context, const TgtFont& font, double sizeFactor)
    : description_(DescriptionOf(font, sizeFactor)), probe_(pango_layout_new(context)) {
  pango_layout_set_font_description(probe_.get(), description_.get());
  pango_layout_set_text(probe_.get(), "", 0);
  PangoRectangle logical;
  pango_layout_get_extents(probe_.get(), nullptr, &logical);
  emptyAscent_ = pango_layout_get_baseline(probe_.get());
  emptyDescent_ = logical.height - emptyAscent_;
  // The font pango sets plain Latin text in is the face's primary font.
  resolve(u'A');

  TFontMetrics metrics{pango_context_get_metrics(context, description_.get(), nullptr)};
  decoration_.UnderlinePosition = pango_font_metrics_get_underline_position(metrics.get());
  decoration_.UnderlineThickness = pango_font_metrics_get_underline_thickness(metrics.get());
  decoration_.StrikethroughPosition = pango_font_metrics_get_strikethrough_position(metrics.get());
  decoration_.StrikethroughThickness =
      pango_font_metrics_get_strikethrough_thickness(metrics.get());
}

const TGlyphEntry& TFontFace::other(char16_t c) {
  auto found = others_.find(c);
  if (found != others_.end()) return found->second;
  return others_.emplace(c, resolve(c)).first->second;
}

TGlyphEntry TFontFace::resolve(char16_t c) {
  TGlyphEntry entry;
  entry.Kind = gkComplex;
  if (!mayBeSimple(c)) return entry;
  char utf8[8];
  const int length = utf8Of(c, utf8);
  pango_layout_set_text(probe_.get(), utf8, length);
  PangoLayoutLine* line = pango_layout_get_line_readonly(probe_.get(), 0);
  if (line == nullptr || line->runs == nullptr || line->runs->next != nullptr) return entry;
  const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
  const PangoGlyphString* glyphs = run->glyphs;
  if (glyphs->num_glyphs != 1) return entry;
  const PangoGlyphInfo& info = glyphs->glyphs[0];
  if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 && info.glyph != PANGO_GLYPH_EMPTY)
    return entry;  // pango would draw a hex box: leave that to pango
  if (info.geometry.x_offset != 0 || info.geometry.y_offset != 0) return entry;
  PangoFont* font = run->item->analysis.font;
  if (!primary_.Font) setPrimary(font, info.glyph);
  // A character the primary font lacks comes from a fallback font; pango
  // then also sets blanks beside it in that font: leave such texts to pango.
  if (font != primary_.Font.get()) return entry;
  entry.Advance = info.geometry.width;
  if (info.glyph == PANGO_GLYPH_EMPTY) {
    entry.Kind = gkEmpty;
    return entry;
  }
  entry.Glyph = info.glyph;
  entry.Kind = gkSimple;
  return entry;
}

void TFontFace::setPrimary(PangoFont* font, PangoGlyph glyph) {
  primary_.Font = TGObject<PangoFont>::Ref(font);
  primary_.Scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  PangoRectangle logical;
  pango_font_get_glyph_extents(font, glyph, nullptr, &logical);
  primary_.Ascent = -logical.y;
  primary_.Descent = logical.height + logical.y;
}

}  // namespace docengine
