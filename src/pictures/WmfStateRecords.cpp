// WMF records that change the device context: mapping, modes, colours,
// saved states and clipping. Also the point reader the other parts share.

#include "pictures/WmfRecords.h"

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
    case 0x0102:
      state.BkMode = r.P(0);
      return true;
    case 0x0103:
      player.SetMapMode(r.P(0));
      return true;
    case 0x0104:
      state.Rop2 = r.P(0);
      return true;
    case 0x0106:
      state.PolyFillMode = r.P(0);
      return true;
    case 0x0108:
      state.TextCharExtra = r.P(0);
      return true;
    case 0x012E:
      state.TextAlign = r.U(0);
      return true;
    case 0x0201:
      state.BkColor = r.U32(0);
      return true;
    case 0x0209:
      state.TextColor = r.U32(0);
      return true;
    case 0x020B:
      player.SetWindowOrg(PointAt(r, 0));
      return true;
    case 0x020C:
      player.SetWindowExt(PointAt(r, 0));
      return true;
    case 0x020F:
      player.OffsetWindowOrg(PointAt(r, 0));
      return true;
    case 0x0410:
      player.ScaleWindowExt(r.P(3), r.P(2), r.P(1), r.P(0));
      return true;
    case 0x001E:
      player.SaveDC();
      return true;
    case 0x0127:
      player.RestoreDC(r.P(0));
      return true;
    case 0x0214:
      player.MoveTo(PointAt(r, 0));
      return true;
    case 0x0415:
      player.ExcludeClipRect(BoxAt(r, 0));
      return true;
    case 0x0416:
      player.IntersectClipRect(BoxAt(r, 0));
      return true;
    case 0x0220:
      player.OffsetClip(PointAt(r, 0));
      return true;
    // The picture's frame is the viewport: the viewport records of a
    // metafile played into a frame have no say.
    case 0x020D:
    case 0x020E:
    case 0x0211:
    case 0x0412:
      return true;
    // No visible effect here: relative/absolute mode, stretch mode, mapper
    // flags, justification, layout, escapes (comments, embedded EMF copies).
    case 0x0105:
    case 0x0107:
    case 0x0231:
    case 0x020A:
    case 0x0149:
    case 0x0626:
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::wmf
