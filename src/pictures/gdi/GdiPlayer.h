#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "pictures/decoders/DibDecoder.h"
#include "pictures/decoders/PixelBudget.h"
#include "pictures/gdi/CairoCanvas.h"
#include "pictures/gdi/CodePages.h"
#include "pictures/gdi/DcState.h"
#include "pictures/gdi/TextPainter.h"

namespace metafile {

// Where a playback draws: the map from the metafile's device space into
// output coordinates and what the mapping modes need to know of the device.
struct TPlaybackSetup {
  TAffine DeviceToOutput;
  double DeviceUnitsPerMmX = 96 / 25.4;
  double DeviceUnitsPerMmY = 96 / 25.4;
  double Hairline = 1;  // one pixel of the picture's natural size, in output units
  TRectD OutputRect;
  std::size_t ObjectSlots = 0;
};

// How the decoders announce a record, so that batched lines and a bitmap
// waiting for its mask are drawn at the right moment.
enum TRecordClass : std::uint8_t { rcLine, rcBitmap, rcOther };

// The GDI device context both metafile formats draw through: state, saved
// states, objects, path bracket and clipping, in logical coordinates; the
// canvas does the drawing. The WMF and EMF decoders translate records into
// these calls.
class TGdiPlayer {
 public:
  TGdiPlayer(cairo_t* cr, const TPlaybackSetup& setup, const TDcState& initial);
  ~TGdiPlayer();
  TGdiPlayer(const TGdiPlayer&) = delete;
  TGdiPlayer& operator=(const TGdiPlayer&) = delete;

  // State that no drawing caches may be set directly.
  TDcState& State() { return state_; }
  TObjectTable& Objects() { return objects_; }
  TPixelBudget& Budget() { return budget_; }

  void BeforeRecord(TRecordClass recordClass);
  // Draws whatever is still batched; the end of every playback.
  void Finish();

  // Mapping.
  void SetMapMode(int mode);
  void SetWindowOrg(TPointD p);
  void SetWindowExt(TPointD e);
  void SetViewportOrg(TPointD p);
  void SetViewportExt(TPointD e);
  void OffsetWindowOrg(TPointD d);
  void OffsetViewportOrg(TPointD d);
  void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void SetWorldTransform(const TAffine& xform);
  // Mode 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const TAffine& xform, std::uint32_t mode);
  void SetGraphicsMode(int mode);

  void SaveDC();
  // n < 0: relative to the current level; n > 0: the n-th saved state.
  void RestoreDC(int n);

  // Objects.
  void SelectObject(const TGdiObject& object);
  void SelectPalette(const TPalettePtr& palette);

  // Lines and shapes.
  void MoveTo(TPointD p);
  void LineTo(TPointD p);
  void Polyline(const std::vector<TPointD>& points);
  void PolylineTo(const std::vector<TPointD>& points);
  void Polygon(const std::vector<TPointD>& points);
  void PolyPolygon(const std::vector<std::vector<TPointD>>& polygons);
  void PolyPolyline(const std::vector<std::vector<TPointD>>& polylines);
  void PolyBezier(const std::vector<TPointD>& points);
  void PolyBezierTo(const std::vector<TPointD>& points);
  // PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, ored with PT_CLOSEFIGURE 1.
  void PolyDraw(const std::vector<TPointD>& points, const std::vector<std::uint8_t>& types);
  void Rectangle(const TRectD& box);
  void RoundRect(const TRectD& box, double cornerWidth, double cornerHeight);
  void Ellipse(const TRectD& box);
  void Arc(const TRectD& box, TPointD start, TPointD end);
  void ArcTo(const TRectD& box, TPointD start, TPointD end);
  void Chord(const TRectD& box, TPointD start, TPointD end);
  void Pie(const TRectD& box, TPointD start, TPointD end);
  void AngleArc(TPointD centre, double radius, double startDegrees, double sweepDegrees);
  void SetPixel(TPointD p, TColorRef color);

  // Path bracket.
  void BeginPath();
  void EndPath();
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void SelectClipPath(int mode);

  // Clipping; regions in logical units (WMF) or device units (EMF).
  void IntersectClipRect(const TRectD& box);
  void ExcludeClipRect(const TRectD& box);
  void OffsetClip(TPointD offset);
  // A null region with RGN_COPY removes the clip.
  void SelectClipRegion(const TGdiRegion* region, int mode, bool deviceUnits);
  void FillRegion(const TGdiRegion& region, const TBrushPtr& brush, bool deviceUnits);
  void FrameRegion(const TGdiRegion& region, const TBrushPtr& brush, double width, double height,
                   bool deviceUnits);
  void InvertRegion(const TGdiRegion& region, bool deviceUnits);

  // Text of an 8-bit record in the selected font's code page, and text of
  // a Unicode record as the selected font shows it.
  TDecodedText DecodeText(TByteView bytes) const;
  QString PrepareUnicodeText(const QString& text) const;
  // Text; `advances` per UTF-16 unit in logical units, empty for the
  // font's own spacing. Like GDI, a call with more than
  // MaxTextOutCharacters characters draws nothing.
  static constexpr qsizetype MaxTextOutCharacters = 8192;
  void ExtTextOut(TPointD reference, const QString& text, const std::vector<double>& advances,
                  std::uint32_t options, const std::optional<TRectD>& rect);

  // Bitmaps: destination x, y, width, height in logical units, source
  // rectangle in DIB pixels; `dib` null for pattern-only operations.
  void StretchBlt(const TRectD& dest, const TDib* dib, const TRectD& source, std::uint32_t rop);
  // AlphaBlend with a constant opacity (the bitmap carries its own alpha
  // when decoded with it), and TransparentBlt with a key colour.
  void AlphaBlend(const TRectD& dest, const TDib& dib, const TRectD& source, double alpha);
  void TransparentBlt(const TRectD& dest, const TDib& dib, const TRectD& source,
                      TColorRef transparent);
  // Converts a palette-relative colour (0x01 in the high byte) to RGB.
  TColorRef ResolveColor(std::uint32_t colorRef) const;

 private:
  const TAffine& logicalToDevice();
  const TAffine& logicalToOutput();
  void mappingChanged() { transformsValid_ = false; }
  void flushLines();
  void flushBlit();
  bool strokeStyle(TStrokeStyle& style);
  TFillStyle fillStyle(const TGdiBrush* brush);
  void useClip();
  // Fills and/or strokes an outline, or adds it to the open path bracket.
  void drawOutline(const TGdiPath& path, bool fill, bool stroke);
  TRectD insideFrame(const TRectD& box) const;
  bool arcIncreasing();
  void arcShape(const TRectD& box, TPointD start, TPointD end, int kind);
  void setClip(std::vector<TClipItem> items);
  std::vector<TClipItem> currentClipItems() const;
  void combineClip(TClipItem item, int mode, bool rectangular);
  TGdiPath regionPath(const TGdiRegion& region, bool deviceUnits);
  void patBlt(const TRectD& dest, std::uint32_t rop);
  bool placeImage(const TRectD& dest, const TDib& dib, const TRectD& sourceRect,
                  TAffine& imageToOutput, TRectD& source);
  // Paints a copy of the source rectangle, after `adjust` has changed its
  // pixels, with a constant opacity.
  template <typename TAdjust>
  void paintCopy(const TRectD& dest, const TDib& dib, const TRectD& sourceRect, double alpha,
                 TAdjust&& adjust);
  void paintDib(const TDib& dib, const TAffine& imageToOutput, const TRectD& source,
                std::uint32_t rop);

  TPlaybackSetup setup_;
  TCairoCanvas canvas_;
  TTextPainter text_;
  TDcState state_;
  std::vector<TDcState> saved_;
  TObjectTable objects_;
  TPixelBudget budget_;
  TAffine logicalToDevice_, logicalToOutput_;
  bool transformsValid_ = false;
  bool inPath_ = false;
  TGdiPath bracket_;
  bool bracketClosed_ = false;  // EndPath seen: the path may be used
  TGdiPath pendingLines_;
  std::uint64_t nextClipVersion_ = 1;

  // A SRCPAINT or SRCAND bitmap held back: the next record may be its mask
  // or image partner, and the pair then becomes one transparent image.
  struct TPendingBlit {
    TDib Dib;
    TAffine ImageToOutput;
    TRectD Source;
    TRectD Dest;
    std::uint32_t Rop = 0;
  };
  std::optional<TPendingBlit> pendingBlit_;
};

}  // namespace metafile
