#pragma once

#include <QByteArray>
#include <cstdint>

#include "pictures/Picture.h"

// Looking at rasterised pictures in the tests.
namespace testpictures {

struct TRgb {
  int R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};

// Loads metafile bytes and rasterises them at their natural size.
docengine::TCairoSurface RasteriseData(const QByteArray& data, const QString& name = "test.emf");
TRgb PixelAt(cairo_surface_t* image, int x, int y);
// Whether the pixel is close to the colour (antialiasing aside).
bool Near(TRgb a, TRgb b, int tolerance = 40);

// The bounding box of the pixels that are not (nearly) white; empty
// (Right < Left) when there are none.
struct TInkBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
  double CentreX() const { return (Left + Right) / 2.0; }
};
TInkBox InkBox(cairo_surface_t* image, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);

// The same colours as 0x00BBGGRR.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;
constexpr TRgb White{255, 255, 255}, RedRgb{255, 0, 0}, GreenRgb{0, 255, 0}, BlueRgb{0, 0, 255},
    YellowRgb{255, 255, 0}, BlackRgb{0, 0, 0};

}  // namespace testpictures
