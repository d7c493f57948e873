// EMF records that change the device context: mapping, transforms, modes,
// colours, saved states and clipping. Also the readers the other parts share.

#include <bit>
#include <cmath>

#include "pictures/emf/EmfRecords.h"

namespace metafile::emf {

TPointD PointL(const TByteView& v, std::size_t offset) {
  return {double(v.I32(offset)), double(v.I32(offset + 4))};
}

// The four 32-bit integers are taken in the order the record stores them, and nothing here swaps a
// reversed pair of edges.
TRectD RectL(const TByteView& v, std::size_t offset) {
  return {double(v.I32(offset)), double(v.I32(offset + 4)), double(v.I32(offset + 8)),
          double(v.I32(offset + 12))};
}

// The count comes from the record and may name more points than it holds, so it is cut down before
// anything is reserved. With a 40-byte view and offset 28, 12 bytes remain: three small points or
// one large one.
std::vector<TPointD> Points(const TByteView& v, std::size_t offset, std::size_t count, bool small) {
  const std::size_t step = small ? 4 : 8;
  // Sizes are unsigned, so an offset past the end must be caught before the subtraction, which
  // would otherwise wrap to a huge number.
  const std::size_t available = offset <= v.Size() ? (v.Size() - offset) / step : 0;
  count = std::min(count, available);
  std::vector<TPointD> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = offset + i * step;
    points.push_back(small ? TPointD{double(v.I16(at)), double(v.I16(at + 2))} : PointL(v, at));
  }
  return points;
}

// A header size that cannot be right gives a region without rectangles, not an error. With 64
// bytes of data, a 32-byte header and a stated count of 5, only (64 - 32) / 16 = 2 rectangles are
// read.
TGdiRegion Region(const TByteView& v, std::size_t offset, std::size_t size) {
  TGdiRegion region;
  const TByteView data =
      v.Sub(offset, std::min<std::size_t>(size, v.Size() > offset ? v.Size() - offset : 0));
  const std::uint32_t headerSize = data.U32(0);
  const std::uint32_t count = data.U32(8);
  // The upper bound also keeps the unsigned subtraction on the next line from wrapping.
  if (headerSize < 32 || headerSize > data.Size()) return region;
  const std::size_t available = (data.Size() - headerSize) / 16;
  for (std::size_t i = 0; i < std::min<std::size_t>(count, available); ++i)
    region.Rects.push_back(RectL(data, headerSize + 16 * i));
  return region;
}

namespace {

// Reads six consecutive 32-bit floats, 24 bytes in all. That is why the mode of
// EMR_MODIFYWORLDTRANSFORM, whose matrix starts at 8, is found at 32.
TAffine xform(const TByteView& v, std::size_t offset) {
  return {v.F32(offset),      v.F32(offset + 4),  v.F32(offset + 8),
          v.F32(offset + 12), v.F32(offset + 16), v.F32(offset + 20)};
}

// The miter limit is an integer in the format, but some writers store a float.
double miterLimit(std::uint32_t raw) {
  // The two forms hardly overlap: the integer 10 is kept as it is, while the float 10.0 has the
  // bits 0x41200000, far above 1000, and is reinterpreted. Infinity and NaN become 10.
  if (raw <= 1000) return raw;
  const float f = std::bit_cast<float>(raw);
  return std::isfinite(f) ? f : 10.0;
}

// How logical coordinates reach the device: window and viewport, mapping
// mode, world transform.
bool playMappingRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_SETWINDOWEXTEX:
      player.SetWindowExt(PointL(v, 8));
      return true;
    case EMR_SETWINDOWORGEX:
      player.SetWindowOrg(PointL(v, 8));
      return true;
    case EMR_SETVIEWPORTEXTEX:
      player.SetViewportExt(PointL(v, 8));
      return true;
    case EMR_SETVIEWPORTORGEX:
      player.SetViewportOrg(PointL(v, 8));
      return true;
    case EMR_SETMAPMODE:
      player.SetMapMode(v.I32(8));
      return true;
    case EMR_SCALEVIEWPORTEXTEX:
      // Two fractions in record order: horizontal numerator and denominator, then the vertical
      // pair.
      player.ScaleViewportExt(v.I32(8), v.I32(12), v.I32(16), v.I32(20));
      return true;
    case EMR_SCALEWINDOWEXTEX:
      player.ScaleWindowExt(v.I32(8), v.I32(12), v.I32(16), v.I32(20));
      return true;
    case EMR_SETWORLDTRANSFORM:
      player.SetWorldTransform(xform(v, 8));
      return true;
    case EMR_MODIFYWORLDTRANSFORM:
      player.ModifyWorldTransform(xform(v, 8), v.U32(32));
      return true;
    default:
      return false;
  }
}

// Attributes that later drawing reads from the device context as they are:
// modes, colours, alignment, brush origin, arc direction, miter limit.
bool playAttributeRecord(const TRecord& r, TDcState& state) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_SETBRUSHORGEX:
      state.BrushOrigin = PointL(v, 8);
      return true;
    case EMR_SETBKMODE:
      state.BkMode = v.I32(8);
      return true;
    case EMR_SETPOLYFILLMODE:
      state.PolyFillMode = v.I32(8);
      return true;
    case EMR_SETROP2:
      state.Rop2 = v.I32(8);
      return true;
    case EMR_SETTEXTALIGN:
      state.TextAlign = v.U32(8);
      return true;
    case EMR_SETTEXTCOLOR:
      state.TextColor = v.U32(8);
      return true;
    case EMR_SETBKCOLOR:
      state.BkColor = v.U32(8);
      return true;
    case EMR_SETARCDIRECTION:
      state.ArcDirection = v.I32(8);
      return true;
    case EMR_SETMITERLIMIT:
      state.MiterLimit = miterLimit(v.U32(8));
      return true;
    default:
      return false;
  }
}

bool playClipRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_OFFSETCLIPRGN:
      player.OffsetClip(PointL(v, 8));
      return true;
    case EMR_EXCLUDECLIPRECT:
      player.ExcludeClipRect(RectL(v, 8));
      return true;
    case EMR_INTERSECTCLIPRECT:
      player.IntersectClipRect(RectL(v, 8));
      return true;
    case EMR_SELECTCLIPPATH:
      player.SelectClipPath(v.I32(8));
      return true;
    case EMR_EXTSELECTCLIPRGN: {  // the region is in device units
      const std::uint32_t size = v.U32(8);
      const int mode = v.I32(12);
      // The region data starts at 16 and needs at least its 32-byte header. A record without that
      // much passes a null region, which is distinct from a region that has no rectangles.
      if (size == 0 || !v.Has(16, 32)) {
        player.SelectClipRegion(nullptr, mode, true);
      } else {
        const TGdiRegion region = Region(v, 16, size);
        // The pointer refers to a local object and is valid only during this call.
        player.SelectClipRegion(&region, mode, true);
      }
      return true;
    }
    default:
      return false;
  }
}

// Records with no visible effect here: mapper flags, stretch mode, colour
// adjustment, meta region, colour management, layout, justification,
// comments (EMF+ included: its GDI fallback is drawn).
bool withoutVisibleEffect(std::uint32_t type) {
  // Answering true marks these types as known, so PlayStateRecord does not report them as foreign
  // to this part.
  switch (type) {
    case EMR_SETMAPPERFLAGS:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETCOLORADJUSTMENT:
    case EMR_SETMETARGN:
    case EMR_COMMENT:
    case EMR_SETICMMODE:
    case EMR_SETCOLORSPACE:
    case EMR_DELETECOLORSPACE:
    case EMR_COLORCORRECTPALETTE:
    case EMR_SETICMPROFILEA:
    case EMR_SETICMPROFILEW:
    case EMR_SETLAYOUT:
    case EMR_SETLINKEDUFIS:
    case EMR_SETTEXTJUSTIFICATION:
    case EMR_COLORMATCHTOTARGETW:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Each helper answers false without touching the player or its state when the type is not its own,
// so the groups can be tried in turn and the first match ends the search.
bool PlayStateRecord(const TRecord& r, TGdiPlayer& player) {
  if (playMappingRecord(r, player) || playAttributeRecord(r, player.State()) ||
      playClipRecord(r, player))
    return true;
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_MOVETOEX:
      player.MoveTo(PointL(v, 8));
      return true;
    case EMR_SAVEDC:
      player.SaveDC();
      return true;
    case EMR_RESTOREDC:
      // The level is read as signed because GDI counts negative values back from the latest save:
      // -1 is the most recent one.
      player.RestoreDC(v.I32(8));
      return true;
    default:
      return withoutVisibleEffect(r.Type);
  }
}

}  // namespace metafile::emf
