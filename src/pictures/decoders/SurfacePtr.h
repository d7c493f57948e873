#pragma once

#include <cairo.h>

#include <memory>

namespace metafile {

// Shared ownership of a cairo surface (brush patterns and bitmaps are kept by
// objects and by the saved device-context states at once).
using TSurfacePtr = std::shared_ptr<cairo_surface_t>;

inline TSurfacePtr AdoptSurface(cairo_surface_t* surface) {
  return TSurfacePtr(surface, [](cairo_surface_t* s) { cairo_surface_destroy(s); });
}

// A new transparent ARGB32 image, or nullptr when cairo cannot make one.
inline TSurfacePtr NewImageSurface(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return AdoptSurface(s);
}

}  // namespace metafile
