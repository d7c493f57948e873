#pragma once

#include <cairo.h>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "docengine/Graphics.h"
#include "docengine/RasterImage.h"

namespace docengine {

// A cairo scaled font held by reference.
class TScaledFontRef {
 public:
  TScaledFontRef() = default;
  explicit TScaledFontRef(cairo_scaled_font_t* font) : font_(cairo_scaled_font_reference(font)) {}
  TScaledFontRef(const TScaledFontRef& other) : TScaledFontRef(other.font_) {}
  TScaledFontRef(TScaledFontRef&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
  TScaledFontRef& operator=(TScaledFontRef other) noexcept {
    std::swap(font_, other.font_);
    return *this;
  }
  ~TScaledFontRef() { cairo_scaled_font_destroy(font_); }
  cairo_scaled_font_t* get() const { return font_; }

 private:
  cairo_scaled_font_t* font_ = nullptr;
};

struct TFillOp {
  TgtColor Color = 0;
  std::vector<TgtRect> Rects;
};

struct TLine {
  double X0, Y0, X1, Y1;
};

struct TStrokeOp {
  TgtPen Pen;
  std::vector<TLine> Lines;
};

// Glyphs of one font and colour, each with the text it stands for.
struct TGlyphOp {
  TScaledFontRef Font;
  TgtColor Color = 0;
  std::vector<cairo_glyph_t> Glyphs;
  std::string Utf8;
  std::vector<cairo_text_cluster_t> Clusters;
};

struct TImageOp {
  std::shared_ptr<const TgtRasterImage> Image;
  TgtRect Target;
  bool Smooth = false;  // interpolated where scaled, as a picture's Draw does
};

// A drawn picture (a metafile), drawn at the target's size as page `Page`
// of the document's drawings (TPdfDrawings), placed as a form.
struct TFormOp {
  int Page = 0;
  TgtRect Target;
};

// Drawing that must run on the thread that owns pango (complex text, the
// pictures layer).
struct TCallOp {
  std::function<void(cairo_t*)> Draw;
};

using TDisplayOp = std::variant<TFillOp, TStrokeOp, TGlyphOp, TImageOp, TFormOp, TCallOp>;

// One page as plain drawing operations in pixels: made from the laid-out
// page on the engine's thread, replayed onto cairo on the writer's.
struct TDisplayList {
  double Width = 0;
  double Height = 0;
  std::vector<TDisplayOp> Ops;

  bool NeedsCallingThread() const;
  void Replay(cairo_t* cr) const;
};

}  // namespace docengine
