// WMF records that change the device context: mapping, modes, colours,
// saved states and clipping. Also the point reader the other parts share.

#include "pictures/wmf/WmfRecords.h"

namespace metafile::wmf {

std::vector<TPointD> Points16(const TByteView& v, std::size_t offset, std::size_t count) {
  const std::size_t available = offset <= v.Size() ? (v.Size() - offset) / 4 : 0;
  count = std::min(count, available);
  std::vector<TPointD> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    points.push_back({double(v.I16(offset + 4 * i)), double(v.I16(offset + 4 * i + 2))});
  return points;
}

bool PlayStateRecord(const TRecord& r, TGdiPlayer& player) {
  TDcState& state = player.State();
  switch (r.Function) {
    case META_SETBKMODE:
      state.BkMode = r.P(0);
      return true;
    case META_SETMAPMODE:
      player.SetMapMode(r.P(0));
      return true;
    case META_SETROP2:
      state.Rop2 = r.P(0);
      return true;
    case META_SETPOLYFILLMODE:
      state.PolyFillMode = r.P(0);
      return true;
    case META_SETTEXTCHAREXTRA:
      state.TextCharExtra = r.P(0);
      return true;
    case META_SETTEXTALIGN:
      state.TextAlign = r.U(0);
      return true;
    case META_SETBKCOLOR:
      state.BkColor = r.U32(0);
      return true;
    case META_SETTEXTCOLOR:
      state.TextColor = r.U32(0);
      return true;
    case META_SETWINDOWORG:
      player.SetWindowOrg(PointAt(r, 0));
      return true;
    case META_SETWINDOWEXT:
      player.SetWindowExt(PointAt(r, 0));
      return true;
    case META_OFFSETWINDOWORG:
      player.OffsetWindowOrg(PointAt(r, 0));
      return true;
    case META_SCALEWINDOWEXT:
      player.ScaleWindowExt(r.P(3), r.P(2), r.P(1), r.P(0));
      return true;
    case META_SAVEDC:
      player.SaveDC();
      return true;
    case META_RESTOREDC:
      player.RestoreDC(r.P(0));
      return true;
    case META_MOVETO:
      player.MoveTo(PointAt(r, 0));
      return true;
    case META_EXCLUDECLIPRECT:
      player.ExcludeClipRect(BoxAt(r, 0));
      return true;
    case META_INTERSECTCLIPRECT:
      player.IntersectClipRect(BoxAt(r, 0));
      return true;
    case META_OFFSETCLIPRGN:
      player.OffsetClip(PointAt(r, 0));
      return true;
    // The picture's frame is the viewport: the viewport records of a
    // metafile played into a frame have no say.
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETVIEWPORTORG:
    case META_SCALEVIEWPORTEXT:
      return true;
    // No visible effect here: relative/absolute mode, stretch mode, mapper
    // flags, justification, layout, escapes (comments, embedded EMF copies).
    case META_SETRELABS:
    case META_SETSTRETCHBLTMODE:
    case META_SETMAPPERFLAGS:
    case META_SETTEXTJUSTIFICATION:
    case META_SETLAYOUT:
    case META_ESCAPE:
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::wmf
