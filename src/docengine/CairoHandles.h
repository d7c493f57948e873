#pragma once

#include <cairo.h>

#include <memory>

// Owning handles for cairo objects, for the engine and for the layers that
// draw pictures for it.
namespace docengine {

struct TCairoDeleter {
  void operator()(cairo_t* p) const { cairo_destroy(p); }
  void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
  void operator()(cairo_font_options_t* p) const { cairo_font_options_destroy(p); }
};

using TCairo = std::unique_ptr<cairo_t, TCairoDeleter>;
using TCairoSurface = std::unique_ptr<cairo_surface_t, TCairoDeleter>;
using TFontOptions = std::unique_ptr<cairo_font_options_t, TCairoDeleter>;

// A surface with several owners (a pattern kept by an object and by saved
// drawing states at once).
using TSharedSurface = std::shared_ptr<cairo_surface_t>;

// Takes over the caller's reference to surface.
inline TSharedSurface ShareSurface(cairo_surface_t* surface) {
  return TSharedSurface(surface, TCairoDeleter());
}

}  // namespace docengine
