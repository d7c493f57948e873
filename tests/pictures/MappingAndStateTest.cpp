// Mapping modes, world transforms, saved states and clipping, checked on
// tiny metafiles by the pixels they paint.

#include <gtest/gtest.h>

#include <functional>

#include "pictures/MetafileBuilder.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

// EMF record numbers used below.
enum : std::uint32_t {
  SETWINDOWEXTEX = 9,
  SETWINDOWORGEX = 10,
  SETVIEWPORTEXTEX = 11,
  SETVIEWPORTORGEX = 12,
  SETMAPMODE = 17,
  EXCLUDECLIPRECT = 29,
  INTERSECTCLIPRECT = 30,
  SAVEDC = 33,
  RESTOREDC = 34,
  SETWORLDTRANSFORM = 35,
  EXTSELECTCLIPRGN = 75,
  BEGINPATH = 59,
  ENDPATH = 60,
  SELECTCLIPPATH = 67
};

// A 96 x 96 picture whose records `draw` writes after a null pen and a red
// brush are selected (objects 1 and 2).
docengine::TCairoSurface drawEmf(const std::function<void(TEmfBuilder&)>& draw) {
  // The 96 unit frame gives 96 x 96 pixels at 96 per inch, so with the default mapping a logical
  // unit is a device pixel and the tests can read coordinates straight off the image.
  TEmfBuilder emf(96, 96);
  // The null pen leaves rectangles without an outline, so the brush alone colours the pixels
  // tested. Object indices 1 and 2 are taken here, which is why the tests create theirs from 3 on.
  emf.NullPen(1).Select(1).SolidBrush(2, Red).Select(2);
  draw(emf);
  return RasteriseData(emf.Finish());
}

QByteArray setWorld(float m11, float m12, float m21, float m22, float dx, float dy) {
  QByteArray p;
  // The order of an XFORM: x' = m11 * x + m21 * y + dx and y' = m12 * x + m22 * y + dy.
  for (float v : {m11, m12, m21, m22, dx, dy})
    PutF32(p, v);
  return p;
}

// RGNDATA of one rectangle.
QByteArray regionOf(int left, int top, int right, int bottom) {
  QByteArray r;
  // The RGNDATAHEADER starts with its own size (32), the type for rectangles (1), one rectangle
  // and that rectangle's 16 bytes.
  for (std::uint32_t v : {32u, 1u, 1u, 16u})
    PutU32(r, v);
  // The four numbers go out twice, first as the region's bounds, then as its only rectangle; the
  // whole makes 48 bytes.
  for (int v : {left, top, right, bottom, left, top, right, bottom})
    PutU32(r, v);
  return r;
}

}  // namespace

// One row of the mapping table. The setup runs before the rectangle is drawn, so its records
// decide where the logical corners land.
struct TMappingCase {
  const char* Name;
  std::function<void(TEmfBuilder&)> Setup;
  int Left, Top, Right, Bottom;  // the logical rectangle drawn
  int InsideX, InsideY;          // a device pixel it must cover
  int OutsideX, OutsideY;        // one it must not
};

class MappingModes : public ::testing::TestWithParam<TMappingCase> {};

TEST_P(MappingModes, PlaceTheRectangle) {
  const TMappingCase& c = GetParam();
  const auto image = drawEmf([&](TEmfBuilder& emf) {
    c.Setup(emf);
    emf.Rectangle(c.Left, c.Top, c.Right, c.Bottom);
  });
  // Two probes are needed: the inside one catches a rectangle that is too small or shifted away,
  // the outside one a rectangle that is too large.
  EXPECT_TRUE(Near(PixelAt(image.get(), c.InsideX, c.InsideY), RedRgb)) << c.Name;
  EXPECT_TRUE(Near(PixelAt(image.get(), c.OutsideX, c.OutsideY), White)) << c.Name;
}

// The cases without a setup body of their own lines follow from the reference device of 96 pixels
// per inch. In "hienglish" 500 units of 0.001 inch are 48 pixels, in "twips" 720 units of 1/1440
// inch are 48 too. Their y axis grows upwards, so the negative bottom lies below the origin and
// the rectangle covers 0 to 48 in both directions.
INSTANTIATE_TEST_SUITE_P(
    Emf, MappingModes,
    ::testing::Values(TMappingCase{"text", [](TEmfBuilder&) {}, 10, 10, 30, 30, 20, 20, 40, 40},
                      TMappingCase{"anisotropic",
                                   [](TEmfBuilder& e) {
                                     // The mode comes first because the fixed modes ignore
                                     // extents. 200 x 100 units on 96 x 96 pixels scale x by 0.48
                                     // and y by 0.96, so the rectangle lands on 48 to 96 both
                                     // ways.
                                     e.Record(SETMAPMODE, {8}).Record(SETWINDOWEXTEX, {200, 100});
                                     e.Record(SETVIEWPORTEXTEX, {96, 96});
                                   },
                                   100, 50, 200, 100, 90, 90, 40, 40},
                      TMappingCase{"isotropic keeps units square",
                                   [](TEmfBuilder& e) {
                                     // The extents alone would scale x by 0.96 and y by 0.48. This
                                     // mode takes the smaller scale for both, so 100 units become
                                     // 48 pixels and x = 60 stays white; without that the
                                     // rectangle would reach x = 96.
                                     e.Record(SETMAPMODE, {7}).Record(SETWINDOWEXTEX, {100, 200});
                                     e.Record(SETVIEWPORTEXTEX, {96, 96});
                                   },
                                   0, 0, 100, 100, 40, 40, 60, 20},
                      TMappingCase{"window origin",
                                   [](TEmfBuilder& e) {
                                     // Logical (-50, -50) becomes device (0, 0), so the rectangle
                                     // covers pixels 0 to 20.
                                     e.Record(SETWINDOWORGEX, {-50, -50});
                                   },
                                   -50, -50, -30, -30, 10, 10, 30, 30},
                      TMappingCase{"lometric grows upwards",
                                   [](TEmfBuilder& e) {
                                     // Units are 0.1 mm, so 100 of them are about 37.8 pixels.
                                     // With the origin moved to the bottom edge the rectangle
                                     // rises from y = 96 to about 58.
                                     e.Record(SETMAPMODE, {2}).Record(SETVIEWPORTORGEX, {0, 96});
                                   },
                                   0, 0, 100, 100, 20, 80, 20, 40},
                      TMappingCase{"hienglish", [](TEmfBuilder& e) { e.Record(SETMAPMODE, {5}); },
                                   0, 0, 500, -500, 40, 40, 60, 60},
                      TMappingCase{"twips", [](TEmfBuilder& e) { e.Record(SETMAPMODE, {6}); }, 0, 0,
                                   720, -720, 40, 40, 55, 55},
                      TMappingCase{"world transform",
                                   [](TEmfBuilder& e) {
                                     // Doubling and then shifting by 20 takes 0 to 10 onto 20 to
                                     // 40. Shifting first would give 40 to 60 and leave the inside
                                     // probe white.
                                     e.RecordBytes(SETWORLDTRANSFORM, setWorld(2, 0, 0, 2, 20, 20));
                                   },
                                   0, 0, 10, 10, 35, 35, 45, 45}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants them
      // unique, so "window origin" becomes "window_origin".
      std::string name = info.param.Name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(MappingModes, WmfWindowMapsOntoThePlaceableBox) {
  // 1000 units at 1000 per inch: 96 pixels; the window halves the scale.
  TWmfBuilder wmf(0, 0, 1000, 1000, 1000);
  // Mapping mode 8 (anisotropic), then window origin and extent, each with y before x. 2000 units
  // on 96 pixels put the rectangle from 1000 to 2000 on pixels 48 to 96.
  wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {2000, 2000});
  // WMF creation records carry no index: the pen gets slot 0 and the brush slot 1, in order of
  // creation.
  wmf.NullPen().Select(0).SolidBrush(Red).Select(1).Rectangle(1000, 1000, 2000, 2000);
  const auto image = RasteriseData(wmf.Finish(), "box.wmf");
  EXPECT_EQ(cairo_image_surface_get_width(image.get()), 96);
  EXPECT_TRUE(Near(PixelAt(image.get(), 70, 70), RedRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 40, 40), White));
}

TEST(SavedStates, RelativeRestoreBringsBackBrushAndMapping) {
  const auto image = drawEmf([](TEmfBuilder& e) {
    e.Record(SAVEDC, {});
    e.SolidBrush(3, Blue).Select(3);
    // If this mapping outlived the restore, 20 units would cover 192 pixels and (40, 40) would be
    // painted. A brush that outlived it would show as blue at (10, 10).
    e.Record(SETMAPMODE, {8}).Record(SETWINDOWEXTEX, {10, 10}).Record(SETVIEWPORTEXTEX, {96, 96});
    e.Record(RESTOREDC, {-1});
    e.Rectangle(0, 0, 20, 20);
  });
  EXPECT_TRUE(Near(PixelAt(image.get(), 10, 10), RedRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 40, 40), White));  // not enlarged
}

TEST(SavedStates, AbsoluteRestoreAndOutOfRangeRestore) {
  const auto image = drawEmf([](TEmfBuilder& e) {
    // Creating a brush does not select it, so the first saved state still holds the red one.
    e.SolidBrush(3, Green).SolidBrush(4, Blue).SolidBrush(5, Yellow);
    e.Record(SAVEDC, {}).Select(3);  // saved 1: red
    e.Record(SAVEDC, {}).Select(4);  // saved 2: green
    e.Record(SAVEDC, {}).Select(5);  // saved 3: blue
    e.Record(RESTOREDC, {-7});       // beyond the saved states: nothing happens
    e.Rectangle(0, 0, 20, 20);       // yellow
    // A positive number names a saved state counted from the first. Restoring state 2 also drops
    // state 3, which leaves only state 1 for the relative restore that follows.
    e.Record(RESTOREDC, {2});        // the state of the second SaveDC
    e.Rectangle(20, 0, 40, 20);      // green
    e.Record(RESTOREDC, {-1});       // one level back: the first
    e.Rectangle(40, 0, 60, 20);      // red
  });
  EXPECT_TRUE(Near(PixelAt(image.get(), 10, 10), YellowRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 30, 10), GreenRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 50, 10), RedRgb));
}

TEST(Clipping, IntersectExcludeAndRestore) {
  const auto image = drawEmf([](TEmfBuilder& e) {
    e.Record(SAVEDC, {});
    e.Record(INTERSECTCLIPRECT, {10, 10, 50, 50});
    // The clip is now the square from 10 to 50 with a hole from 20 to 30.
    e.Record(EXCLUDECLIPRECT, {20, 20, 30, 30});
    e.Rectangle(0, 0, 96, 48);
    e.Record(RESTOREDC, {-1});
    // Lies apart from the first rectangle and outside the old clip, so red at (90, 90) can only
    // come from the restored state.
    e.Rectangle(0, 60, 96, 96);  // no clip any more
  });
  EXPECT_TRUE(Near(PixelAt(image.get(), 15, 15), RedRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 25, 25), White));  // excluded
  EXPECT_TRUE(Near(PixelAt(image.get(), 5, 5), White));    // outside the intersection
  EXPECT_TRUE(Near(PixelAt(image.get(), 60, 20), White));
  EXPECT_TRUE(Near(PixelAt(image.get(), 90, 90), RedRgb));
}

TEST(Clipping, RegionsAndPaths) {
  const auto image = drawEmf([](TEmfBuilder& e) {
    QByteArray select;
    const QByteArray region = regionOf(0, 0, 30, 30);
    // The payload is the byte count of the region data, the combine mode and then the data.
    PutU32(select, region.size());
    PutU32(select, 5);  // RGN_COPY
    e.RecordBytes(EXTSELECTCLIPRGN, select + region);
    e.Rectangle(0, 0, 96, 40);
    e.Record(EXTSELECTCLIPRGN, {0, 5});  // no region: the clip is removed
    // Between the two path records the rectangle is added to the path and not painted.
    e.Record(BEGINPATH, {}).Rectangle(60, 60, 80, 80).Record(ENDPATH, {});
    e.Record(SELECTCLIPPATH, {5});
    // Far larger than the path, so that white at (40, 70) shows the clip at work.
    e.Rectangle(0, 50, 96, 96);
  });
  EXPECT_TRUE(Near(PixelAt(image.get(), 20, 20), RedRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 40, 20), White));
  EXPECT_TRUE(Near(PixelAt(image.get(), 70, 70), RedRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 40, 70), White));
}

TEST(Clipping, WmfSavedStateKeepsTextSettings) {
  // Saving a state must not reset text alignment or colour.
  TWmfBuilder wmf(0, 0, 200, 60, 96);
  // The colour is two words, low word first: 0x00FF and 0 make 0x000000FF, red in the lowest byte.
  // The text is drawn between save and restore, with settings made before the save.
  wmf.Record(0x0209, {0x00FF, 0})  // text colour red
      .Record(0x012E, {2})         // TA_RIGHT
      .Record(0x0102, {1})         // transparent background
      .Font(-30, 0, "DejaVu Sans")
      .Select(0)
      .Record(0x001E, {})
      .TextOut(190, 10, "Beam")
      .Record(0x0127, {-1});
  const auto image = RasteriseData(wmf.Finish(), "text.wmf");
  const TInkBox ink = InkBox(image.get());
  ASSERT_FALSE(ink.Empty());
  // Right aligned text ends at its reference point, x = 190; left aligned it would start there.
  // One pixel is allowed for antialiasing.
  EXPECT_LE(ink.Right, 191);
  EXPECT_GT(ink.Left, 100);
  bool red = false;
  for (int y = ink.Top; y <= ink.Bottom; ++y)
    for (int x = ink.Left; x <= ink.Right; ++x)
      red |= Near(PixelAt(image.get(), x, y), RedRgb, 60);
  EXPECT_TRUE(red);
}
