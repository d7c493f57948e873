#pragma once

#include <cstdint>

namespace metafile {

// No single bitmap, in a metafile or as a PNG, may hold more pixels than
// this: a damaged size field must not allocate gigabytes.
constexpr std::uint64_t MaxBitmapPixels = 100'000'000;
constexpr int MaxBitmapSide = 32767;  // cairo's limit for image surfaces

// The pixels one playback may still decode, across all its bitmaps: a small
// file of compressed bitmap records cannot expand without bound.
class TPixelBudget {
 public:
  explicit TPixelBudget(std::uint64_t pixels = 4 * MaxBitmapPixels) : remaining_(pixels) {}
  bool Take(std::uint64_t pixels) {
    if (pixels > remaining_) return false;
    remaining_ -= pixels;
    return true;
  }

 private:
  std::uint64_t remaining_;
};

// Whether width x height is a bitmap size this program decodes.
inline bool AcceptableBitmapSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= MaxBitmapPixels;
}

}  // namespace metafile
