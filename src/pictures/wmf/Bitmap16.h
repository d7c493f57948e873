#pragma once

#include "pictures/decoders/DibDecoder.h"

namespace metafile {

// Decodes the device-dependent Bitmap16 object of old WMF records (pattern
// brushes, BITBLT, STRETCHBLT): rows top-down, 16-bit aligned. Monochrome
// bitmaps are black (0) and white (1); 4- and 8-bit ones, which have no
// colour table, become grey levels.
bool DecodeBitmap16(TByteView data, TPixelBudget& budget, TDib& dib);

}  // namespace metafile
