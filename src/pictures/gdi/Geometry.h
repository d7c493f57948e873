#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace metafile {

struct TPointD {
  double X = 0;
  double Y = 0;
  bool operator==(const TPointD&) const = default;
};

struct TRectD {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
  TRectD Normalized() const {
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
            std::max(Top, Bottom)};
  }
};

inline bool IsFiniteValue(double v) {
  return std::isfinite(v);
}

// An affine map in the layout of the Windows XFORM:
//   x' = x * M11 + y * M21 + Dx,  y' = x * M12 + y * M22 + Dy.
struct TAffine {
  double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;

  static TAffine Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static TAffine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  TPointD Map(TPointD p) const { return {p.X * M11 + p.Y * M21 + Dx, p.X * M12 + p.Y * M22 + Dy}; }
  TPointD MapVector(TPointD v) const { return {v.X * M11 + v.Y * M21, v.X * M12 + v.Y * M22}; }
  double Determinant() const { return M11 * M22 - M12 * M21; }
  bool IsFinite() const {
    return IsFiniteValue(M11) && IsFiniteValue(M12) && IsFiniteValue(M21) && IsFiniteValue(M22) &&
           IsFiniteValue(Dx) && IsFiniteValue(Dy);
  }
  // Finite and far enough from singular that cairo accepts it and its
  // inverse stays finite.
  bool IsUsable() const {
    if (!IsFinite()) return false;
    const double d = Determinant();
    return IsFiniteValue(d) && std::fabs(d) > 1e-18 && IsFiniteValue(1.0 / d);
  }
  // This map first, then `after`.
  TAffine Then(const TAffine& after) const {
    return {M11 * after.M11 + M12 * after.M21,          M11 * after.M12 + M12 * after.M22,
            M21 * after.M11 + M22 * after.M21,          M21 * after.M12 + M22 * after.M22,
            Dx * after.M11 + Dy * after.M21 + after.Dx, Dx * after.M12 + Dy * after.M22 + after.Dy};
  }
  TAffine Inverted() const {
    const double d = Determinant();
    const double i11 = M22 / d, i12 = -M12 / d, i21 = -M21 / d, i22 = M11 / d;
    return {i11, i12, i21, i22, -(Dx * i11 + Dy * i21), -(Dx * i12 + Dy * i22)};
  }
  // Length of the image of a unit step along x and along y.
  double ScaleX() const { return std::hypot(M11, M12); }
  double ScaleY() const { return std::hypot(M21, M22); }
  // The mean scale of areas: the factor a line width follows.
  double MeanScale() const { return std::sqrt(std::fabs(Determinant())); }

  cairo_matrix_t ToCairo() const {
    cairo_matrix_t m;
    cairo_matrix_init(&m, M11, M12, M21, M22, Dx, Dy);
    return m;
  }
};

}  // namespace metafile
