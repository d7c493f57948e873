#pragma once

#include "pictures/decoders/ByteReader.h"
#include "pictures/decoders/ImageSurface.h"
#include "pictures/decoders/PixelBudget.h"
#include "pictures/gdi/GdiObjects.h"

namespace metafile {

// A device-independent bitmap turned into a top-down ARGB32 cairo image.
// The image holds only the band of rows the data reaches (rows Top to
// Top + Rows of the Width x Height bitmap); the other rows are transparent.
// So a short record that claims a huge bitmap costs little memory.
struct TDib {
  docengine::TSharedSurface Surface;
  int Width = 0;
  int Height = 0;
  int Top = 0;
  int Rows = 0;
  bool BottomUp = true;     // source rectangles count rows from the bottom
  bool Monochrome = false;  // 1 bit per pixel

  // The pixels of row y (top-down, 0 to Height), or nullptr outside the band.
  std::uint32_t* Row(int y) const {
    if (!Surface || y < Top || y >= Top + Rows) return nullptr;
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(Surface.get()) +
                                            (y - Top) *
                                                cairo_image_surface_get_stride(Surface.get()));
  }
};

// Decodes a BITMAPINFO (header, masks, colour table) and its bits. Colour
// tables of DIB_PAL_COLORS index `palette` (the default palette when null).
// Bits that are missing leave their pixels transparent. False for a header
// that cannot be used, a size beyond the limits or an exhausted budget.
// With keepAlpha, 32-bit pixels keep their (premultiplied) alpha, as
// AlphaBlend reads them; a bitmap whose alpha is zero everywhere is opaque.
bool DecodeDib(TByteView info, TByteView bits, std::uint32_t usage, const TGdiPalette* palette,
               TPixelBudget& budget, TDib& dib, bool keepAlpha = false);

// The same for a packed DIB, whose bits follow the BITMAPINFO directly.
bool DecodePackedDib(TByteView packed, std::uint32_t usage, const TGdiPalette* palette,
                     TPixelBudget& budget, TDib& dib);

}  // namespace metafile
