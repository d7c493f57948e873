/*
 * Builds the page-to-device matrix from a mapping mode: a scale taken from the ratio of the
 * extents or from a fixed unit size, plus a shift that puts the window origin on the viewport
 * origin.
 */
#include "pictures/gdi/DcState.h"

#include <cmath>

namespace metafile {

namespace {

double nonZero(double v) {
  return (v == 0 || !std::isfinite(v)) ? 1.0 : v;
}

// Logical units per millimetre of the fixed mapping modes.
double millimetresPerUnit(int mapMode) {
  switch (mapMode) {
    case MM_LOMETRIC:
      return 0.1;
    case MM_HIMETRIC:
      return 0.01;
    case MM_LOENGLISH:
      return 0.254;
    case MM_HIENGLISH:
      return 0.0254;
    case MM_TWIPS:
      return 25.4 / 1440.0;
    default:
      return 0;
  }
}

}  // namespace

TAffine PageToDevice(const TDcState& s, double deviceUnitsPerMmX, double deviceUnitsPerMmY) {
  double sx = 1, sy = 1;
  switch (s.MapMode) {
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: {
      // A window extent of 1000 on a viewport extent of 500 gives 0.5; nonZero keeps a zero extent
      // from dividing.
      sx = nonZero(s.ViewportExt.X) / nonZero(s.WindowExt.X);
      sy = nonZero(s.ViewportExt.Y) / nonZero(s.WindowExt.Y);
      if (s.MapMode == MM_ISOTROPIC) {
        // Both axes take the smaller scale but keep their own direction: 2 and -0.5 become 0.5 and
        // -0.5.
        const double unit = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(unit, sx);
        sy = std::copysign(unit, sy);
      }
      break;
    }
    case MM_LOMETRIC:
    case MM_HIMETRIC:
    case MM_LOENGLISH:
    case MM_HIENGLISH:
    case MM_TWIPS: {
      const double mm = millimetresPerUnit(s.MapMode);
      sx = mm * deviceUnitsPerMmX;
      sy = -mm * deviceUnitsPerMmY;  // y grows upwards
      break;
    }
    default:
      break;
  }
  // With scale 0.5, window origin 100 and viewport origin 10, the shift is -40, so 100 maps to 10.
  return {sx, 0, 0, sy, s.ViewportOrg.X - s.WindowOrg.X * sx, s.ViewportOrg.Y - s.WindowOrg.Y * sy};
}

}  // namespace metafile
