/*
 * Turns PNG bytes held in memory into a cairo image. DecodePng reads the declared size through
 * ReadPngSize, checks it against the size limits, charges it to the caller's pixel budget, and
 * only then lets cairo decode. Cairo pulls the bytes through readPng, whose TPngSource keeps the
 * read position between calls. DecodePngBytes takes the same path and drops the reason text.
 */
#include "pictures/decoders/PngDecoder.h"

#include <cstring>

namespace metafile {

namespace {

struct TPngSource {
  TByteView Data;
  std::size_t Position = 0;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  auto* source = static_cast<TPngSource*>(closure);
  // Cairo expects exactly `length` bytes per call, so a short remainder is reported as an error,
  // not handed over in part.
  if (!source->Data.Has(source->Position, length)) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, source->Data.Data() + source->Position, length);
  source->Position += length;
  return CAIRO_STATUS_SUCCESS;
}

std::uint32_t bigEndian32(const TByteView& v, std::size_t offset) {
  return (static_cast<std::uint32_t>(v.U8(offset)) << 24) | (v.U8(offset + 1) << 16) |
         (v.U8(offset + 2) << 8) | v.U8(offset + 3);
}

}  // namespace

bool ReadPngSize(TByteView data, std::uint32_t& width, std::uint32_t& height) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The 24 bytes are the signature (8), the chunk length (4), the chunk type "IHDR" (4), the width
  // (4) and the height (4).
  if (!data.Has(0, 24) || std::memcmp(data.Data(), signature, 8) != 0 ||
      std::memcmp(data.Data() + 12, "IHDR", 4) != 0)
    return false;
  width = bigEndian32(data, 16);
  height = bigEndian32(data, 20);
  return true;
}

docengine::TSharedSurface DecodePng(TByteView data, TPixelBudget& budget, QString& reason) {
  std::uint32_t width = 0, height = 0;
  if (!ReadPngSize(data, width, height)) {
    reason = QStringLiteral("the PNG header is missing or incomplete");
    return nullptr;
  }
  if (!AcceptableBitmapSize(width, height)) {
    reason = QStringLiteral(
                 "the image claims %1 x %2 pixels, more than the %3 megapixels "
                 "(at most %4 pixels a side) this program decodes")
                 .arg(width)
                 .arg(height)
                 .arg(MaxBitmapPixels / 1000000)
                 .arg(MaxBitmapSide);
    return nullptr;
  }
  // The charge is not given back if decoding fails below, so damaged images use up budget too.
  if (!budget.Take(static_cast<std::uint64_t>(width) * height)) {
    reason = QStringLiteral("too many pixels to decode");
    return nullptr;
  }
  TPngSource source{data, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &source);
  // Cairo reports failure through an error surface instead of a null pointer, so the status is
  // checked and that surface is still released.
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    reason = status == CAIRO_STATUS_NO_MEMORY
                 ? QStringLiteral("not enough memory to decode it")
                 : QStringLiteral("the PNG data is damaged or incomplete");
    return nullptr;
  }
  return docengine::ShareSurface(surface);
}

docengine::TSharedSurface DecodePngBytes(TByteView data, TPixelBudget& budget) {
  QString ignored;
  return DecodePng(data, budget, ignored);
}

}  // namespace metafile
