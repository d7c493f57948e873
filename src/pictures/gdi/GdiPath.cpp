/*
 * Records a path as two lists, operations and points, and replays them to measure the outline or
 * hand it to cairo. A move or line owns one point, a curve three and a close none, so a reader
 * must advance its point index by just that much for each operation. Points are clamped as they
 * are added.
 */
#include "pictures/gdi/GdiPath.h"

#include <cmath>

namespace metafile {

namespace {
// Far beyond any picture, yet inside cairo's 24.8 fixed-point range even
// after a moderate user-space scale.
constexpr double coordinateLimit = 1.0e6;

double clampValue(double v) {
  // Tested first, because std::clamp would let NaN through and turn an infinity into a far-off
  // corner.
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, -coordinateLimit, coordinateLimit);
}
}  // namespace

TPointD TGdiPath::clamp(TPointD p) {
  return {clampValue(p.X), clampValue(p.Y)};
}

void TGdiPath::MoveTo(TPointD p) {
  p = clamp(p);
  ops_.push_back(opMove);
  points_.push_back(p);
  current_ = figureStart_ = p;
  hasCurrent_ = true;
}

void TGdiPath::LineTo(TPointD p) {
  // A line without a start only sets the starting point, as in cairo.
  if (!hasCurrent_) {
    MoveTo(p);
    return;
  }
  p = clamp(p);
  ops_.push_back(opLine);
  points_.push_back(p);
  current_ = p;
}

void TGdiPath::CurveTo(TPointD c1, TPointD c2, TPointD p) {
  // The first control point stands in for the missing start, so that a curve is never the first
  // operation.
  if (!hasCurrent_) MoveTo(c1);
  ops_.push_back(opCurve);
  points_.push_back(clamp(c1));
  points_.push_back(clamp(c2));
  current_ = clamp(p);
  points_.push_back(current_);
}

void TGdiPath::Close() {
  if (!hasCurrent_) return;
  ops_.push_back(opClose);
  // The current point stays set: a line added after the close starts at the beginning of the
  // closed figure, which matches cairo_close_path.
  current_ = figureStart_;
}

void TGdiPath::Append(const TGdiPath& other) {
  ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
  points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  // An appended path without a current point leaves this one's figure open, so later lines
  // continue it.
  if (other.hasCurrent_) {
    current_ = other.current_;
    figureStart_ = other.figureStart_;
    hasCurrent_ = true;
  }
}

void TGdiPath::Clear() {
  ops_.clear();
  points_.clear();
  hasCurrent_ = false;
}

TRectD TGdiPath::Bounds() const {
  if (points_.empty()) return {};
  // Seeded with the first point and not with zeros, which would stretch the box to the origin.
  TRectD r{points_[0].X, points_[0].Y, points_[0].X, points_[0].Y};
  for (const TPointD& p : points_) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

double TGdiPath::ApproximateLength() const {
  // Moves add nothing and a close adds the way back: (0,0), (3,0), (3,4) and a close give 3 + 4 +
  // 5 = 12.
  double length = 0;
  TPointD last;
  TPointD start;
  std::size_t k = 0;
  for (TOp op : ops_) {
    switch (op) {
      case opMove:
        last = start = points_[k++];
        break;
      case opLine:
        length += std::hypot(points_[k].X - last.X, points_[k].Y - last.Y);
        last = points_[k++];
        break;
      case opCurve:
        for (int i = 0; i < 3; ++i, ++k) {
          length += std::hypot(points_[k].X - last.X, points_[k].Y - last.Y);
          last = points_[k];
        }
        break;
      case opClose:
        length += std::hypot(start.X - last.X, start.Y - last.Y);
        last = start;
        break;
    }
  }
  return length;
}

void TGdiPath::AddTo(cairo_t* cr) const {
  // The outline is added to whatever path the context already holds; starting a new one is left to
  // the caller.
  std::size_t k = 0;
  for (TOp op : ops_) {
    switch (op) {
      case opMove:
        cairo_move_to(cr, points_[k].X, points_[k].Y);
        ++k;
        break;
      case opLine:
        cairo_line_to(cr, points_[k].X, points_[k].Y);
        ++k;
        break;
      case opCurve:
        cairo_curve_to(cr, points_[k].X, points_[k].Y, points_[k + 1].X, points_[k + 1].Y,
                       points_[k + 2].X, points_[k + 2].Y);
        k += 3;
        break;
      case opClose:
        cairo_close_path(cr);
        break;
    }
  }
}

}  // namespace metafile
