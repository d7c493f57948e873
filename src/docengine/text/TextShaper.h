#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "docengine/CairoHandles.h"
#include "docengine/RichText.h"
#include "docengine/model/FontRegistry.h"
#include "docengine/text/FontFace.h"
#include "docengine/text/GlyphSink.h"
#include "docengine/text/PangoHandles.h"

namespace docengine {

// The size of a text set on one line, in pixels.
struct TTextExtent {
  double Width = 0;
  double Ascent = 0;   // baseline below the top of the line
  double Descent = 0;  // bottom of the line below the baseline
  double Height() const { return Ascent + Descent; }
};

// Measures and sets text with pango at 96 pixels per inch, unhinted, so that
// what is measured is what is drawn. Texts of simple scripts (Latin, Greek,
// Cyrillic ...) that the face's primary font covers take a fast path: every
// character is shaped once per face and a text is the sum of its characters,
// measured and drawn from the same numbers (pango sets such text the same
// way, less kerning and ligatures). Everything else (fallback fonts, CJK,
// marks, right-to-left and complex scripts, controls) goes through a full
// pango layout, for measuring and for drawing.
//
// A sub- or superscript is set in the font at two thirds of its size, its
// baseline lowered by a sixth or raised by a third of the font's em.
class TTextShaper {
 public:
  explicit TTextShaper(const TFontRegistry& fonts);
  ~TTextShaper();
  TTextShaper(const TTextShaper&) = delete;
  TTextShaper& operator=(const TTextShaper&) = delete;

  // The language that picks fonts for Han characters ("ja", "zh-cn", ...);
  // empty: the locale's.
  void SetLanguage(const QString& language);

  TTextExtent Measure(QStringView text, TFontId font, TgtScript script = TgtScript::Normal);
  // True when the text takes the fast path.
  bool IsSimple(QStringView text, TFontId font, TgtScript script = TgtScript::Normal);
  // How far a script's baseline stands above the line's, in pixels
  // (negative: below).
  double Rise(TFontId font, TgtScript script);

  // Appends the glyphs of a simple text, its left edge at x, on baseline
  // (the script's own). Returns false, appending nothing, for a text that
  // needs DrawComplex.
  bool AppendGlyphs(QStringView text, TFontId font, double x, double baseline, TGlyphSink& sink,
                    TgtScript script = TgtScript::Normal);
  // Appends the glyphs pango sets any text in, each with the text of its
  // cluster (the first glyph of a cluster carries it), where DrawComplex
  // would draw them.
  void AppendComplexGlyphs(QStringView text, TFontId font, double x, double baseline,
                           TGlyphSink& sink, TgtScript script = TgtScript::Normal);
  // Sets any text with pango onto cr, in the current source colour.
  void DrawComplex(cairo_t* cr, QStringView text, TFontId font, double x, double baseline,
                   TgtScript script = TgtScript::Normal);

  // Underline and strike-out lines of a font, in pixels (positions above the
  // baseline).
  struct TDecoration {
    double UnderlinePosition;
    double UnderlineThickness;
    double StrikethroughPosition;
    double StrikethroughThickness;
  };
  TDecoration Decoration(TFontId font, TgtScript script = TgtScript::Normal);

  PangoContext* Context() const { return context_.get(); }

 private:
  TFontFace& face(TFontId id, TgtScript script = TgtScript::Normal);
  PangoLayout* complexLayout(QStringView text, TFontId font, TgtScript script);

  const TFontRegistry& fonts_;
  TGObject<PangoFontMap> fontMap_;
  TGObject<PangoContext> context_;
  TGObject<PangoLayout> layout_;
  std::map<QString, std::unique_ptr<TFontFace>> faces_;
  std::array<std::vector<TFontFace*>, 3> faceOfFont_;  // per script
};

}  // namespace docengine
