/*
 * Turns pictures into pixels and pixels into drawings through cairo. Bitmaps are scaled onto their
 * target; a picture that is not a TgtRasterPicture is painted on a white surface, which is then
 * read back.
 */
#include "docengine/EnginePicture.h"

#include <algorithm>

#include "docengine/raster/RasterSurface.h"

void TgtRasterPicture::Draw(cairo_t* cr, const TgtRect& target) const {
  DrawRasterImage(cr, image_, target);
}

void DrawRasterImage(cairo_t* cr, const TgtRasterImage& image, const TgtRect& target) {
  // An empty image would make the scale below divide by zero, and a zero scale would put cr into
  // an error state.
  if (image.IsEmpty() || target.Width() <= 0 || target.Height() <= 0) return;
  docengine::TCairoSurface surface = docengine::ImageSurfaceOf(image);
  cairo_save(cr);
  cairo_translate(cr, target.Left, target.Top);
  cairo_scale(cr, target.Width() / image.Width(), target.Height() / image.Height());
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  // Must follow cairo_set_source_surface, which installs a new pattern with the default filter.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, image.Width(), image.Height());
  cairo_fill(cr);
  cairo_restore(cr);
}

TgtRasterImage PictureAsRaster(const IgtPicture& picture) {
  if (const auto* raster = dynamic_cast<const TgtRasterPicture*>(&picture)) return raster->Image();
  constexpr double kLargest = 4096;
  // The lower bound keeps at least one pixel; fractions are cut off, 100.7 giving 100.
  const double w = std::clamp(picture.NaturalWidth(), 1.0, kLargest);
  const double h = std::clamp(picture.NaturalHeight(), 1.0, kLargest);
  return RasterizePicture(picture, static_cast<int>(w), static_cast<int>(h));
}

TgtRasterImage RasterImageOfSurface(cairo_surface_t* surface) {
  return docengine::RasterImageOf(surface);
}

TgtRasterImage RasterizePicture(const IgtPicture& picture, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  docengine::TCairoSurface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)};
  {
    // The block ends cr's life before the surface is read.
    docengine::TCairo cr{cairo_create(surface.get())};
    // A new ARGB32 surface is transparent, so white goes down first.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    picture.Draw(cr.get(), TgtRect{0, 0, static_cast<double>(width), static_cast<double>(height)});
  }
  return docengine::RasterImageOf(surface.get());
}
