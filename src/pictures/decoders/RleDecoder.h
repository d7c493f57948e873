#pragma once

#include <cstdint>
#include <vector>

#include "pictures/decoders/ByteReader.h"

namespace metafile {

// The colour indices of a BI_RLE8 (bitsPerPixel 8) or BI_RLE4 (4) bitmap,
// kept only for the band of rows the data reaches, so that a few bytes
// claiming a huge bitmap cost little memory. Rows count in file order
// (bottom row first); pixels the data skips are -1.
struct TRleBand {
  int FirstRow = 0;
  int Rows = 0;
  std::vector<std::int16_t> Indices;  // Rows x width
};

// The rows the data reaches, without expanding it.
void RleRowRange(TByteView bits, int bitsPerPixel, int width, int height, int& firstRow, int& rows);
// Expands the data into the band [firstRow, firstRow + rows). Every step
// consumes input, so damaged data ends the expansion instead of looping.
TRleBand ExpandRle(TByteView bits, int bitsPerPixel, int width, int height, int firstRow, int rows);

}  // namespace metafile
