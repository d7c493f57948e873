/*
 * Copies pixels one by one between the engine's raster image, whose colours are independent of
 * alpha, and cairo's image surfaces, whose ARGB32 colours are multiplied by it. Both directions
 * flush the surface before touching its memory and step through it by cairo's stride. The 8-bit
 * rounding makes a round trip of translucent pixels inexact.
 */
#include "docengine/raster/RasterSurface.h"

#include <algorithm>

namespace docengine {

namespace {

std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
  auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
         channel(argb & 0xFF);
}

std::uint32_t unpremultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  // Avoids dividing by zero; the colour of a fully transparent pixel is not kept.
  if (a == 0) return 0;
  auto channel = [a](std::uint32_t c) {
    // The way back from 100 at alpha 128 is 25564 / 128 = 199, not 200. A channel above its alpha
    // would exceed 255 and spill into the next channel without the limit.
    return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
  };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
         channel(argb & 0xFF);
}

}  // namespace

TCairoSurface ImageSurfaceOf(const TgtRasterImage& image) {
  TCairoSurface surface{
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height())};
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  if (data == nullptr) return surface;
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.Width(); ++x)
      row[x] = premultiply(image.Pixel(x, y));
  }
  // Tells cairo that its pixels were changed directly, not by drawing.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

TgtRasterImage RasterImageOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // The top byte of an RGB24 pixel is undefined, so it is replaced by full alpha below.
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  TgtRasterImage image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  if (data == nullptr) return image;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y, opaque ? (row[x] | 0xFF000000u) : unpremultiply(row[x]));
  }
  return image;
}

}  // namespace docengine
