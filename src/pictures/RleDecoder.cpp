/*
 * Turns run-length coded bitmap data into a grid of colour indices by walking byte pairs: a
 * non-zero first byte repeats a colour, a zero one starts an escape that ends a line or the
 * bitmap, moves the position or copies literal pixels.
 */
#include "pictures/RleDecoder.h"

namespace metafile {

std::vector<std::int16_t> ExpandRle(TByteView bits, int bitsPerPixel, int width, int height) {
  std::vector<std::int16_t> pixels(static_cast<std::size_t>(width) * height, -1);
  const bool four = bitsPerPixel == 4;
  long x = 0, y = 0;
  const auto put = [&](int index) {
    if (x < width && y < height)
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::int16_t>(index);
    ++x;
  };
  std::size_t pos = 0;
  while (pos + 2 <= bits.Size() && y < height) {
    const int count = bits.U8(pos), value = bits.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      // With 4 bits the two halves of the byte alternate, high one first: the pair 05 12 gives 1 2
      // 1 2 1.
      for (int i = 0; i < count && x < width; ++i)
        put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (pos + 2 > bits.Size()) break;
      x += bits.U8(pos);
      y += bits.U8(pos + 1);
      pos += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
      for (int i = 0; i < value; ++i) {
        const std::size_t at = pos + (four ? i / 2 : i);
        if (at >= bits.Size()) break;
        const int b = bits.U8(at);
        put(four ? ((i % 2 == 0) ? b >> 4 : b & 0x0F) : b);
      }
      // Five 4-bit pixels fill 3 bytes, so the position moves on by 4.
      pos += (bytes + 1) & ~static_cast<std::size_t>(1);
    }
  }
  return pixels;
}

}  // namespace metafile
