#pragma once

#include <QString>
#include <QStringView>
#include <map>
#include <memory>
#include <vector>

#include "docengine/CairoHandles.h"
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
class TTextShaper {
 public:
  explicit TTextShaper(const TFontRegistry& fonts);
  ~TTextShaper();
  TTextShaper(const TTextShaper&) = delete;
  TTextShaper& operator=(const TTextShaper&) = delete;

  // The language that picks fonts for Han characters ("ja", "zh-cn", ...);
  // empty: the locale's.
  void SetLanguage(const QString& language);

  TTextExtent Measure(QStringView text, TFontId font);
  // True when the text takes the fast path.
  bool IsSimple(QStringView text, TFontId font);

  // Appends the glyphs of a simple text, its left edge at x, on baseline.
  // Returns false, appending nothing, for a text that needs DrawComplex.
  bool AppendGlyphs(QStringView text, TFontId font, double x, double baseline, TGlyphSink& sink);
  // Sets any text with pango onto cr, in the current source colour.
  void DrawComplex(cairo_t* cr, QStringView text, TFontId font, double x, double baseline);

  // Underline and strike-out lines of a font, in pixels (positions above the
  // baseline).
  struct TDecoration {
    double UnderlinePosition;
    double UnderlineThickness;
    double StrikethroughPosition;
    double StrikethroughThickness;
  };
  TDecoration Decoration(TFontId font);

  PangoContext* Context() const { return context_.get(); }

 private:
  TFontFace& face(TFontId id);
  PangoLayout* complexLayout(QStringView text, TFontId font);

  const TFontRegistry& fonts_;
  TGObject<PangoFontMap> fontMap_;
  TGObject<PangoContext> context_;
  TGObject<PangoLayout> layout_;
  std::map<QString, std::unique_ptr<TFontFace>> faces_;
  std::vector<TFontFace*> faceOfFont_;
};

}  // namespace docengine
