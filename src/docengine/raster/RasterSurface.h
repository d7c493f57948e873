#pragma once

#include "docengine/CairoHandles.h"
#include "docengine/RasterImage.h"

// Conversions between the engine's raster image and cairo image surfaces.
namespace docengine {

// A new ARGB32 surface holding the image (premultiplied, as cairo wants it).
TCairoSurface ImageSurfaceOf(const TgtRasterImage& image);

// The pixels of an image surface (ARGB32 or RGB24) as a raster image.
TgtRasterImage RasterImageOf(cairo_surface_t* surface);

}  // namespace docengine
