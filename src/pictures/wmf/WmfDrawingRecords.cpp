// WMF records that draw lines, shapes, regions and text.

#include "pictures/wmf/WmfRecords.h"

namespace metafile::wmf {

namespace {

// The sizes of all polygons come first, then all their points in one run. With two polygons of 3
// and 4 points, the points start at byte 8 + 2 * 2 = 12 and the second polygon at 12 + 4 * 3 = 24.
// The loop stops when a size word lies outside the record; a polygon cut short keeps the points it
// has.
std::vector<std::vector<TPointD>> polyPolygon(const TRecord& r) {
  std::vector<std::vector<TPointD>> polygons;
  const std::size_t count = r.U(0);
  std::size_t at = 8 + 2 * count;
  for (std::size_t i = 0; i < count && r.Data.Has(6 + 2 * (i + 1), 2); ++i) {
    std::vector<TPointD> points = Points16(r.Data, at, r.U(i + 1));
    at += 4 * points.size();
    polygons.push_back(std::move(points));
  }
  return polygons;
}

// Answers null both for an empty slot and for an object of another kind, so a wrong index in a
// record is harmless to the callers. The pointer is borrowed: the object still belongs to its
// shared owners.
const TGdiRegion* regionAt(TGdiPlayer& player, std::uint16_t index) {
  const TGdiObject* object = player.Objects().Get(index);
  const TRegionPtr* region = object ? std::get_if<TRegionPtr>(object) : nullptr;
  return region ? region->get() : nullptr;
}

TBrushPtr brushAt(TGdiPlayer& player, std::uint16_t index) {
  const TGdiObject* object = player.Objects().Get(index);
  const TBrushPtr* brush = object ? std::get_if<TBrushPtr>(object) : nullptr;
  return brush ? *brush : nullptr;
}

// The position follows the string, which is padded to an even length. A length of 5 puts the text
// at bytes 8 to 12, y at 8 + 6 = 14 and x at 16. A record that ends before the position draws
// nothing.
void textOut(const TRecord& r, TGdiPlayer& player) {
  const std::size_t length = r.U(0);
  const std::size_t padded = (length + 1) & ~std::size_t(1);
  const TByteView bytes = r.Data.Sub(8, std::min(length, r.Data.From(8).Size()));
  const std::size_t after = 8 + padded;
  const TPointD reference{double(r.Data.I16(after + 2)), double(r.Data.I16(after))};
  if (!r.Data.Has(after, 4)) return;
  player.ExtTextOut(reference, player.DecodeText(bytes).Text, {}, 0, std::nullopt);
}

// Here the position comes first, then length and options. The string starts at byte 14, or at 22
// when either rectangle option is set, because only then are the four rectangle words present.
void extTextOut(const TRecord& r, TGdiPlayer& player) {
  const TPointD reference = PointAt(r, 0);
  const std::size_t length = r.U(2);
  const std::uint16_t options = r.U(3);
  std::size_t at = 14;
  std::optional<TRectD> rect;
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    const TByteView& v = r.Data;
    // This rectangle is stored left, top, right, bottom, so BoxAt, which expects the reverse
    // order, does not fit.
    rect = TRectD{double(v.I16(14)), double(v.I16(16)), double(v.I16(18)), double(v.I16(20))};
    at = 22;
  }
  const TByteView bytes = r.Data.Sub(at, std::min(length, r.Data.From(at).Size()));
  const TDecodedText decoded = player.DecodeText(bytes);
  // The spacing array, one 16-bit value per byte, follows the padded string
  // when the record is long enough to hold it.
  const std::size_t dxAt = at + ((bytes.Size() + 1) & ~std::size_t(1));
  // Spacing is stored per byte but wanted per decoded unit, so the values of a unit's source bytes
  // are added up. Source bytes {1, 2} with spacings 7, 6, 6 give advances 7 and 12. Without a
  // complete array the advances stay empty.
  std::vector<double> advances;
  if (r.Data.Has(dxAt, 2 * bytes.Size()) && bytes.Size() > 0) {
    std::size_t byte = 0;
    for (int count : decoded.SourceBytes) {
      double sum = 0;
      for (int k = 0; k < count; ++k, ++byte)
        sum += r.Data.I16(dxAt + 2 * byte);
      advances.push_back(sum);
    }
  }
  player.ExtTextOut(reference, decoded.Text, advances, options, rect);
}

}  // namespace

// True means that the record's function belongs here, even if nothing was drawn; PlayWmf then asks
// no other decoder. False passes the record on to the next one.
bool PlayDrawingRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Function) {
    case META_LINETO:
      player.LineTo(PointAt(r, 0));
      return true;
    case META_POLYGON:
      player.Polygon(Points16(v, 8, r.U(0)));
      return true;
    case META_POLYLINE:
      player.Polyline(Points16(v, 8, r.U(0)));
      return true;
    case META_POLYPOLYGON:
      player.PolyPolygon(polyPolygon(r));
      return true;
    case META_RECTANGLE:
      player.Rectangle(BoxAt(r, 0));
      return true;
    case META_ELLIPSE:
      player.Ellipse(BoxAt(r, 0));
      return true;
    case META_ROUNDRECT:
      // Words 0 and 1 are the corner ellipse's height and width, so the box starts at word 2.
      player.RoundRect(BoxAt(r, 2), r.P(1), r.P(0));
      return true;
    case META_ARC:
      // Reverse argument order puts the end point first, then the start point, then the box; chord
      // and pie share this layout.
      player.Arc(BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
      return true;
    case META_CHORD:
      player.Chord(BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
      return true;
    case META_PIE:
      player.Pie(BoxAt(r, 4), PointAt(r, 2), PointAt(r, 0));
      return true;
    case META_SETPIXEL:
      player.SetPixel(PointAt(r, 2), player.ResolveColor(r.U32(0)));
      return true;
    case META_TEXTOUT:
      textOut(r, player);
      return true;
    case META_EXTTEXTOUT:
      extTextOut(r, player);
      return true;
    case META_FILLREGION: {
      const TGdiRegion* region = regionAt(player, r.U(0));
      // A missing region skips the drawing, but a missing brush is passed on as null.
      if (region) player.FillRegion(*region, brushAt(player, r.U(1)), false);
      return true;
    }
    case META_FRAMEREGION: {
      const TGdiRegion* region = regionAt(player, r.U(0));
      if (region) player.FrameRegion(*region, brushAt(player, r.U(1)), r.P(3), r.P(2), false);
      return true;
    }
    case META_INVERTREGION: {
      const TGdiRegion* region = regionAt(player, r.U(0));
      if (region) player.InvertRegion(*region, false);
      return true;
    }
    case META_PAINTREGION: {
      const TGdiRegion* region = regionAt(player, r.U(0));
      // The record names no brush, so the currently selected one is used.
      if (region) player.FillRegion(*region, player.State().Brush, false);
      return true;
    }
    case META_SELECTCLIPREGION: {
      const TGdiRegion* region = regionAt(player, r.U(0));
      // Unlike the other region records, a null region is passed on here: in GDI, RGN_COPY with a
      // null region removes the clipping.
      player.SelectClipRegion(region, RGN_COPY, false);
      return true;
    }
    case META_FLOODFILL:
    case META_EXTFLOODFILL:  // flood fills need the device's pixels: not drawn
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::wmf
