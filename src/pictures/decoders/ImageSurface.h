#pragma once

#include "docengine/CairoHandles.h"

namespace metafile {

// A new transparent ARGB32 image, or nullptr when cairo cannot make one.
inline docengine::TSharedSurface NewImageSurface(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return docengine::ShareSurface(s);
}

}  // namespace metafile
