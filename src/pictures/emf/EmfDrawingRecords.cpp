// EMF records that draw lines, shapes, paths and regions.

#include "pictures/emf/EmfRecords.h"

namespace metafile::emf {

namespace {

// POLYPOLYLINE / POLYPOLYGON (16 or 32 bits): counts, then all points.
std::vector<std::vector<TPointD>> polyPoints(const TByteView& v, bool small) {
  // Splits one flat list of points into figures by the counts stored before it. The layout is the
  // figure count at 24, the point total at 28, the counts from 32, then the points.
  std::vector<std::vector<TPointD>> result;
  const std::uint32_t polygons = v.U32(24);
  const std::uint32_t total = v.U32(28);
  const std::size_t countsAt = 32;
  // The whole count table must lie inside the record. This keeps the count reads in the loop below
  // in bounds.
  if (!v.Has(countsAt, std::size_t(polygons) * 4)) return result;
  const std::vector<TPointD> points = Points(v, countsAt + std::size_t(polygons) * 4, total, small);
  std::size_t next = 0;
  for (std::uint32_t i = 0; i < polygons && next < points.size(); ++i) {
    // A count larger than what is left is cut down: counts 3 and 4 over 5 points give figures of 3
    // and 2 points. Once the points run out, the remaining figures are left out.
    const std::size_t count = std::min<std::size_t>(v.U32(countsAt + 4 * i), points.size() - next);
    result.emplace_back(points.begin() + next, points.begin() + next + count);
    next += count;
  }
  return result;
}

// The type bytes follow the points directly, so their offset depends on the point size: 5 points
// of 16-bit coordinates take 20 bytes, which puts the types at 48. A record that ends early yields
// fewer types than points.
void polyDraw(const TByteView& v, TGdiPlayer& player, bool small) {
  const std::uint32_t count = v.U32(24);
  const std::vector<TPointD> points = Points(v, 28, count, small);
  const std::size_t typesAt = 28 + points.size() * (small ? 4 : 8);
  std::vector<std::uint8_t> types;
  for (std::size_t i = 0; i < points.size() && v.Has(typesAt + i, 1); ++i)
    types.push_back(v.U8(typesAt + i));
  player.PolyDraw(points, types);
}

// Lines, curves and polygons through a list of points, 32- or 16-bit.
bool playPolyRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  // The single-list records share one layout: the point count at 24 and the points from 28. It is
  // a lambda so that points are read only once a case matches. `small` selects 16-bit coordinates,
  // 4 bytes a point instead of 8.
  const auto points = [&](bool small) { return Points(v, 28, v.U32(24), small); };
  switch (r.Type) {
    case EMR_POLYBEZIER:
      player.PolyBezier(points(false));
      return true;
    case EMR_POLYGON:
      player.Polygon(points(false));
      return true;
    case EMR_POLYLINE:
      player.Polyline(points(false));
      return true;
    case EMR_POLYBEZIERTO:
      player.PolyBezierTo(points(false));
      return true;
    case EMR_POLYLINETO:
      player.PolylineTo(points(false));
      return true;
    case EMR_POLYPOLYLINE:
      player.PolyPolyline(polyPoints(v, false));
      return true;
    case EMR_POLYPOLYGON:
      player.PolyPolygon(polyPoints(v, false));
      return true;
    case EMR_POLYBEZIER16:
      player.PolyBezier(points(true));
      return true;
    case EMR_POLYGON16:
      player.Polygon(points(true));
      return true;
    case EMR_POLYLINE16:
      player.Polyline(points(true));
      return true;
    case EMR_POLYBEZIERTO16:
      player.PolyBezierTo(points(true));
      return true;
    case EMR_POLYLINETO16:
      player.PolylineTo(points(true));
      return true;
    case EMR_POLYPOLYLINE16:
      player.PolyPolyline(polyPoints(v, true));
      return true;
    case EMR_POLYPOLYGON16:
      player.PolyPolygon(polyPoints(v, true));
      return true;
    case EMR_POLYDRAW:
      polyDraw(v, player, false);
      return true;
    case EMR_POLYDRAW16:
      polyDraw(v, player, true);
      return true;
    // False means the type is not one of these, and lets PlayDrawingRecord ask the next group.
    default:
      return false;
  }
}

// Shapes given by their bounding box or their end points, and single pixels.
bool playShapeRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_SETPIXELV:
      player.SetPixel(PointL(v, 8), player.ResolveColor(v.U32(16)));
      return true;
    case EMR_ANGLEARC:
      // The centre is at 8 and the radius is an unsigned integer at 16, while the start and sweep
      // angles are 32-bit floats.
      player.AngleArc(PointL(v, 8), v.U32(16), v.F32(20), v.F32(24));
      return true;
    case EMR_ELLIPSE:
      player.Ellipse(RectL(v, 8));
      return true;
    case EMR_RECTANGLE:
      player.Rectangle(RectL(v, 8));
      return true;
    case EMR_ROUNDRECT:
      // The two values after the box are the width and height of the ellipse that rounds the
      // corners.
      player.RoundRect(RectL(v, 8), v.I32(24), v.I32(28));
      return true;
    case EMR_ARC:
      // Arc, chord, pie and arc-to share this layout: the box at 8, then a start and an end point
      // at 24 and 32. In GDI the points only set the directions from the centre, so they need not
      // lie on the ellipse.
      player.Arc(RectL(v, 8), PointL(v, 24), PointL(v, 32));
      return true;
    case EMR_CHORD:
      player.Chord(RectL(v, 8), PointL(v, 24), PointL(v, 32));
      return true;
    case EMR_PIE:
      player.Pie(RectL(v, 8), PointL(v, 24), PointL(v, 32));
      return true;
    case EMR_LINETO:
      player.LineTo(PointL(v, 8));
      return true;
    case EMR_ARCTO:
      player.ArcTo(RectL(v, 8), PointL(v, 24), PointL(v, 32));
      return true;
    default:
      return false;
  }
}

// The path bracket, and what is done with the path it collected.
bool playPathRecord(const TRecord& r, TGdiPlayer& player) {
  // No data of the record is read here. The path being collected lives in the player between
  // records, so these must be played in file order.
  switch (r.Type) {
    case EMR_BEGINPATH:
      player.BeginPath();
      return true;
    case EMR_ENDPATH:
      player.EndPath();
      return true;
    case EMR_CLOSEFIGURE:
      player.CloseFigure();
      return true;
    case EMR_FILLPATH:
      player.FillPath();
      return true;
    case EMR_STROKEANDFILLPATH:
      player.StrokeAndFillPath();
      return true;
    case EMR_STROKEPATH:
      player.StrokePath();
      return true;
    // Both are still answered with true, so that the record counts as handled and is not offered
    // to the other groups.
    case EMR_FLATTENPATH:  // curves stay curves, which looks the same
    case EMR_WIDENPATH:    // the path keeps its outline
      return true;
    case EMR_ABORTPATH:
      player.AbortPath();
      return true;
    default:
      return false;
  }
}

// The brush that FILLRGN and FRAMERGN name by object index; none when the
// index holds no brush.
const TBrushPtr* regionBrush(const TByteView& v, TGdiPlayer& player) {
  // The result points into the stored object, so use it before the object table changes. An empty
  // slot and an object of another kind both give nullptr.
  const TGdiObject* object = player.Objects().Get(v.U32(28));
  return object ? std::get_if<TBrushPtr>(object) : nullptr;
}

// Regions the record carries: filled, framed or inverted.
bool playRegionRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_FILLRGN:
      // The region size is at 24 in all four region records, but the region itself starts after
      // the fields of each kind: at 32 here, behind the brush index at 28.
      if (const TBrushPtr* brush = regionBrush(v, player))
        player.FillRegion(Region(v, 32, v.U32(24)), *brush, false);
      return true;
    case EMR_FRAMERGN:
      if (const TBrushPtr* brush = regionBrush(v, player))
        player.FrameRegion(Region(v, 40, v.U32(24)), *brush, v.I32(32), v.I32(36), false);
      return true;
    case EMR_INVERTRGN:
      player.InvertRegion(Region(v, 28, v.U32(24)), false);
      return true;
    case EMR_PAINTRGN:
      // This record names no brush, so the region starts at 28 and the currently selected brush
      // fills it.
      player.FillRegion(Region(v, 28, v.U32(24)), player.State().Brush, false);
      return true;
    case EMR_EXTFLOODFILL:
      return true;  // EXTFLOODFILL needs the pixels of the device: not drawn
    default:
      return false;
  }
}

}  // namespace

// The groups handle different record types, and evaluation stops at the first that answers true,
// so a record is played at most once. True means the type was recognised, even if nothing was
// drawn, for example when a region's brush is absent.
bool PlayDrawingRecord(const TRecord& r, TGdiPlayer& player) {
  return playPolyRecord(r, player) || playShapeRecord(r, player) || playPathRecord(r, player) ||
         playRegionRecord(r, player);
}

}  // namespace metafile::emf
