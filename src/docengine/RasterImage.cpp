/*
 * Fills a pixel buffer of clamped size and encodes it as PNG through a cairo surface.
 */
#include "docengine/RasterImage.h"

#include <algorithm>

#include "docengine/raster/RasterSurface.h"

// Negative sizes become 0 and leave the buffer empty; multiplying as size_t keeps large sizes from
// overflowing int.
TgtRasterImage::TgtRasterImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFFFFFFFFu) {}

void TgtRasterImage::Fill(TgtColor color) {
  std::fill(pixels_.begin(), pixels_.end(), OpaqueArgb(color));
}

QByteArray TgtRasterImage::ToPng() const {
  QByteArray png;
  if (IsEmpty()) return png;
  docengine::TCairoSurface surface = docengine::ImageSurfaceOf(*this);
  // cairo delivers the file in pieces; closure is the &png passed below.
  auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data),
                                              static_cast<qsizetype>(length));
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_write_to_png_stream(surface.get(), append, &png);
  return png;
}
