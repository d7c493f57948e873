// Pens and brushes: dashes, widths, hatches, null objects, stock objects.

#include <gtest/gtest.h>

#include "pictures/MetafileBuilder.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

enum : std::uint32_t { CREATEPEN = 38, SELECTOBJECT = 37, MOVETOEX = 27, LINETO = 54 };

// Colour changes along row y between x0 and x1.
int transitions(cairo_surface_t* image, int y, int x0, int x1) {
  // Counting starts from "no ink": a line that is dark from x0 to x1 gives 1, and an empty row
  // gives 0.
  int count = 0;
  bool inked = false;
  for (int x = x0; x < x1; ++x) {
    const TRgb p = PixelAt(image, x, y);
    // Dark means a mean channel value below 128, which makes faint antialiasing count as
    // background.
    const bool now = p.R + p.G + p.B < 3 * 128;
    if (now != inked) ++count;
    inked = now;
  }
  return count;
}

}  // namespace

TEST(Pens, StylesAndWidths) {
  TEmfBuilder emf(200, 100);
  // The fields are index, style, width as a point, and colour; width 0 draws the thinnest line.
  emf.Record(CREATEPEN, {1, 1, 0, 0, 0}).Record(SELECTOBJECT, {1});  // PS_DASH, hairline
  emf.Record(MOVETOEX, {0, 10}).Record(LINETO, {200, 10});
  emf.Record(CREATEPEN, {2, 0, 9, 0, 0}).Record(SELECTOBJECT, {2});  // solid, 9 units wide
  emf.Record(MOVETOEX, {0, 50}).Record(LINETO, {200, 50});
  emf.Record(CREATEPEN, {3, 5, 9, 0, 0}).Record(SELECTOBJECT, {3});  // PS_NULL
  emf.Record(MOVETOEX, {0, 80}).Record(LINETO, {200, 80});
  const auto image = RasteriseData(emf.Finish());
  EXPECT_GE(transitions(image.get(), 10, 0, 200), 10);  // dashed
  EXPECT_EQ(transitions(image.get(), 50, 0, 200), 1);   // one solid line
  // Looks at a single pixel column, away from the line's ends, so the height of the ink is the
  // pen's width. Both edges are inclusive, hence the 1 added.
  const TInkBox wide = InkBox(image.get(), 100, 30, 101, 70);
  EXPECT_NEAR(wide.Bottom - wide.Top + 1, 9, 1.5);
  EXPECT_TRUE(InkBox(image.get(), 0, 70, 200, 90).Empty());  // nothing for the null pen
}

TEST(Brushes, HatchAndStockObjects) {
  TEmfBuilder emf(100, 50);
  // Stock objects have the top bit set and need no creation record. The cast is required because
  // the value does not fit a signed field without narrowing.
  emf.Record(SELECTOBJECT, {static_cast<std::int32_t>(0x80000008)});  // NULL_PEN
  // Style 2 is a hatched brush, and the last field picks the pattern.
  emf.Record(39, {1, 2, static_cast<std::int32_t>(Blue), 4});         // HS_CROSS hatch
  emf.Select(1).Record(18, {1});                                      // transparent gaps
  emf.Rectangle(0, 0, 50, 50);
  emf.Record(SELECTOBJECT, {static_cast<std::int32_t>(0x80000004)});  // BLACK_BRUSH
  emf.Rectangle(50, 0, 100, 50);
  const auto image = RasteriseData(emf.Finish());
  int blue = 0, white = 0;
  // Stops short of the black rectangle that starts at x = 50 and of the lower edge.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const TRgb p = PixelAt(image.get(), x, y);
      blue += Near(p, BlueRgb, 80);
      white += Near(p, White, 30);
    }
  // Of 2304 pixels more than 288 must be blue and more than 1152 white, which fails for a solid
  // fill as well as for a missing one.
  EXPECT_GT(blue, 48 * 48 / 8);
  EXPECT_GT(white, 48 * 48 / 2);
  EXPECT_TRUE(Near(PixelAt(image.get(), 75, 25), BlackRgb));
}
