#include "pictures/ImageCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testpictures {

namespace {

constexpr int blockSize = 4;
constexpr int colourTolerance = 40;  // per channel, on block means
// How far a block may have moved: three blocks along a line of text (other
// fonts have other widths), one across.
constexpr int reachX = 3;             // per channel, on block means
constexpr int backgroundLevel = 245;  // all channels above: background

struct TBlocks {
  int Columns = 0, Rows = 0;
  std::vector<std::array<int, 3>> Mean;
  const std::array<int, 3>& At(int c, int r) const { return Mean[r * Columns + c]; }
};

TBlocks blocks(cairo_surface_t* image, int x0, int y0, int width, int height) {
  cairo_surface_flush(image);
  const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const bool alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
  TBlocks b;
  b.Columns = width / blockSize;
  b.Rows = height / blockSize;
  b.Mean.resize(static_cast<std::size_t>(b.Columns) * b.Rows);
  for (int r = 0; r < b.Rows; ++r)
    for (int c = 0; c < b.Columns; ++c) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < blockSize; ++dy)
        for (int dx = 0; dx < blockSize; ++dx) {
          const int x = x0 + c * blockSize + dx, y = y0 + r * blockSize + dy;
          std::uint32_t p = 0xFFFFFFFF;
          if (x >= 0 && y >= 0 && x < iw && y < ih)
            p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
          // Transparent pixels of a page render are white paper.
          const int a = alpha ? static_cast<int>(p >> 24) : 255;
          for (int k = 0; k < 3; ++k) {
            const int v = static_cast<int>((p >> (16 - 8 * k)) & 0xFF);
            sum[k] += v + (255 - a);
          }
        }
      b.Mean[r * b.Columns + c] = {sum[0] / 16, sum[1] / 16, sum[2] / 16};
    }
  return b;
}

bool background(const std::array<int, 3>& m) {
  return m[0] > backgroundLevel && m[1] > backgroundLevel && m[2] > backgroundLevel;
}

bool alike(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::abs(a[0] - b[0]) <= colourTolerance && std::abs(a[1] - b[1]) <= colourTolerance &&
         std::abs(a[2] - b[2]) <= colourTolerance;
}

// The worst share, over the cells of a 3 x 3 grid, of the ink blocks of `a`
// without a like block near them in `b`. Cells with little ink do not count
// alone; a missing label then still weighs in its own part of the picture.
double oneWay(const TBlocks& a, const TBlocks& b) {
  constexpr int grid = 3, minimumInk = 24;
  int ink[grid][grid] = {}, unmatched[grid][grid] = {};
  int allInk = 0, allUnmatched = 0;
  for (int r = 0; r < a.Rows; ++r)
    for (int c = 0; c < a.Columns; ++c) {
      const auto& m = a.At(c, r);
      if (background(m)) continue;
      bool found = false;
      for (int dr = -1; dr <= 1 && !found; ++dr)
        for (int dc = -reachX; dc <= reachX && !found; ++dc) {
          const int rr = r + dr, cc = c + dc;
          if (rr >= 0 && cc >= 0 && rr < b.Rows && cc < b.Columns) found = alike(m, b.At(cc, rr));
        }
      const int gr = r * grid / a.Rows, gc = c * grid / a.Columns;
      ++ink[gr][gc];
      ++allInk;
      unmatched[gr][gc] += !found;
      allUnmatched += !found;
    }
  double worst = allInk == 0 ? 0.0 : double(allUnmatched) / allInk;
  for (int gr = 0; gr < grid; ++gr)
    for (int gc = 0; gc < grid; ++gc)
      if (ink[gr][gc] >= minimumInk)
        worst = std::max(worst, double(unmatched[gr][gc]) / ink[gr][gc]);
  return worst;
}

}  // namespace

double InkMismatch(cairo_surface_t* ours, cairo_surface_t* reference, int x, int y) {
  return BestInkMismatch(ours, reference, x, y, 0);
}

double BestInkMismatch(cairo_surface_t* ours, cairo_surface_t* reference, int x, int y, int slack) {
  const int w = cairo_image_surface_get_width(ours), h = cairo_image_surface_get_height(ours);
  const TBlocks a = blocks(ours, 0, 0, w, h);
  double best = 1.0;
  for (int dy = -slack; dy <= slack; ++dy)
    for (int dx = -slack; dx <= slack; ++dx) {
      const TBlocks b = blocks(reference, x + dx, y + dy, w, h);
      best = std::min(best, std::max(oneWay(a, b), oneWay(b, a)));
    }
  return best;
}

}  // namespace testpictures
