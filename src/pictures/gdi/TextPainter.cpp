#include "pictures/gdi/TextPainter.h"

#include <pango/pangocairo.h>

#include <QByteArray>
#include <cmath>
#include <memory>

namespace metafile {

double TextLead(std::uint32_t align, double width) {
  switch (align & TA_HORIZONTAL_MASK) {
    case TA_RIGHT:
      return width;
    case TA_CENTER:
      return width / 2;
    default:
      return 0;
  }
}

namespace {

// Text is laid out at this em size and scaled into place, so that tiny or
// huge logical units keep full precision in pango's integer units.
constexpr double layoutEm = 100.0;
// Above this size in device pixels glyphs are filled as outlines instead of
// going through cairo's glyph cache.
constexpr double outlineThreshold = 256.0;

struct TLayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
struct TFontDescDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct TMetricsDeleter {
  void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
};

std::unique_ptr<PangoFontDescription, TFontDescDeleter> fontDescription(const TGdiFont& font) {
  PangoFontDescription* d = pango_font_description_new();
  const QByteArray family =
      font.FaceName.trimmed().isEmpty() ? QByteArray("Sans") : font.FaceName.trimmed().toUtf8();
  pango_font_description_set_family(d, family.constData());
  const int weight = font.Weight <= 0 ? 400 : std::clamp(font.Weight, 100, 1000);
  pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(d, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, layoutEm * PANGO_SCALE);
  return std::unique_ptr<PangoFontDescription, TFontDescDeleter>(d);
}

// Per-cluster advances (in layout units) from per-unit advances, or false
// when the writer's spacing does not fit the font at all.
bool clusterWidthsPlausible(const std::vector<double>& advances, double naturalWidth) {
  double sum = 0;
  for (double a : advances) {
    if (!std::isfinite(a) || a < -naturalWidth) return false;
    sum += a;
  }
  return naturalWidth <= 0 ? sum >= 0 : (sum >= 0.4 * naturalWidth && sum <= 3.0 * naturalWidth);
}

// The UTF-16 index of each UTF-8 byte offset of `utf8`.
std::vector<int> utf16IndexOfBytes(const QByteArray& utf8) {
  std::vector<int> index(static_cast<std::size_t>(utf8.size()) + 1, 0);
  int unit = 0;
  for (qsizetype i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    for (int k = 0; k < len && i + k < utf8.size(); ++k)
      index[i + k] = unit;
    unit += len == 4 ? 2 : 1;
    i += len;
  }
  index[static_cast<std::size_t>(utf8.size())] = unit;
  return index;
}

}  // namespace

TTextPainter::TTextPainter(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr)) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
}

TTextPainter::~TTextPainter() {
  g_object_unref(context_);
}

double TTextPainter::Draw(const TTextRequest& r) {
  if (r.Text.isEmpty() || !r.Font || !r.GlyphToOutput.IsUsable()) return 0;
  auto desc = fontDescription(*r.Font);
  PangoLanguage* language = r.Language ? pango_language_from_string(r.Language) : nullptr;
  std::unique_ptr<PangoFontMetrics, TMetricsDeleter> metrics(
      pango_context_get_metrics(context_, desc.get(), language));
  const double ascent = pango_font_metrics_get_ascent(metrics.get()) / double(PANGO_SCALE);
  const double descent = pango_font_metrics_get_descent(metrics.get()) / double(PANGO_SCALE);

  // Glyph units per layout unit: a negative height is the em size, a
  // positive one the cell height (ascent + descent).
  double em = std::fabs(r.Height);
  if (r.Height > 0 && ascent + descent > 0) em = r.Height * layoutEm / (ascent + descent);
  if (!(em > 0) || !std::isfinite(em)) return 0;
  const double k = em / layoutEm;
  double widthScale = 1;
  if (r.WidthUnits > 0) {
    const double average =
        pango_font_metrics_get_approximate_char_width(metrics.get()) / double(PANGO_SCALE);
    if (average > 0) widthScale = std::clamp(r.WidthUnits / (average * k), 0.05, 20.0);
  }
  const double kx = k * widthScale;

  std::unique_ptr<PangoLayout, TLayoutDeleter> layout(pango_layout_new(context_));
  pango_layout_set_font_description(layout.get(), desc.get());
  if (language) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(language));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
  }
  QString text = r.Text;
  // Control characters would show as boxes; Windows draws nothing visible.
  for (QChar& c : text)
    if (c.unicode() < 0x20) c = QChar(' ');
  const QByteArray utf8 = text.toUtf8();
  pango_layout_set_text(layout.get(), utf8.constData(), static_cast<int>(utf8.size()));
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
  if (!line) return 0;
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  const double naturalWidth = logical.width / double(PANGO_SCALE) * kx;  // glyph units

  // Cluster advances from the record's spacing array, in glyph units.
  bool useAdvances = r.Advances.size() >= static_cast<std::size_t>(text.size()) &&
                     clusterWidthsPlausible(r.Advances, naturalWidth);
  const std::vector<int> unitOfByte = utf16IndexOfBytes(utf8);
  bool rightToLeft = false;
  for (GSList* l = line->runs; l; l = l->next)
    if (static_cast<PangoGlyphItem*>(l->data)->item->analysis.level % 2) rightToLeft = true;
  if (rightToLeft) useAdvances = false;

  double width = 0;
  struct TPlacedRun {
    PangoGlyphItem* Run;
    double X;  // glyph units
  };
  std::vector<TPlacedRun> runs;
  for (GSList* l = line->runs; l; l = l->next) {
    auto* run = static_cast<PangoGlyphItem*>(l->data);
    PangoGlyphString* glyphs = run->glyphs;
    runs.push_back({run, width});
    for (int g = 0; g < glyphs->num_glyphs;) {
      // One cluster: the glyphs that share a text position.
      int end = g + 1;
      while (end < glyphs->num_glyphs && glyphs->log_clusters[end] == glyphs->log_clusters[g])
        ++end;
      const int startByte = run->item->offset + glyphs->log_clusters[g];
      const int endByte = end < glyphs->num_glyphs ? run->item->offset + glyphs->log_clusters[end]
                                                   : run->item->offset + run->item->length;
      const int u0 = unitOfByte[std::clamp(startByte, 0, static_cast<int>(utf8.size()))];
      const int u1 = unitOfByte[std::clamp(endByte, 0, static_cast<int>(utf8.size()))];
      double natural = 0;
      for (int i = g; i < end; ++i)
        natural += glyphs->glyphs[i].geometry.width;
      natural = natural / double(PANGO_SCALE) * kx;
      double advance = natural;
      if (useAdvances) {
        advance = 0;
        for (int u = u0; u < u1; ++u)
          advance += r.Advances[static_cast<std::size_t>(u)];
      }
      advance += r.ExtraSpacing * std::max(0, u1 - u0);
      // Put the difference on the cluster's last glyph.
      glyphs->glyphs[end - 1].geometry.width +=
          static_cast<int>(std::lround((advance - natural) / kx * PANGO_SCALE));
      width += advance;
      g = end;
    }
  }

  const double x0 = -TextLead(r.Align, width);
  const double cellAscent = ascent * k, cellDescent = descent * k;
  double baseline = 0;
  switch (r.Align & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      baseline = 0;
      break;
    case TA_BOTTOM:
      baseline = -cellDescent;
      break;
    default:
      baseline = cellAscent;
      break;  // TA_TOP
  }

  cairo_save(cr_);
  const cairo_matrix_t m = r.GlyphToOutput.ToCairo();
  cairo_transform(cr_, &m);
  if (r.OpaqueBackground) {
    cairo_set_source_rgb(cr_, RedF(r.BkColor), GreenF(r.BkColor), BlueF(r.BkColor));
    cairo_rectangle(cr_, x0, baseline - cellAscent, width, cellAscent + cellDescent);
    cairo_fill(cr_);
  }
  cairo_set_source_rgb(cr_, RedF(r.TextColor), GreenF(r.TextColor), BlueF(r.TextColor));

  // Size of one layout unit in device pixels decides glyphs or outlines.
  double dx = kx, dy = k;
  cairo_user_to_device_distance(cr_, &dx, &dy);
  const bool asOutlines = std::hypot(dx, dy) * layoutEm > outlineThreshold;

  cairo_translate(cr_, x0, baseline);
  cairo_scale(cr_, kx, k);
  for (const TPlacedRun& placed : runs) {
    cairo_move_to(cr_, placed.X / kx, 0);
    if (asOutlines) {
      cairo_new_path(cr_);
      cairo_move_to(cr_, placed.X / kx, 0);
      pango_cairo_glyph_string_path(cr_, placed.Run->item->analysis.font, placed.Run->glyphs);
      cairo_fill(cr_);
    } else {
      // With the text, so that PDF readers can extract and search it.
      pango_cairo_show_glyph_item(cr_, utf8.constData(), placed.Run);
    }
  }
  // Underline and strike-out as GDI draws them: one bar over the whole run.
  const auto bar = [&](int position, int thickness) {
    const double t = std::max(thickness / double(PANGO_SCALE), layoutEm / 20);
    cairo_rectangle(cr_, 0, -position / double(PANGO_SCALE), width / kx, t);
    cairo_fill(cr_);
  };
  if (r.Font->Underline)
    bar(pango_font_metrics_get_underline_position(metrics.get()),
        pango_font_metrics_get_underline_thickness(metrics.get()));
  if (r.Font->StrikeOut)
    bar(pango_font_metrics_get_strikethrough_position(metrics.get()),
        pango_font_metrics_get_strikethrough_thickness(metrics.get()));
  cairo_restore(cr_);
  return width;
}

}  // namespace metafile
