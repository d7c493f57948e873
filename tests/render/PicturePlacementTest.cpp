#include <gtest/gtest.h>

#include "render/PicturePlacement.h"

namespace {

TEST(PlacePictureTest, FitsTheWidthOrTheHeightLeft) {
  // A 400 x 300 PNG after a title: the height left decides.
  const TPicturePlacement p = PlacePicture(400, 300, 914.52, 534.7, 40, 13);
  EXPECT_NEAR(p.ScalePercent, 158.233, 0.001);
  EXPECT_DOUBLE_EQ(p.PosY, 53);
  EXPECT_DOUBLE_EQ(p.Rect.Left, 0);
  EXPECT_DOUBLE_EQ(p.Rect.Top, 103);
  EXPECT_DOUBLE_EQ(p.Rect.Right, 633);
  EXPECT_DOUBLE_EQ(p.Rect.Bottom, 578);
  // A wide, low picture is scaled by the width; a small one is enlarged.
  EXPECT_NEAR(PlacePicture(2000, 100, 914.52, 534.7, 40, 13).ScalePercent, 45.726, 0.001);
  EXPECT_GT(PlacePicture(10, 10, 914.52, 534.7, 40, 13).ScalePercent, 100);
}

}  // namespace
