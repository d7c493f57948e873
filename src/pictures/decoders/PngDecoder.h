#pragma once

#include <QString>

#include "pictures/decoders/ByteReader.h"
#include "pictures/decoders/ImageSurface.h"
#include "pictures/decoders/PixelBudget.h"

namespace metafile {

// The size a PNG declares in its IHDR chunk; false when the data does not
// begin with a PNG signature and an IHDR chunk.
bool ReadPngSize(TByteView data, std::uint32_t& width, std::uint32_t& height);

// Decodes PNG data into a cairo image after checking the declared size, so
// that a PNG claiming billions of pixels is refused before anything is
// allocated. On failure answers nullptr and a short English reason.
docengine::TSharedSurface DecodePng(TByteView data, TPixelBudget& budget, QString& reason);

// The same without a reason, for PNG bitmaps inside metafiles.
docengine::TSharedSurface DecodePngBytes(TByteView data, TPixelBudget& budget);

}  // namespace metafile
