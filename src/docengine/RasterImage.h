#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "docengine/Graphics.h"

// A plain raster image: Width x Height pixels, row by row, each pixel
// 0xAARRGGBB with straight (not premultiplied) alpha. The engine's own image
// type, so that callers need no imaging library.
class TgtRasterImage {
 public:
  TgtRasterImage() = default;
  // Opaque white.
  TgtRasterImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

  std::uint32_t Pixel(int x, int y) const { return pixels_[index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t argb) { pixels_[index(x, y)] = argb; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  std::vector<std::uint32_t>& Pixels() { return pixels_; }

  // Every pixel opaque in the given colour.
  void Fill(TgtColor color);

  // The image as a PNG file.
  QByteArray ToPng() const;

  bool operator==(const TgtRasterImage&) const = default;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// 0xAARRGGBB of an opaque colour.
constexpr std::uint32_t OpaqueArgb(TgtColor color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(docengine::RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(docengine::GreenOf(color)) << 8) | docengine::BlueOf(color);
}
