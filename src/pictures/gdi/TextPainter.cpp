#include "pictures/gdi/TextPainter.h"

#include <pango/pangocairo.h>

#include <QByteArray>
#include <cmath>
#include <memory>
#include <optional>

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

// The font's vertical metrics in layout units and the size of one layout
// unit in glyph units: k, and kx across, where the LOGFONT width stretches
// or narrows the glyphs.
struct TFontScale {
  double Ascent = 0;
  double Descent = 0;
  double K = 0;
  double Kx = 0;
};

// Empty when the request's height gives no usable size. A negative height
// is the em size, a positive one the cell height (ascent + descent).
std::optional<TFontScale> fontScale(const TTextRequest& r, PangoFontMetrics* metrics) {
  TFontScale scale;
  scale.Ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
  scale.Descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
  double em = std::fabs(r.Height);
  if (r.Height > 0 && scale.Ascent + scale.Descent > 0)
    em = r.Height * layoutEm / (scale.Ascent + scale.Descent);
  if (!(em > 0) || !std::isfinite(em)) return std::nullopt;
  scale.K = em / layoutEm;
  double widthScale = 1;
  if (r.WidthUnits > 0) {
    const double average =
        pango_font_metrics_get_approximate_char_width(metrics) / double(PANGO_SCALE);
    if (average > 0) widthScale = std::clamp(r.WidthUnits / (average * scale.K), 0.05, 20.0);
  }
  scale.Kx = scale.K * widthScale;
  return scale;
}

// The text as UTF-8 for pango, control characters as spaces: pango would
// show them as boxes where Windows draws nothing visible.
QByteArray layoutText(const QString& text) {
  QString shown = text;
  for (QChar& c : shown)
    if (c.unicode() < 0x20) c = QChar(' ');
  return shown.toUtf8();
}

std::unique_ptr<PangoLayout, TLayoutDeleter> textLayout(PangoContext* context,
                                                        const PangoFontDescription* desc,
                                                        PangoLanguage* language,
                                                        const QByteArray& utf8) {
  std::unique_ptr<PangoLayout, TLayoutDeleter> layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), desc);
  if (language) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(language));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout.get(), utf8.constData(), static_cast<int>(utf8.size()));
  return layout;
}

// Whether the record's spacing array places the clusters: it must cover
// every UTF-16 unit and fit the font; right-to-left text keeps the font's
// own spacing.
bool recordAdvancesFit(const TTextRequest& r, PangoLayoutLine* line, double kx) {
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  const double naturalWidth = logical.width / double(PANGO_SCALE) * kx;  // glyph units
  bool useAdvances = r.Advances.size() >= static_cast<std::size_t>(r.Text.size()) &&
                     clusterWidthsPlausible(r.Advances, naturalWidth);
  bool rightToLeft = false;
  for (GSList* l = line->runs; l; l = l->next)
    if (static_cast<PangoGlyphItem*>(l->data)->item->analysis.level % 2) rightToLeft = true;
  if (rightToLeft) useAdvances = false;
  return useAdvances;
}

struct TPlacedRun {
  PangoGlyphItem* Run;
  double X;  // glyph units
};

struct TSpacedLine {
  std::vector<TPlacedRun> Runs;
  double Width = 0;  // glyph units
};

// Gives every cluster (the glyphs that share a text position) its advance,
// the record's or the font's, plus the extra character spacing, by putting
// the difference on the cluster's last glyph; answers where each run starts
// and how wide the line is.
TSpacedLine spaceClusters(const TTextRequest& r, PangoLayoutLine* line, const QByteArray& utf8,
                          double kx) {
  const bool useAdvances = recordAdvancesFit(r, line, kx);
  const std::vector<int> unitOfByte = utf16IndexOfBytes(utf8);
  TSpacedLine spaced;
  double& width = spaced.Width;
  for (GSList* l = line->runs; l; l = l->next) {
    auto* run = static_cast<PangoGlyphItem*>(l->data);
    PangoGlyphString* glyphs = run->glyphs;
    spaced.Runs.push_back({run, width});
    for (int g = 0; g < glyphs->num_glyphs;) {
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
      glyphs->glyphs[end - 1].geometry.width +=
          static_cast<int>(std::lround((advance - natural) / kx * PANGO_SCALE));
      width += advance;
      g = end;
    }
  }
  return spaced;
}

// The baseline's offset below the reference point, by the vertical TA_ flag.
double baselineOffset(std::uint32_t align, double cellAscent, double cellDescent) {
  switch (align & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      return 0;
    case TA_BOTTOM:
      return -cellDescent;
    default:  // TA_TOP
      return cellAscent;
  }
}

// The runs, on a context in layout units whose origin is the start of the
// baseline; as filled outlines when the glyphs are too large for the cache.
void drawRuns(cairo_t* cr, const TSpacedLine& spaced, const QByteArray& utf8, double kx,
              bool asOutlines) {
  for (const TPlacedRun& placed : spaced.Runs) {
    cairo_move_to(cr, placed.X / kx, 0);
    if (asOutlines) {
      cairo_new_path(cr);
      cairo_move_to(cr, placed.X / kx, 0);
      pango_cairo_glyph_string_path(cr, placed.Run->item->analysis.font, placed.Run->glyphs);
      cairo_fill(cr);
    } else {
      // With the text, so that PDF readers can extract and search it.
      pango_cairo_show_glyph_item(cr, utf8.constData(), placed.Run);
    }
  }
}

// Underline and strike-out as GDI draws them: one bar over the whole line.
void drawBars(cairo_t* cr, const TGdiFont& font, PangoFontMetrics* metrics, double lineWidth) {
  const auto bar = [&](int position, int thickness) {
    const double t = std::max(thickness / double(PANGO_SCALE), layoutEm / 20);
    cairo_rectangle(cr, 0, -position / double(PANGO_SCALE), lineWidth, t);
    cairo_fill(cr);
  };
  if (font.Underline)
    bar(pango_font_metrics_get_underline_position(metrics),
        pango_font_metrics_get_underline_thickness(metrics));
  if (font.StrikeOut)
    bar(pango_font_metrics_get_strikethrough_position(metrics),
        pango_font_metrics_get_strikethrough_thickness(metrics));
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
  const std::optional<TFontScale> scale = fontScale(r, metrics.get());
  if (!scale) return 0;
  const double k = scale->K, kx = scale->Kx;

  const QByteArray utf8 = layoutText(r.Text);
  const auto layout = textLayout(context_, desc.get(), language, utf8);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
  if (!line) return 0;
  const TSpacedLine spaced = spaceClusters(r, line, utf8, kx);
  const double width = spaced.Width;

  const double x0 = -TextLead(r.Align, width);
  const double cellAscent = scale->Ascent * k, cellDescent = scale->Descent * k;
  const double baseline = baselineOffset(r.Align, cellAscent, cellDescent);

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
  drawRuns(cr_, spaced, utf8, kx, asOutlines);
  drawBars(cr_, *r.Font, metrics.get(), width / kx);
  cairo_restore(cr_);
  return width;
}

}  // namespace metafile
