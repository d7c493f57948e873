/*
 * Compares the shaper's measurements with those of a pango layout built here as a reference. Text
 * that the shaper calls simple is held against pango with kerning and ligatures off, and other
 * text against pango's full shaping. The fixture interns each font in the registry the shaper uses
 * and reads it back for pango, so both sides measure the same font. Widths are compared unrounded,
 * while heights and baselines are first brought to whole pixels.
 */
#include <gtest/gtest.h>

#include <pango/pangocairo.h>
#include <array>
#include <cmath>

#include "docengine/text/TextShaper.h"

#include "docengine/text/PangoHandles.h"

using namespace docengine;

namespace {

// A pango layout set up as the engine sets text (96 ppi, unhinted), without
// kerning and ligatures: the reference for the fast path.
struct TPangoReference {
  // Declared before context, which is created from it, and so destroyed after it.
  TGObject<PangoFontMap> map{pango_cairo_font_map_new()};
  TGObject<PangoContext> context;

  TPangoReference() {
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map.get()), 96);
    context = TGObject<PangoContext>(pango_font_map_create_context(map.get()));
    TFontOptions options{cairo_font_options_create()};
    // Hinted metrics would shift advances by far more than the 1e-6 that the tests allow.
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context.get(), options.get());
    // Pango otherwise rounds glyph positions to whole units, and the width would no longer be the
    // sum of the exact advances.
    pango_context_set_round_glyph_positions(context.get(), FALSE);
  }

  // Width, height and baseline in pixels.
  std::array<double, 3> Measure(const QString& text, const TgtFont& font, bool plainGlyphs) {
    TGObject<PangoLayout> layout(pango_layout_new(context.get()));
    TFontDescription description = TFontFace::DescriptionOf(font);
    pango_layout_set_font_description(layout.get(), description.get());
    if (plainGlyphs) {
      TAttrList attrs{pango_attr_list_new()};
      // The list takes over the attribute, so it is not freed here. A new attribute covers the
      // whole text unless its range is set.
      pango_attr_list_insert(attrs.get(), pango_attr_font_features_new("kern 0, liga 0, clig 0"));
      pango_layout_set_attributes(layout.get(), attrs.get());
    }
    const QByteArray utf8 = text.toUtf8();
    // Pango wants the length in UTF-8 bytes, which is more than the character count for Greek or
    // Cyrillic.
    pango_layout_set_text(layout.get(), utf8.constData(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE),
            pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE)};
  }
};

class TextShaperTest : public ::testing::Test {
 protected:
  // Has to stay above shaper, whose constructor is given this registry.
  TFontRegistry fonts;
  TTextShaper shaper{fonts};
  TPangoReference pango;

  TFontId fontOf(int size, bool bold = false) {
    TgtFont font;
    font.Size = size;
    font.Bold = bold;
    return fonts.Intern(font);
  }
};

// Line metrics come in whole pixels: pango's line height rounded up, its
// baseline rounded.
double wholeAscent(const std::array<double, 3>& reference) {
  return std::round(reference[2]);
}
double wholeHeight(const std::array<double, 3>& reference) {
  // The small step back keeps a height such as 16.0000001 at 16 instead of raising it to 17.
  return std::ceil(reference[1] - 1e-6);
}

}  // namespace

TEST_F(TextShaperTest, FastPathMeasuresWhatPangoSetsWithoutKerning) {
  // "AVAWAY Tea" is full of pairs that kerning would pull together, so it shows whether the fast
  // path really leaves kerning out.
  const char16_t* texts[] = {u"W",          u"123.456",     u"-18.7143",
                             u"Section 12", u"AVAWAY Tea",  u"Ελληνικά κείμενα",
                             u"Ünïcödé ß",  u"Кириллица €", u"\u202F"};
  for (int size : {2, 10, 24})
    for (bool bold : {false, true})
      for (const char16_t* raw : texts) {
        const QString text = QString::fromUtf16(raw);
        const TFontId id = fontOf(size, bold);
        // Checked first, because a comparison with plain glyphs says something about the fast path
        // only if the text takes it.
        ASSERT_TRUE(shaper.IsSimple(text, id)) << text.toStdString();
        const TTextExtent extent = shaper.Measure(text, id);
        const auto reference = pango.Measure(text, fonts.Font(id), true);
        EXPECT_NEAR(extent.Width, reference[0], 1e-6) << text.toStdString() << " " << size;
        EXPECT_NEAR(extent.Height(), wholeHeight(reference), 1e-6)
            << text.toStdString() << " " << size;
        EXPECT_NEAR(extent.Ascent, wholeAscent(reference), 1e-6)
            << text.toStdString() << " " << size;
      }
}

TEST_F(TextShaperTest, ComplexTextIsMeasuredByPangoItself) {
  // Right-to-left scripts, combining accents, Devanagari, a tab, a character outside the 16-bit
  // range and East Asian text: none may be taken for simple.
  const char16_t* texts[] = {u"שלום עולם", u"مرحبا بالعالم", u"e\u0301te\u0301", u"नमस्ते",
                             u"a\tb",      u"\U0001F600 ok", u"東京タワー 333",  u"中文 表格"};
  const TFontId id = fontOf(12);
  for (const char16_t* raw : texts) {
    const QString text = QString::fromUtf16(raw);
    EXPECT_FALSE(shaper.IsSimple(text, id)) << text.toStdString();
    const TTextExtent extent = shaper.Measure(text, id);
    // False leaves kerning and ligatures on, as for real output.
    const auto reference = pango.Measure(text, fonts.Font(id), false);
    EXPECT_NEAR(extent.Width, reference[0], 1e-6) << text.toStdString();
    EXPECT_NEAR(extent.Height(), wholeHeight(reference), 1e-6) << text.toStdString();
  }
}

TEST_F(TextShaperTest, EmptyTextHasTheHeightOfTheFontsLine) {
  const TFontId id = fontOf(10);
  const TTextExtent empty = shaper.Measure(QString(), id);
  const auto reference = pango.Measure(QString(), fonts.Font(id), true);
  EXPECT_EQ(empty.Width, 0);
  EXPECT_NEAR(empty.Height(), wholeHeight(reference), 1e-6);
  // An empty line must be as high as one with text, so that it takes up the same space.
  EXPECT_NEAR(empty.Height(), shaper.Measure(QStringLiteral("W"), id).Height(), 1e-6);
}
