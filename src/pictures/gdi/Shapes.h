#pragma once

#include <vector>

#include "pictures/gdi/GdiPath.h"

namespace metafile {

// Outlines of the GDI shapes, built in logical coordinates and mapped into
// output coordinates point by point (an affine map keeps Bezier curves
// exact). Ellipse parameters follow P(t) = centre + (rx cos t, ry sin t) in
// logical coordinates.

// The parameter of the point where the ray from the box's centre towards
// `p` meets the ellipse inscribed in `box`.
double EllipseParameter(const TRectD& box, TPointD p);
// The point of the inscribed ellipse at parameter t.
TPointD EllipsePoint(const TRectD& box, double t);
// The sweep from t0 to t1 going in the direction of increasing (or
// decreasing) parameter; equal ends make a full turn.
double ArcSweep(double t0, double t1, bool increasing);

// Appends the arc from t0 over `sweep` radians, starting it with a MoveTo
// or joining it to the current point with a line.
void AppendArc(TGdiPath& path, const TAffine& map, const TRectD& box, double t0, double sweep,
               bool moveFirst);
void AppendEllipse(TGdiPath& path, const TAffine& map, const TRectD& box);
void AppendRoundRect(TGdiPath& path, const TAffine& map, const TRectD& box, double cornerWidth,
                     double cornerHeight);
void AppendRectangle(TGdiPath& path, const TAffine& map, const TRectD& box);
void AppendPolygon(TGdiPath& path, const TAffine& map, const std::vector<TPointD>& points,
                   bool close);

}  // namespace metafile
