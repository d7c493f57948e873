// WMF bitmap records: DIB and device-dependent block transfers, pattern
// blits.

#include "pictures/wmf/Bitmap16.h"
#include "pictures/wmf/WmfRecords.h"

namespace metafile::wmf {

namespace {

TRectD box(double x, double y, double w, double h) {
  return {x, y, x + w, y + h};
}

bool packedDib(const TRecord& r, std::size_t at, std::uint32_t usage, TGdiPlayer& player,
               TDib& dib) {
  return DecodePackedDib(r.Data.From(at), usage, player.State().Palette.get(), player.Budget(),
                         dib);
}

// META_DIBBITBLT and META_DIBSTRETCHBLT, with or without a bitmap,
// and their Bitmap16 forms META_BITBLT and META_STRETCHBLT.
void blockTransfer(const TRecord& r, TGdiPlayer& player, bool stretch, bool dibForm) {
  const std::uint32_t rop = r.U32(0);
  // Words after the raster operation: [source height, source width,] ySrc,
  // xSrc, [reserved when there is no bitmap,] height, width, yDest, xDest.
  std::size_t k = 2;
  double sh = 0, sw = 0;
  if (stretch) {
    sh = r.P(k++);
    sw = r.P(k++);
  }
  const double ySrc = r.P(k++), xSrc = r.P(k++);
  const bool hasBitmap = r.HasBitmap();
  if (!hasBitmap) ++k;
  const double dh = r.P(k++), dw = r.P(k++), yDest = r.P(k++), xDest = r.P(k++);
  if (!stretch) sw = dw, sh = dh;
  TDib dib;
  bool decoded = false;
  if (hasBitmap) {
    const std::size_t at = 6 + 2 * k;
    decoded = dibForm ? packedDib(r, at, DIB_RGB_COLORS, player, dib)
                      : DecodeBitmap16(r.Data.From(at), player.Budget(), dib);
  }
  player.StretchBlt(box(xDest, yDest, dw, dh), decoded ? &dib : nullptr, box(xSrc, ySrc, sw, sh),
                    rop);
}

}  // namespace

bool PlayBitmapRecord(const TRecord& r, TGdiPlayer& player) {
  switch (r.Function) {
    case META_DIBBITBLT:
      blockTransfer(r, player, false, true);
      return true;
    case META_DIBSTRETCHBLT:
      blockTransfer(r, player, true, true);
      return true;
    case META_BITBLT:
      blockTransfer(r, player, false, false);
      return true;
    case META_STRETCHBLT:
      blockTransfer(r, player, true, false);
      return true;
    case META_STRETCHDIB: {
      TDib dib;
      const bool decoded = packedDib(r, 28, r.U(2), player, dib);
      player.StretchBlt(box(r.P(10), r.P(9), r.P(8), r.P(7)), decoded ? &dib : nullptr,
                        box(r.P(6), r.P(5), r.P(4), r.P(3)), r.U32(0));
      return true;
    }
    case META_SETDIBTODEV: {  // one pixel per logical unit
      TDib dib;
      if (packedDib(r, 24, r.U(0), player, dib))
        player.StretchBlt(box(r.P(8), r.P(7), r.P(6), r.P(5)), &dib,
                          box(r.P(4), r.P(3), r.P(6), r.P(5)), SRCCOPY);
      return true;
    }
    case META_PATBLT:
      player.StretchBlt(box(r.P(5), r.P(4), r.P(3), r.P(2)), nullptr, {}, r.U32(0));
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::wmf
