/*
 * Encodes pixels given in memory as a PNG file, by copying them into a cairo surface and
 * collecting the encoder's output in a byte array.
 */
#include "common/PngFiles.h"

#include <cairo.h>
#include <stdexcept>

namespace testsupport {

// pixels must hold at least width * height values, as they are read without a check.
QByteArray PngOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  // Tells cairo that the pixels were changed behind its back; it is needed after direct writes.
  cairo_surface_mark_dirty(surface);
  QByteArray png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* bytes, unsigned int length) {
        static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(bytes),
                                                  static_cast<qsizetype>(length));
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  // Released before the status is looked at, so the throw does not leak it.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode a PNG");
  return png;
}

}  // namespace testsupport
