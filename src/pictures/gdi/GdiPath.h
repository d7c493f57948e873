#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "pictures/gdi/Geometry.h"

namespace metafile {

// A path in output coordinates: what a drawing record outlines, what a
// path bracket collects and what a clip is made of. Coordinates are clamped
// to a range cairo's fixed-point arithmetic takes without overflow.
class TGdiPath {
 public:
  enum TOp : std::uint8_t { opMove, opLine, opCurve, opClose };

  void MoveTo(TPointD p);
  void LineTo(TPointD p);
  void CurveTo(TPointD c1, TPointD c2, TPointD p);
  void Close();
  void Append(const TGdiPath& other);
  void Clear();

  bool Empty() const { return ops_.empty(); }
  std::size_t PointCount() const { return points_.size(); }
  bool HasCurrentPoint() const { return hasCurrent_; }
  TPointD CurrentPoint() const { return current_; }
  // The bounding box of all points (control points included).
  TRectD Bounds() const;
  // The length of the outline with curves taken by their control polygon.
  double ApproximateLength() const;

  void AddTo(cairo_t* cr) const;

  const std::vector<TOp>& Ops() const { return ops_; }
  const std::vector<TPointD>& Points() const { return points_; }

 private:
  static TPointD clamp(TPointD p);

  std::vector<TOp> ops_;
  std::vector<TPointD> points_;
  TPointD current_;
  TPointD figureStart_;
  bool hasCurrent_ = false;
};

}  // namespace metafile
