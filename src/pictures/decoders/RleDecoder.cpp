/*
 * Expands run-length encoded bitmap data into colour indices in two passes over the same walker.
 * walkRle interprets the codes and calls back for each pixel inside the bitmap. RleRowRange uses
 * it to find the rows touched, and ExpandRle uses it again to store the indices of a given row
 * band.
 */
#include "pictures/decoders/RleDecoder.h"

#include <algorithm>

namespace metafile {

namespace {

// Walks the encoded data, calling put(x, y, index) for every pixel inside
// the bitmap.
template <typename TPut>
void walkRle(TByteView bits, bool four, int width, int height, TPut&& put) {
  long x = 0, y = 0;
  const auto emit = [&](int index) {
    // Pixels outside the bitmap are dropped, but x still advances.
    if (x < width && y < height) put(static_cast<int>(x), static_cast<int>(y), index);
    ++x;
  };
  std::size_t pos = 0;
  while (pos + 2 <= bits.Size() && y < height) {
    const int count = bits.U8(pos), value = bits.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      // With 4 bits the two halves of the byte alternate, high half first: count 3 with value 0x5A
      // gives 5, 10, 5.
      for (int i = 0; i < count && x < width; ++i)
        emit(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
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
      // A 4-bit run of 5 pixels takes 3 bytes and is padded to 4; a run of 3 takes 2 and needs no
      // padding.
      const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
      for (int i = 0; i < value; ++i) {
        const std::size_t at = pos + (four ? i / 2 : i);
        if (at >= bits.Size()) break;
        const int b = bits.U8(at);
        emit(four ? ((i % 2 == 0) ? b >> 4 : b & 0x0F) : b);
      }
      pos += (bytes + 1) & ~static_cast<std::size_t>(1);
    }
  }
}

}  // namespace

void RleRowRange(TByteView bits, int bitsPerPixel, int width, int height, int& firstRow,
                 int& rows) {
  // `high` stays -1 when no pixel is reached, which gives an empty band at row 0. Rows skipped
  // between the lowest and highest one still count.
  int low = height, high = -1;
  walkRle(bits, bitsPerPixel == 4, width, height, [&](int, int y, int) {
    low = std::min(low, y);
    high = std::max(high, y);
  });
  firstRow = high < 0 ? 0 : low;
  rows = high < 0 ? 0 : high - low + 1;
}

TRleBand ExpandRle(TByteView bits, int bitsPerPixel, int width, int height, int firstRow,
                   int rows) {
  TRleBand band;
  band.FirstRow = firstRow;
  band.Rows = rows;
  band.Indices.assign(static_cast<std::size_t>(width) * rows, -1);
  walkRle(bits, bitsPerPixel == 4, width, height, [&](int x, int y, int index) {
    if (y >= firstRow && y < firstRow + rows)
      band.Indices[static_cast<std::size_t>(y - firstRow) * width + x] =
          static_cast<std::int16_t>(index);
  });
  return band;
}

}  // namespace metafile
