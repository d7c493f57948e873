// EMF records that change the device context: mapping, transforms, modes,
// colours, saved states and clipping. Also the readers the other parts share.

#include "pictures/EmfRecords.h"

#include <bit>
#include <cmath>

namespace metafile::emf {

TPointD PointL(const TByteView& v, std::size_t offset) {
  return {double(v.I32(offset)), double(v.I32(offset + 4))};
}

TRectD RectL(const TByteView& v, std::size_t offset) {
  return {double(v.I32(offset)), double(v.I32(offset + 4)), double(v.I32(offset + 8)),
          double(v.I32(offset + 12))};
}

std::vector<TPointD> Points(const TByteView& v, std::size_t offset, std::size_t count, bool small) {
  const std::size_t step = small ? 4 : 8;
  const std::size_t available = offset <= v.Size() ? (v.Size() - offset) / step : 0;
  // Cut to what the record holds before reserve, so a false count cannot demand a huge allocation:
  // 32 bytes left hold at most 8 small points or 4 large ones.
  count = std::min(count, available);
  std::vector<TPointD> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = offset + i * step;
    points.push_back(small ? TPointD{double(v.I16(at)), double(v.I16(at + 2))} : PointL(v, at));
  }
  return points;
}

// Reads a region header followed by rectangles of 16 bytes each. The smaller of the stated and the
// fitting count wins: 64 bytes with a 32-byte header give at most 2 rectangles, even if the header
// says 5. A header size that is below 32 or beyond the data gives an empty region.
TGdiRegion Region(const TByteView& v, std::size_t offset, std::size_t size) {
  TGdiRegion region;
  const TByteView data =
      v.Sub(offset, std::min<std::size_t>(size, v.Size() > offset ? v.Size() - offset : 0));
  const std::uint32_t headerSize = data.U32(0);
  const std::uint32_t count = data.U32(8);
  if (headerSize < 32 || headerSize > data.Size()) return region;
  const std::size_t available = (data.Size() - headerSize) / 16;
  for (std::size_t i = 0; i < std::min<std::size_t>(count, available); ++i)
    region.Rects.push_back(RectL(data, headerSize + 16 * i));
  return region;
}

namespace {

TAffine xform(const TByteView& v, std::size_t offset) {
  // Six floats, 24 bytes in all, taken in file order.
  return {v.F32(offset),      v.F32(offset + 4),  v.F32(offset + 8),
          v.F32(offset + 12), v.F32(offset + 16), v.F32(offset + 20)};
}

// The miter limit is an integer in the format, but some writers store a float.
double miterLimit(std::uint32_t raw) {
  // A float of ordinary size has a bit pattern far above 1000, which tells the two apart: 10 is
  // taken as it is, while 0x41200000 is read as the float 10.0. An infinity or NaN becomes 10.
  if (raw <= 1000) return raw;
  const float f = std::bit_cast<float>(raw);
  return std::isfinite(f) ? f : 10.0;
}

}  // namespace

// Offsets count from the record's start, where the type and size fill the first 8 bytes, so
// parameters begin at 8. Plain settings are written into the state; mapping, transforms, position,
// clipping and saved states go through the player.
bool PlayStateRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  // Fetched anew for each record and not used after SaveDC or RestoreDC, which may change what is
  // current.
  TDcState& state = player.State();
  switch (r.Type) {
    case 9:
      player.SetWindowExt(PointL(v, 8));
      return true;
    case 10:
      player.SetWindowOrg(PointL(v, 8));
      return true;
    case 11:
      player.SetViewportExt(PointL(v, 8));
      return true;
    case 12:
      player.SetViewportOrg(PointL(v, 8));
      return true;
    case 13:
      state.BrushOrigin = PointL(v, 8);
      return true;
    case 17:
      player.SetMapMode(v.I32(8));
      return true;
    case 18:
      state.BkMode = v.I32(8);
      return true;
    case 19:
      state.PolyFillMode = v.I32(8);
      return true;
    case 20:
      state.Rop2 = v.I32(8);
      return true;
    case 22:
      state.TextAlign = v.U32(8);
      return true;
    case 24:
      // Colours stay in GDI's order, with red in the lowest byte.
      state.TextColor = v.U32(8);
      return true;
    case 25:
      state.BkColor = v.U32(8);
      return true;
    case 26:
      player.OffsetClip(PointL(v, 8));
      return true;
    case 27:
      player.MoveTo(PointL(v, 8));
      return true;
    case 29:
      player.ExcludeClipRect(RectL(v, 8));
      return true;
    case 30:
      player.IntersectClipRect(RectL(v, 8));
      return true;
    case 31:
      // Numerator and denominator for x, then the same pair for y.
      player.ScaleViewportExt(v.I32(8), v.I32(12), v.I32(16), v.I32(20));
      return true;
    case 32:
      player.ScaleWindowExt(v.I32(8), v.I32(12), v.I32(16), v.I32(20));
      return true;
    case 33:
      player.SaveDC();
      return true;
    case 34:
      // Signed, because GDI counts backwards with negative numbers: -1 is the state saved last.
      player.RestoreDC(v.I32(8));
      return true;
    case 35:
      player.SetWorldTransform(xform(v, 8));
      return true;
    case 36:
      // The mode follows the matrix: 8 + 24 = 32.
      player.ModifyWorldTransform(xform(v, 8), v.U32(32));
      return true;
    case 57:
      state.ArcDirection = v.I32(8);
      return true;
    case 58:
      state.MiterLimit = miterLimit(v.U32(8));
      return true;
    case 67:
      player.SelectClipPath(v.I32(8));
      return true;
    case 75: {  // EXTSELECTCLIPRGN: the region is in device units
      const std::uint32_t size = v.U32(8);
      const int mode = v.I32(12);
      // Without room for a 32-byte region header no region is passed at all. In GDI that differs
      // from an empty region: copying a null region removes the clip, copying an empty one hides
      // everything.
      if (size == 0 || !v.Has(16, 32)) {
        player.SelectClipRegion(nullptr, mode, true);
      } else {
        const TGdiRegion region = Region(v, 16, size);
        player.SelectClipRegion(&region, mode, true);
      }
      return true;
    }
    // Records with no visible effect here: mapper flags, stretch mode,
    // colour adjustment, meta region, colour management, layout,
    // justification, comments (EMF+ included: its GDI fallback is drawn).
    case 16:
    // Reported as handled, so the caller can tell them from types this function does not know.
    case 21:
    case 23:
    case 28:
    case 70:
    case 98:
    case 100:
    case 101:
    case 111:
    case 112:
    case 113:
    case 115:
    case 119:
    case 120:
    case 121:
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::emf
