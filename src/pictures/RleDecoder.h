#pragma once

#include "pictures/ByteReader.h"

#include <cstdint>
#include <vector>

namespace metafile {

// Expands BI_RLE8 (bitsPerPixel 8) or BI_RLE4 (4) bits into colour indices,
// one per pixel, rows in file order (bottom row first); pixels the data
// skips or never reaches are -1. Every step consumes input, so damaged data
// ends the expansion instead of looping.
std::vector<std::int16_t> ExpandRle(TByteView bits, int bitsPerPixel, int width, int height);

}  // namespace metafile
