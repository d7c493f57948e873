#pragma once

#include <cairo.h>
#include <memory>

#include "docengine/Graphics.h"
#include "docengine/RasterImage.h"

// A picture the engine places on a page. The pictures layer implements it for
// PNG and metafiles: vector sources draw themselves as vectors.
class IgtPicture {
 public:
  virtual ~IgtPicture() = default;
  // The size the picture has by itself, in pixels.
  virtual double NaturalWidth() const = 0;
  virtual double NaturalHeight() const = 0;
  // Draws the picture stretched to target (user units of cr are pixels).
  // The state of cr is restored afterwards.
  virtual void Draw(cairo_t* cr, const TgtRect& target) const = 0;
  // A bitmap's own pixels, for a writer that embeds them as they are rather
  // than drawing them; nullptr for pictures that are drawn (metafiles). The
  // image lives as long as the picture.
  virtual const TgtRasterImage* OwnPixels() const { return nullptr; }
  // Whether Draw smooths those pixels where the picture is shown at another
  // size than theirs (a photograph, a plot), rather than showing them as
  // sharp squares (an engine's swatch).
  virtual bool SmoothsOwnPixels() const { return false; }
};

// A raster image as a picture.
class TgtRasterPicture final : public IgtPicture {
 public:
  explicit TgtRasterPicture(TgtRasterImage image) : image_(std::move(image)) {}
  double NaturalWidth() const override { return image_.Width(); }
  double NaturalHeight() const override { return image_.Height(); }
  void Draw(cairo_t* cr, const TgtRect& target) const override;
  const TgtRasterImage* OwnPixels() const override { return &image_; }
  const TgtRasterImage& Image() const { return image_; }

 private:
  TgtRasterImage image_;
};

// Draws image into target on cr, stretched, keeping its pixels (the viewer
// scales, we do not resample).
void DrawRasterImage(cairo_t* cr, const TgtRasterImage& image, const TgtRect& target);

// The pixels of a cairo image surface (ARGB32 or RGB24), alpha made straight.
TgtRasterImage RasterImageOfSurface(cairo_surface_t* surface);

// The picture drawn on a white background at width x height pixels: the
// fallback for formats that cannot take the picture's own drawing.
TgtRasterImage RasterizePicture(const IgtPicture& picture, int width, int height);

// The picture's pixels for formats that embed a raster image: a raster
// picture's own, anything else drawn at its natural size (at most 4096
// pixels each way).
TgtRasterImage PictureAsRaster(const IgtPicture& picture);
