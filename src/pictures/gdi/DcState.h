#pragma once

#include <memory>
#include <vector>

#include "pictures/gdi/GdiObjects.h"
#include "pictures/gdi/GdiPath.h"

namespace metafile {

// One part of a clip: the output area inside a path (or, when Exclude is
// set, outside it). A clip is the intersection of its parts.
struct TClipItem {
  TGdiPath Path;
  bool EvenOdd = false;
  bool Exclude = false;
  bool Rectangles = false;  // a union of rectangles drawn with one orientation
};

// Clip parts are kept in output coordinates, as GDI keeps clip regions in
// device space: a later change of mapping does not move them. The list is
// shared between saved states; Version tells the canvas when to re-apply.
struct TClipState {
  std::shared_ptr<const std::vector<TClipItem>> Items;  // null: no clip
  std::uint64_t Version = 0;
};

// The device context a metafile draws with: everything SaveDC saves.
struct TDcState {
  int MapMode = MM_TEXT;
  TPointD WindowOrg{0, 0}, WindowExt{1, 1}, ViewportOrg{0, 0}, ViewportExt{1, 1};
  TAffine World;
  int GraphicsMode = GM_COMPATIBLE;
  int BkMode = OPAQUE;
  TColorRef BkColor = ColorRef(255, 255, 255);
  TColorRef TextColor = ColorRef(0, 0, 0);
  std::uint32_t TextAlign = 0;
  int PolyFillMode = ALTERNATE;
  int Rop2 = R2_COPYPEN;
  int ArcDirection = AD_COUNTERCLOCKWISE;
  double MiterLimit = 10;
  int TextCharExtra = 0;
  TPointD CurrentPosition;  // logical units
  TPointD BrushOrigin;      // device units
  TPenPtr Pen = DefaultPen();
  TBrushPtr Brush = DefaultBrush();
  TFontPtr Font = DefaultFont();
  TPalettePtr Palette;
  TClipState Clip;
};

// The page-to-device map of the state's mapping mode; the metric and
// English modes need the device's units per millimetre.
TAffine PageToDevice(const TDcState& state, double deviceUnitsPerMmX, double deviceUnitsPerMmY);

}  // namespace metafile
