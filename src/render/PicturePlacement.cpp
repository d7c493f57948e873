#include "render/PicturePlacement.h"

#include "sharelib/components/VorFormat.h"

namespace {

constexpr double kPictureTopGap = 50;
constexpr double kPictureBottomGap = 20;

}  // namespace

// The smaller scale wins, so neither side overruns. 200 x 100 pixels in a 600 x 800 area, posY 80,
// lineHeight 20: sx is 3, sy is 7, so 300 percent; PosY is 100 and Rect runs from 0, 150 to 600,
// 450.
TPicturePlacement PlacePicture(int width, int height, double contentWidth, double contentHeight,
                               double posY, double lineHeight) {
  const double sx = contentWidth / width;
  const double sy = (contentHeight - posY - kPictureBottomGap) / height;
  TPicturePlacement placement;
  placement.ScalePercent = (sx > sy ? sy : sx) * 100;
  placement.PosY = posY + lineHeight;
  placement.Rect.Left = 0;
  placement.Rect.Top = placement.PosY + kPictureTopGap;
  placement.Rect.Right = static_cast<double>(RoundHalfEven(width * placement.ScalePercent / 100));
  placement.Rect.Bottom =
      static_cast<double>(RoundHalfEven(height * placement.ScalePercent / 100)) +
      placement.Rect.Top;
  return placement;
}
