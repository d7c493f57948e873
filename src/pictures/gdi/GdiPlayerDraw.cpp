// Lines, shapes and the path bracket of the GDI player.

#include <cmath>
#include <numbers>

#include "pictures/gdi/GdiPlayer.h"
#include "pictures/gdi/Shapes.h"

namespace metafile {

namespace {
// Tells arcShape how to finish the arc: left open, closed by a straight line, closed through the
// centre, or joined to the current position.
enum TArcKind { akArc, akChord, akPie, akArcTo };
}  // namespace

void TGdiPlayer::Polyline(const std::vector<TPointD>& points) {
  if (points.size() < 2) return;
  TGdiPath path;
  AppendPolygon(path, logicalToOutput(), points, false);
  drawOutline(path, false, true);
}

void TGdiPlayer::PolylineTo(const std::vector<TPointD>& points) {
  for (const TPointD& p : points)
    LineTo(p);
  flushLines();
}

void TGdiPlayer::Polygon(const std::vector<TPointD>& points) {
  if (points.size() < 2) return;
  TGdiPath path;
  AppendPolygon(path, logicalToOutput(), points, true);
  drawOutline(path, true, true);
}

void TGdiPlayer::PolyPolygon(const std::vector<std::vector<TPointD>>& polygons) {
  // All polygons share one path, so that the fill rule can make holes where they overlap; drawn
  // one at a time, an inner polygon would paint over the outer one.
  TGdiPath path;
  for (const auto& polygon : polygons)
    if (polygon.size() >= 2) AppendPolygon(path, logicalToOutput(), polygon, true);
  drawOutline(path, true, true);
}

void TGdiPlayer::PolyPolyline(const std::vector<std::vector<TPointD>>& polylines) {
  TGdiPath path;
  for (const auto& polyline : polylines)
    if (polyline.size() >= 2) AppendPolygon(path, logicalToOutput(), polyline, false);
  drawOutline(path, false, true);
}

void TGdiPlayer::PolyBezier(const std::vector<TPointD>& points) {
  if (points.size() < 4) return;
  const TAffine& m = logicalToOutput();
  TGdiPath path;
  path.MoveTo(m.Map(points[0]));
  // After the start point each curve takes three points, and an incomplete group at the end is
  // ignored: 8 points give two curves and leave the last point unused.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3)
    path.CurveTo(m.Map(points[i]), m.Map(points[i + 1]), m.Map(points[i + 2]));
  drawOutline(path, false, true);
}

void TGdiPlayer::PolyBezierTo(const std::vector<TPointD>& points) {
  if (points.size() < 3) return;
  const TAffine& m = logicalToOutput();
  TGdiPath path;
  const TPointD from = m.Map(state_.CurrentPosition);
  // While a path is being recorded and its last point is the current position, the curves extend
  // that figure; going through drawOutline with a new move would break it in two. If the mapping
  // has changed in between, the points differ and a new figure starts.
  if (inPath_ && bracket_.HasCurrentPoint() && bracket_.CurrentPoint() == from) {
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
      bracket_.CurveTo(m.Map(points[i]), m.Map(points[i + 1]), m.Map(points[i + 2]));
  } else {
    path.MoveTo(from);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
      path.CurveTo(m.Map(points[i]), m.Map(points[i + 1]), m.Map(points[i + 2]));
    drawOutline(path, false, true);
  }
  // The last point of the last whole group: 7 points give index 5. The position stays in logical
  // units.
  state_.CurrentPosition = points[(points.size() / 3) * 3 - 1];
}

void TGdiPlayer::PolyDraw(const std::vector<TPointD>& points,
                          const std::vector<std::uint8_t>& types) {
  const TAffine& m = logicalToOutput();
  TGdiPath path;
  path.MoveTo(m.Map(state_.CurrentPosition));
  const std::size_t n = std::min(points.size(), types.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The lowest bit is the close flag and the rest is the kind of point, so 3 is a line (2) that
    // also closes the figure.
    const int type = types[i] & ~1;
    if (type == 6) {
      path.MoveTo(m.Map(points[i]));
    } else if (type == 2) {
      path.LineTo(m.Map(points[i]));
    } else if (type == 4 && i + 2 < n) {
      path.CurveTo(m.Map(points[i]), m.Map(points[i + 1]), m.Map(points[i + 2]));
      // Steps to the last point of the curve, so the close flag and the new current position are
      // taken from there.
      i += 2;
    }
    if (types[std::min(i, n - 1)] & 1) path.Close();
    state_.CurrentPosition = points[std::min(i, n - 1)];
  }
  drawOutline(path, false, true);
}

// A pen of the inside-frame style keeps its whole width inside the box.
TRectD TGdiPlayer::insideFrame(const TRectD& box) const {
  TRectD b = box.Normalized();
  if (state_.Pen->Kind() == PS_INSIDEFRAME && state_.Pen->Width > 0) {
    // The pen is centred on the outline, so half its width is enough. The limits keep a small box
    // from turning inside out: a box of 10 by 4 with a pen of 6 is inset by 2, not 3.
    const double inset = std::min({state_.Pen->Width / 2, b.Width() / 2, b.Height() / 2});
    b = {b.Left + inset, b.Top + inset, b.Right - inset, b.Bottom - inset};
  }
  return b;
}

void TGdiPlayer::Rectangle(const TRectD& box) {
  TGdiPath path;
  AppendRectangle(path, logicalToOutput(), insideFrame(box));
  drawOutline(path, true, true);
}

void TGdiPlayer::RoundRect(const TRectD& box, double cornerWidth, double cornerHeight) {
  TGdiPath path;
  AppendRoundRect(path, logicalToOutput(), box, cornerWidth, cornerHeight);
  drawOutline(path, true, true);
}

void TGdiPlayer::Ellipse(const TRectD& box) {
  TGdiPath path;
  AppendEllipse(path, logicalToOutput(), insideFrame(box));
  drawOutline(path, true, true);
}

// Arcs run counterclockwise on the device unless the arc direction says
// otherwise; in the advanced graphics mode the direction holds in logical
// space. Logical y grows downwards, so counterclockwise there means a
// decreasing ellipse parameter.
bool TGdiPlayer::arcIncreasing() {
  const bool counterclockwise = state_.ArcDirection != AD_CLOCKWISE;
  if (state_.GraphicsMode == GM_ADVANCED) return !counterclockwise;
  const bool flipped = logicalToDevice().Determinant() < 0;
  // A mirrored mapping reverses the direction seen on the device. Counterclockwise without
  // mirroring gives false, a decreasing parameter; with mirroring it gives true.
  return counterclockwise == flipped;
}

void TGdiPlayer::arcShape(const TRectD& box, TPointD start, TPointD end, int kind) {
  // The start and end points are turned into parameters on the ellipse of the box, and the sweep
  // runs between them in the current arc direction. All four kinds share these values and differ
  // in how the arc is joined and filled.
  const TRectD b = box.Normalized();
  const double t0 = EllipseParameter(b, start), t1 = EllipseParameter(b, end);
  const double sweep = ArcSweep(t0, t1, arcIncreasing());
  const TAffine& m = logicalToOutput();
  TGdiPath path;
  switch (kind) {
    case akArc:
      AppendArc(path, m, b, t0, sweep, true);
      drawOutline(path, false, true);
      break;
    case akChord:
      AppendArc(path, m, b, t0, sweep, true);
      path.Close();
      drawOutline(path, true, true);
      break;
    case akPie:
      // Starting at the centre makes the arc's lead-in line the first radius, and Close adds the
      // second.
      path.MoveTo(m.Map({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}));
      AppendArc(path, m, b, t0, sweep, false);
      path.Close();
      drawOutline(path, true, true);
      break;
    case akArcTo:
      path.MoveTo(m.Map(state_.CurrentPosition));
      AppendArc(path, m, b, t0, sweep, false);
      if (inPath_ && bracket_.HasCurrentPoint() && bracket_.CurrentPoint() == path.Points()[0]) {
        TGdiPath tail;
        AppendArc(tail, m, b, t0, sweep, true);
        // Continue the open figure instead of starting a new one.
        bracket_.LineTo(tail.Points()[0]);
        // Point 0 of the tail is the start of the arc, already reached by the line above; the rest
        // are curves of three points each.
        for (std::size_t i = 1; i + 2 < tail.Points().size(); i += 3)
          bracket_.CurveTo(tail.Points()[i], tail.Points()[i + 1], tail.Points()[i + 2]);
      } else {
        drawOutline(path, false, true);
      }
      // Computed from the logical box, not from the mapped path, because the current position is
      // kept in logical units.
      state_.CurrentPosition = EllipsePoint(b, t0 + sweep);
      break;
    default:
      break;
  }
}

void TGdiPlayer::Arc(const TRectD& box, TPointD start, TPointD end) {
  arcShape(box, start, end, akArc);
}

void TGdiPlayer::ArcTo(const TRectD& box, TPointD start, TPointD end) {
  arcShape(box, start, end, akArcTo);
}

void TGdiPlayer::Chord(const TRectD& box, TPointD start, TPointD end) {
  arcShape(box, start, end, akChord);
}

void TGdiPlayer::Pie(const TRectD& box, TPointD start, TPointD end) {
  arcShape(box, start, end, akPie);
}

void TGdiPlayer::AngleArc(TPointD centre, double radius, double startDegrees, double sweepDegrees) {
  if (!std::isfinite(radius) || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
    return;
  // A negative radius draws the same circle as a positive one.
  const double r = std::fabs(radius);
  const TRectD box{centre.X - r, centre.Y - r, centre.X + r, centre.Y + r};
  const double toRadians = std::numbers::pi / 180;
  // Angles count counterclockwise with y growing downwards: negate them.
  const double t0 = -startDegrees * toRadians;
  // Limited to one full turn either way. A start of 0 and a sweep of 90 degrees go from the right
  // of the circle to its top.
  const double sweep = -std::clamp(sweepDegrees, -360.0, 360.0) * toRadians;
  const TAffine& m = logicalToOutput();
  TGdiPath path;
  path.MoveTo(m.Map(state_.CurrentPosition));
  AppendArc(path, m, box, t0, sweep, false);
  drawOutline(path, false, true);
  state_.CurrentPosition = EllipsePoint(box, t0 + sweep);
}

void TGdiPlayer::SetPixel(TPointD p, TColorRef color) {
  const TPointD o = logicalToOutput().Map(p);
  const double h = setup_.Hairline;
  TGdiPath path;
  // The point is already mapped, so the box gets a default map; the dot is one hairline square
  // whatever the logical scale.
  AppendRectangle(path, TAffine(), {o.X, o.Y, o.X + h, o.Y + h});
  useClip();
  canvas_.FillColor(path, ResolveColor(color), R2_COPYPEN, false);
}

// A bracket is recorded while inPath_ is set and ready for use while bracketClosed_ is set; the
// two are never set together here. Beginning again discards what was recorded.
void TGdiPlayer::BeginPath() {
  inPath_ = true;
  bracketClosed_ = false;
  bracket_.Clear();
}

void TGdiPlayer::EndPath() {
  // Without an open bracket nothing changes, so one that has already ended stays ready for use.
  if (!inPath_) return;
  inPath_ = false;
  bracketClosed_ = true;
}

void TGdiPlayer::AbortPath() {
  inPath_ = false;
  bracketClosed_ = false;
  bracket_.Clear();
}

void TGdiPlayer::CloseFigure() {
  if (inPath_) bracket_.Close();
}

void TGdiPlayer::FillPath() {
  // Ending the path first lets a bracket that is still open be filled too. AbortPath then uses it
  // up, so a second call draws nothing; StrokePath and StrokeAndFillPath work the same way.
  EndPath();
  if (bracketClosed_) drawOutline(bracket_, true, false);
  AbortPath();
}

void TGdiPlayer::StrokePath() {
  EndPath();
  if (bracketClosed_) drawOutline(bracket_, false, true);
  AbortPath();
}

void TGdiPlayer::StrokeAndFillPath() {
  EndPath();
  if (bracketClosed_) drawOutline(bracket_, true, true);
  AbortPath();
}

void TGdiPlayer::SelectClipPath(int mode) {
  EndPath();
  if (bracketClosed_) {
    TClipItem item;
    item.Path = bracket_;
    // The fill mode in force now decides the inside of the path, not the one set while it was
    // recorded.
    item.EvenOdd = state_.PolyFillMode != WINDING;
    // Passed as not rectangular, so it cannot be merged with an existing clip: RGN_OR or RGN_XOR
    // then leaves drawing unclipped.
    combineClip(std::move(item), mode, false);
  }
  AbortPath();
}

}  // namespace metafile
