/*
 * Turns picture bytes into a cairo surface and judges the result by its pixels: each colour is
 * read singly, and the ink box is built from those reads.
 */
#include "pictures/RasterSupport.h"

#include <cstdlib>

namespace testpictures {

docengine::TCairoSurface RasteriseData(const QByteArray& data, const QString& name) {
  TPicture picture;
  picture.LoadFromData(data, name);
  return picture.RasterizeToSurface();
}

TRgb PixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
  const std::uint32_t p = row[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

bool Near(TRgb a, TRgb b, int tolerance) {
  return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
         std::abs(a.B - b.B) <= tolerance;
}

TInkBox InkBox(cairo_surface_t* image, int x0, int y0, int x1, int y1) {
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  if (x1 < 0) x1 = w;
  if (y1 < 0) y1 = h;
  // Starts inside out, so the first ink pixel sets all four edges.
  TInkBox box{x1, y1, -1, -1};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const TRgb p = PixelAt(image, x, y);
      // The channel sum decides: 200, 200, 200 still counts as ink, 201, 200, 200 does not.
      if (p.R + p.G + p.B > 3 * 200) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::max(box.Bottom, y);
    }
  if (box.Right < 0) return TInkBox();
  return box;
}

}  // namespace testpictures
