#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "pictures/decoders/ImageSurface.h"
#include "pictures/gdi/GdiConstants.h"
#include "pictures/gdi/Geometry.h"

namespace metafile {

struct TGdiPen {
  std::uint32_t Style = PS_SOLID;  // style, end cap, join and geometric flag
  double Width = 0;                // logical units; 0 is one device pixel
  bool Cosmetic = false;           // always one pixel wide, whatever the mapping
  TColorRef Color = 0;
  std::vector<double> UserStyle;  // dash and gap lengths of PS_USERSTYLE
  std::uint32_t Kind() const { return Style & PS_STYLE_MASK; }
};

struct TGdiBrush {
  std::uint32_t Style = BS_SOLID;
  TColorRef Color = 0;
  std::uint32_t Hatch = 0;
  docengine::TSharedSurface Pattern;  // BS_PATTERN, BS_DIBPATTERN(PT)
  bool MonochromePattern = false;     // pattern bits painted in text and background colours
};

struct TGdiFont {
  int Height = 0, Width = 0, Escapement = 0, Orientation = 0, Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  std::uint8_t Charset = DEFAULT_CHARSET_GDI;
  std::uint8_t PitchAndFamily = 0;
  QString FaceName;
};

struct TGdiPalette {
  std::vector<TColorRef> Entries;
};

// A region as rectangles in the coordinates it was made in (logical for
// WMF region objects).
struct TGdiRegion {
  std::vector<TRectD> Rects;
};

using TPenPtr = std::shared_ptr<const TGdiPen>;
using TBrushPtr = std::shared_ptr<const TGdiBrush>;
using TFontPtr = std::shared_ptr<const TGdiFont>;
using TPalettePtr = std::shared_ptr<const TGdiPalette>;
using TRegionPtr = std::shared_ptr<const TGdiRegion>;
using TGdiObject =
    std::variant<std::monostate, TPenPtr, TBrushPtr, TFontPtr, TPalettePtr, TRegionPtr>;

// The objects of one playback. WMF puts a new object into the lowest free
// slot; EMF names the slot. Both are capped so that a damaged count cannot
// allocate without bound.
class TObjectTable {
 public:
  explicit TObjectTable(std::size_t initialSize);
  // WMF: the lowest free slot, growing the table up to the cap; -1 when full.
  int AddAtFirstFree(TGdiObject object);
  // EMF: the named slot; ignored beyond the cap.
  void Put(std::uint32_t index, TGdiObject object);
  // nullptr for an empty or unknown slot.
  const TGdiObject* Get(std::uint32_t index) const;
  void Delete(std::uint32_t index);

  static constexpr std::size_t MaxObjects = 65536;

 private:
  std::vector<TGdiObject> slots_;
};

// The stock objects GDI selects by index (WHITE_BRUSH 0 ... DC_PEN 19).
TGdiObject StockObject(std::uint32_t index);
TPenPtr DefaultPen();
TBrushPtr DefaultBrush();
TFontPtr DefaultFont();
// The 20 reserved colours of the default palette.
const TGdiPalette& DefaultPalette();

}  // namespace metafile
