#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "pictures/gdi/DcState.h"
#include "pictures/gdi/GdiPath.h"

namespace metafile {

// How a path is filled: a brush with the colours it may need.
struct TFillStyle {
  const TGdiBrush* Brush = nullptr;
  TColorRef TextColor = 0;        // foreground of monochrome patterns
  TColorRef BkColor = 0;          // background of hatches and monochrome patterns
  bool OpaqueBackground = false;  // hatch gaps painted in BkColor
  bool EvenOdd = true;
  int Rop2 = R2_COPYPEN;
  TPointD PatternOrigin;    // output coordinates of the brush origin
  double PatternScale = 1;  // output units per pattern pixel
};

// How a path is stroked, already in output units.
struct TStrokeStyle {
  TColorRef Color = 0;
  double Width = 1;
  std::vector<double> Dashes;
  cairo_line_cap_t Cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t Join = CAIRO_LINE_JOIN_ROUND;
  double MiterLimit = 10;
  int Rop2 = R2_COPYPEN;
  // GDI lights the pixel whose top-left corner a device point names, so
  // lines run through pixel centres: half a pixel right and down.
  double PixelOffset = 0;
};

// The cairo back end of the player. It draws on a context of its own on the
// caller's surface, so that nothing a metafile does can leave the caller's
// context in an error state; everything is clipped to the output rectangle.
class TCairoCanvas {
 public:
  TCairoCanvas(cairo_t* caller, const TRectD& outputRect);
  ~TCairoCanvas();
  TCairoCanvas(const TCairoCanvas&) = delete;
  TCairoCanvas& operator=(const TCairoCanvas&) = delete;

  cairo_t* Context() const { return cr_; }
  const TRectD& OutputRect() const { return outputRect_; }

  // Makes `clip` the active clip (cheap when it is already active).
  void UseClip(const TClipState& clip);

  void Fill(const TGdiPath& path, const TFillStyle& style);
  void Stroke(const TGdiPath& path, const TStrokeStyle& style);
  // Paints `image` through `imageToOutput` with a cairo operator; `alpha`
  // below 1 fades it. Refuses maps that are not invertible.
  void PaintImage(cairo_surface_t* image, const TAffine& imageToOutput, cairo_operator_t op,
                  double alpha = 1.0);
  // Fills a path with one colour under a binary raster operation.
  void FillColor(const TGdiPath& path, TColorRef color, int rop2, bool evenOdd);

 private:
  bool setPaint(const TFillStyle& style);
  void setTile(cairo_pattern_t* tile, const TFillStyle& style, bool pixels);
  void fillWith(const TGdiPath& path, bool evenOdd, const std::function<bool()>& setSource);
  void addClipItem(const TClipItem& item);

  cairo_t* cr_ = nullptr;
  TRectD outputRect_;
  std::uint64_t appliedClip_ = 0;
};

// Sets operator and colour for a binary raster operation; false when the
// operation leaves the destination as it is.
bool ApplyRop2(cairo_t* cr, int rop2, TColorRef color);

}  // namespace metafile
