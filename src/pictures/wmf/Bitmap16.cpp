/*
 * Turns a Bitmap16, whose pixels follow a 10-byte header, into an opaque 32-bit cairo surface held
 * by dib. The depth and size are checked and the pixel budget charged before the surface is
 * allocated and filled row by row. A refused header or budget, or a failed allocation, returns
 * false, while pixel data that ends early still gives a picture.
 */
#include "pictures/wmf/Bitmap16.h"

namespace metafile {

bool DecodeBitmap16(TByteView data, TPixelBudget& budget, TDib& dib) {
  dib = TDib();
  if (!data.Has(0, 10)) return false;
  const int width = data.I16(2), height = data.I16(4);
  const int planes = data.U8(8), bits = data.U8(9);
  const int depth = planes * bits;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return false;
  if (!AcceptableBitmapSize(width, height) || !budget.Take(std::uint64_t(width) * height))
    return false;
  dib.Surface = NewImageSurface(width, height);
  if (!dib.Surface) return false;
  dib.Width = width;
  dib.Height = dib.Rows = height;
  dib.BottomUp = false;
  dib.Monochrome = depth == 1;
  // Rows are rounded up to whole 16-bit words: 17 pixels at depth 1 give (17 + 15) >> 4 = 2 words,
  // so 4 bytes.
  const std::size_t stride = ((std::size_t(width) * depth + 15) >> 4) << 1;
  cairo_surface_t* s = dib.Surface.get();
  cairo_surface_flush(s);
  for (int y = 0; y < height; ++y) {
    const std::size_t rowAt = 10 + std::size_t(y) * stride;
    // Rows the data lacks keep the surface's initial content.
    if (!data.Has(rowAt, stride)) break;
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                 y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < width; ++x) {
      std::uint32_t r = 0, g = 0, b = 0;
      switch (depth) {
        case 1:
          r = g = b = (data.U8(rowAt + x / 8) >> (7 - x % 8)) & 1 ? 255 : 0;
          break;
        case 4:
          // The even pixel is the high nibble; times 17 spreads 0..15 over 0..255.
          r = g = b = ((data.U8(rowAt + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F) * 17;
          break;
        case 8:
          r = g = b = data.U8(rowAt + x);
          break;
        default: {
          const std::size_t at = rowAt + std::size_t(x) * (depth / 8);
          b = data.U8(at), g = data.U8(at + 1), r = data.U8(at + 2);
          break;
        }
      }
      dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return true;
}

}  // namespace metafile
