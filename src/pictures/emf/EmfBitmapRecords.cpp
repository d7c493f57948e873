// EMF bitmap records: block transfers, DIB stretching, alpha and
// transparent blends.

#include "pictures/emf/EmfRecords.h"

namespace metafile::emf {

namespace {

// The DIB a record carries at the offsets stored at `fields` (offBmi,
// cbBmi, offBits, cbBits); false when it has none or it cannot be decoded.
bool recordDib(const TByteView& v, std::size_t fields, std::uint32_t usage, TGdiPlayer& player,
               TDib& dib, bool keepAlpha = false) {
  const std::uint32_t offBmi = v.U32(fields), cbBmi = v.U32(fields + 4);
  const std::uint32_t offBits = v.U32(fields + 8), cbBits = v.U32(fields + 12);
  if (cbBmi == 0) return false;
  // Bits beyond the record are cut off: a truncated bitmap shows its rows.
  const TByteView bits = v.Sub(offBits, std::min<std::size_t>(cbBits, v.From(offBits).Size()));
  return DecodeDib(v.Sub(offBmi, cbBmi), bits, usage, player.State().Palette.get(), player.Budget(),
                   dib, keepAlpha);
}

TRectD box(double x, double y, double w, double h) {
  return {x, y, x + w, y + h};
}

// BITBLT (sizes of the destination), STRETCHBLT (with source sizes) and
// MASKBLT (the mask is left out: the source is copied).
void blockTransfer(const TByteView& v, TGdiPlayer& player, bool stretch) {
  const TRectD dest = box(v.I32(24), v.I32(28), v.I32(32), v.I32(36));
  const std::uint32_t rop = v.U32(40);
  const double sw = stretch ? v.I32(100) : v.I32(32), sh = stretch ? v.I32(104) : v.I32(36);
  const TRectD source = box(v.I32(44), v.I32(48), sw, sh);
  TDib dib;
  const bool hasDib = recordDib(v, 84, v.U32(80), player, dib);
  player.StretchBlt(dest, hasDib ? &dib : nullptr, source, rop);
}

}  // namespace

bool PlayBitmapRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_BITBLT:
      blockTransfer(v, player, false);
      return true;
    case EMR_STRETCHBLT:
      blockTransfer(v, player, true);
      return true;
    case EMR_MASKBLT: {
      const TRectD dest = box(v.I32(24), v.I32(28), v.I32(32), v.I32(36));
      TDib dib;
      if (recordDib(v, 84, v.U32(80), player, dib))
        player.StretchBlt(dest, &dib, box(v.I32(44), v.I32(48), v.I32(32), v.I32(36)), SRCCOPY);
      return true;
    }
    case EMR_PLGBLT: {  // drawn into the parallelogram's bounding box
      const TPointD p0 = PointL(v, 24), p1 = PointL(v, 32), p2 = PointL(v, 40);
      const TRectD dest{p0.X, p0.Y, p1.X, p2.Y};
      TDib dib;
      if (recordDib(v, 96, v.U32(92), player, dib))
        player.StretchBlt(dest, &dib, box(v.I32(48), v.I32(52), v.I32(56), v.I32(60)), SRCCOPY);
      return true;
    }
    case EMR_SETDIBITSTODEVICE: {  // one pixel per logical unit
      TDib dib;
      if (recordDib(v, 48, v.U32(64), player, dib)) {
        const double w = v.I32(40), h = v.I32(44);
        player.StretchBlt(box(v.I32(24), v.I32(28), w, h), &dib, box(v.I32(32), v.I32(36), w, h),
                          SRCCOPY);
      }
      return true;
    }
    case EMR_STRETCHDIBITS: {
      const TRectD dest = box(v.I32(24), v.I32(28), v.I32(72), v.I32(76));
      const TRectD source = box(v.I32(32), v.I32(36), v.I32(40), v.I32(44));
      TDib dib;
      const bool hasDib = recordDib(v, 48, v.U32(64), player, dib);
      player.StretchBlt(dest, hasDib ? &dib : nullptr, source, v.U32(68));
      return true;
    }
    case EMR_ALPHABLEND: {
      const std::uint32_t blend = v.U32(40);
      const double constantAlpha = ((blend >> 16) & 0xFF) / 255.0;
      const bool sourceAlpha = (blend >> 24) & 0x01;
      TDib dib;
      if (recordDib(v, 84, v.U32(80), player, dib, sourceAlpha))
        player.AlphaBlend(box(v.I32(24), v.I32(28), v.I32(32), v.I32(36)), dib,
                          box(v.I32(44), v.I32(48), v.I32(100), v.I32(104)), constantAlpha);
      return true;
    }
    case EMR_TRANSPARENTBLT: {  // the raster operation field holds the key colour
      TDib dib;
      if (recordDib(v, 84, v.U32(80), player, dib))
        player.TransparentBlt(box(v.I32(24), v.I32(28), v.I32(32), v.I32(36)), dib,
                              box(v.I32(44), v.I32(48), v.I32(100), v.I32(104)),
                              player.ResolveColor(v.U32(40)));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace metafile::emf
