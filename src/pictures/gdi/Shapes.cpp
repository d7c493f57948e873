/*
 * Builds shape outlines as path segments, computing points in logical coordinates and mapping them
 * just before they enter the path. Ellipses and rounded corners all go through AppendArc, which
 * approximates an arc with up to four Bezier curves. EllipseParameter and ArcSweep supply the
 * start and signed sweep it expects for an arc given by two points.
 */
#include "pictures/gdi/Shapes.h"

#include <cmath>
#include <numbers>

namespace metafile {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

TPointD centre(const TRectD& b) {
  return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
}

double radiusX(const TRectD& b) {
  return std::fabs(b.Right - b.Left) / 2;
}

double radiusY(const TRectD& b) {
  return std::fabs(b.Bottom - b.Top) / 2;
}

}  // namespace

double EllipseParameter(const TRectD& box, TPointD p) {
  const TPointD c = centre(box);
  const double rx = radiusX(box), ry = radiusY(box);
  if (rx <= 0 || ry <= 0) return 0;
  // Dividing by the radii turns the ellipse into a unit circle. In a 200 by 100 box the corner
  // (200, 100) gives pi/4, not the plain angle of about 0.46.
  return std::atan2((p.Y - c.Y) / ry, (p.X - c.X) / rx);
}

TPointD EllipsePoint(const TRectD& box, double t) {
  const TPointD c = centre(box);
  return {c.X + radiusX(box) * std::cos(t), c.Y + radiusY(box) * std::sin(t)};
}

double ArcSweep(double t0, double t1, bool increasing) {
  // The result lies in (0, 2 pi] or [-2 pi, 0). From 3 to -3 the difference is -6: increasing
  // gives about 0.283, decreasing keeps -6.
  double s = std::fmod(t1 - t0, twoPi);
  if (!std::isfinite(s)) return 0;
  if (increasing) {
    if (s <= 0) s += twoPi;
  } else if (s >= 0) {
    s -= twoPi;
  }
  return s;
}

void AppendArc(TGdiPath& path, const TAffine& map, const TRectD& box, double t0, double sweep,
               bool moveFirst) {
  const TPointD c = centre(box);
  const double rx = radiusX(box), ry = radiusY(box);
  const auto at = [&](double x, double y) { return map.Map({c.X + rx * x, c.Y + ry * y}); };
  const TPointD start = at(std::cos(t0), std::sin(t0));
  if (moveFirst || !path.HasCurrentPoint())
    path.MoveTo(start);
  else
    path.LineTo(start);
  // The start point is already in the path, so an empty sweep still adds it. A non-finite sweep
  // must stop here, before the cast to int.
  if (!std::isfinite(sweep) || sweep == 0) return;
  // One curve covers at most a quarter turn for sweeps up to a full turn. The small subtraction
  // keeps a quarter turn with rounding noise from needing a second curve.
  const int segments = std::clamp(
      static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)), 1, 4);
  const double step = sweep / segments;
  // Control point distance along the tangent on the unit circle, about 0.5523 for a quarter turn.
  // A negative step makes it negative, so the same formula serves both directions.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double a = t0;
  for (int i = 0; i < segments; ++i) {
    const double b = a + step;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    path.CurveTo(at(ca - k * sa, sa + k * ca), at(cb + k * sb, sb - k * cb), at(cb, sb));
    a = b;
  }
}

void AppendEllipse(TGdiPath& path, const TAffine& map, const TRectD& box) {
  AppendArc(path, map, box, 0, twoPi, true);
  path.Close();
}

void AppendRoundRect(TGdiPath& path, const TAffine& map, const TRectD& box, double cornerWidth,
                     double cornerHeight) {
  // The corner boxes below are measured inward from the edges, which needs ordered sides.
  const TRectD b = box.Normalized();
  // The corner sizes are full ellipse diameters, so at the box's own width two corners meet and
  // the straight edge between them shrinks to nothing.
  const double w = std::min(std::fabs(cornerWidth), b.Width());
  const double h = std::min(std::fabs(cornerHeight), b.Height());
  if (w <= 0 || h <= 0) {
    AppendRectangle(path, map, b);
    return;
  }
  const double pi = std::numbers::pi;
  // Corners clockwise on screen (y down): top right, bottom right, bottom
  // left, top left.
  AppendArc(path, map, {b.Right - w, b.Top, b.Right, b.Top + h}, -pi / 2, pi / 2, true);
  // Passing false makes AppendArc draw a line to the arc's start, which forms the straight edge;
  // the order of the corners therefore matters.
  AppendArc(path, map, {b.Right - w, b.Bottom - h, b.Right, b.Bottom}, 0, pi / 2, false);
  AppendArc(path, map, {b.Left, b.Bottom - h, b.Left + w, b.Bottom}, pi / 2, pi / 2, false);
  AppendArc(path, map, {b.Left, b.Top, b.Left + w, b.Top + h}, pi, pi / 2, false);
  path.Close();
}

void AppendRectangle(TGdiPath& path, const TAffine& map, const TRectD& box) {
  path.MoveTo(map.Map({box.Left, box.Top}));
  path.LineTo(map.Map({box.Right, box.Top}));
  path.LineTo(map.Map({box.Right, box.Bottom}));
  path.LineTo(map.Map({box.Left, box.Bottom}));
  path.Close();
}

void AppendPolygon(TGdiPath& path, const TAffine& map, const std::vector<TPointD>& points,
                   bool close) {
  // An empty list leaves the path untouched, and a single point adds no line.
  if (points.empty()) return;
  path.MoveTo(map.Map(points[0]));
  for (std::size_t i = 1; i < points.size(); ++i)
    path.LineTo(map.Map(points[i]));
  if (close) path.Close();
}

}  // namespace metafile
