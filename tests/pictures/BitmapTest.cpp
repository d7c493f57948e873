// Bitmaps inside metafiles: DIB formats, compression, source rectangles,
// truncated bits and the mask + image pairs that stand for transparency.

#include <gtest/gtest.h>

#include <array>

#include "common/TestSupport.h"
#include "pictures/MetafileBuilder.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

constexpr std::uint32_t SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6;

// BGRA colour-table entries.
constexpr std::uint32_t tRed = 0x00FF0000, tGreen = 0x0000FF00, tBlue = 0x000000FF,
                        tYellow = 0x00FFFF00, tBlack = 0, tWhite = 0x00FFFFFF;

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values)
    b.append(static_cast<char>(v));
  return b;
}

// A 2 x 2 bitmap drawn onto a 40 x 40 picture; the four quadrant colours,
// top left, top right, bottom left, bottom right.
std::array<TRgb, 4> quadrants(const QByteArray& info, const QByteArray& bits) {
  TEmfBuilder emf(40, 40);
  emf.StretchDib(0, 0, 40, 40, 2, 2, info, bits);
  const auto image = RasteriseData(emf.Finish());
  return {PixelAt(image.get(), 10, 10), PixelAt(image.get(), 30, 10), PixelAt(image.get(), 10, 30),
          PixelAt(image.get(), 30, 30)};
}

}  // namespace

struct TDibCase {
  const char* Name;
  QByteArray Info;
  QByteArray Bits;
};

class DibFormats : public ::testing::TestWithParam<TDibCase> {};

// Every format paints blue, yellow over red, green (the bottom row comes
// first in the bits of a bottom-up bitmap).
TEST_P(DibFormats, PaintTheirColours) {
  const TDibCase& c = GetParam();
  const auto q = quadrants(c.Info, c.Bits);
  EXPECT_TRUE(Near(q[0], BlueRgb)) << c.Name;
  EXPECT_TRUE(Near(q[1], YellowRgb)) << c.Name;
  EXPECT_TRUE(Near(q[2], RedRgb)) << c.Name;
  EXPECT_TRUE(Near(q[3], GreenRgb)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DibFormats,
    ::testing::Values(TDibCase{"rgb24", BitmapInfo(2, 2, 24),
                               bytes({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0})},
                      TDibCase{"topdown24", BitmapInfo(2, -2, 24),
                               bytes({255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})},
                      TDibCase{"rgb32", BitmapInfo(2, 2, 32),
                               bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0})},
                      TDibCase{"rgb555", BitmapInfo(2, 2, 16),
                               bytes({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xE0, 0x7F})},
                      TDibCase{"palette8", BitmapInfo(2, 2, 8, 0, {tRed, tGreen, tBlue, tYellow}),
                               bytes({0, 1, 0, 0, 2, 3, 0, 0})},
                      TDibCase{"palette4", BitmapInfo(2, 2, 4, 0, {tRed, tGreen, tBlue, tYellow}),
                               bytes({0x01, 0, 0, 0, 0x23, 0, 0, 0})},
                      TDibCase{"rle8", BitmapInfo(2, 2, 8, 1, {tRed, tGreen, tBlue, tYellow}),
                               bytes({1, 0, 1, 1, 0, 0, 1, 2, 1, 3, 0, 1})},
                      TDibCase{"rle8 absolute",
                               BitmapInfo(2, 2, 8, 1, {tRed, tGreen, tBlue, tYellow}),
                               bytes({1, 0, 1, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 1})},
                      TDibCase{"rle4", BitmapInfo(2, 2, 4, 2, {tRed, tGreen, tBlue, tYellow}),
                               bytes({2, 0x01, 0, 0, 2, 0x23, 0, 1})}),
    [](const auto& info) {
      std::string name = info.param.Name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(DibFormats, MonochromeUsesItsColourTable) {
  const auto q =
      quadrants(BitmapInfo(2, 2, 1, 0, {tBlack, tWhite}), bytes({0x40, 0, 0, 0, 0x80, 0, 0, 0}));
  EXPECT_TRUE(Near(q[0], White));
  EXPECT_TRUE(Near(q[1], BlackRgb));
  EXPECT_TRUE(Near(q[2], BlackRgb));
  EXPECT_TRUE(Near(q[3], White));
}

TEST(DibFormats, TruncatedBitsDrawTheRowsThereAre) {
  // Only the bottom row (red, green) is present.
  const auto q = quadrants(BitmapInfo(2, 2, 24), bytes({0, 0, 255, 0, 255, 0}).leftJustified(8, 0));
  EXPECT_TRUE(Near(q[0], White));
  EXPECT_TRUE(Near(q[2], RedRgb));
  EXPECT_TRUE(Near(q[3], GreenRgb));
}

TEST(DibFormats, SourceRectangleOfABottomUpBitmap) {
  // Source (1, 0) of size 1 x 1 counts from the bottom: the green pixel.
  TEmfBuilder emf(40, 40);
  QByteArray record;
  for (std::int32_t v : {0, 0, 40, 40, 0, 0, 1, 0, 1, 1})
    PutU32(record, v);
  const QByteArray info = BitmapInfo(2, 2, 24);
  const QByteArray bits = bytes({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0});
  for (std::uint32_t v : {80u, std::uint32_t(info.size()), std::uint32_t(80 + info.size()),
                          std::uint32_t(bits.size()), 0u, 0x00CC0020u, 40u, 40u})
    PutU32(record, v);
  emf.RecordBytes(81, record + info + bits);
  const auto image = RasteriseData(emf.Finish());
  EXPECT_TRUE(Near(PixelAt(image.get(), 5, 5), GreenRgb));
  EXPECT_TRUE(Near(PixelAt(image.get(), 35, 35), GreenRgb));
}

// A mask drawn with SRCPAINT (white where the image shows) and the image
// with SRCAND, as LibreOffice writes transparent bitmaps: the background
// shows through where the mask is black.
TEST(MaskedBitmaps, PairBecomesTransparency) {
  const QByteArray mask = bytes({255, 255, 255, 0, 0, 0, 0, 0});     // white | black
  const QByteArray image = bytes({0, 0, 255, 255, 255, 255, 0, 0});  // red | white
  TEmfBuilder emf(40, 20);
  emf.NullPen(1).Select(1).SolidBrush(2, Blue).Select(2).Rectangle(0, 0, 40, 20);
  emf.StretchDib(0, 0, 40, 20, 2, 1, BitmapInfo(2, 1, 24), mask, SRCPAINT);
  emf.StretchDib(0, 0, 40, 20, 2, 1, BitmapInfo(2, 1, 24), image, SRCAND);
  const auto picture = RasteriseData(emf.Finish());
  EXPECT_TRUE(Near(PixelAt(picture.get(), 10, 10), RedRgb));
  EXPECT_TRUE(Near(PixelAt(picture.get(), 30, 10), BlueRgb));
}

TEST(MaskedBitmaps, WmfFixtureImageIsRoundWithTransparentCorners) {
  const auto image = RasteriseData(
      testsupport::ReadFile(testsupport::DataPath("metafiles/lo_drawing.wmf")), "lo.wmf");
  // The bitmap spans 9604..11204 x 4054..5254 of 11210 x 7210 units.
  const int left = 9604 * 424 / 11210, top = 4054 * 273 / 7210;
  const int right = 11204 * 424 / 11210, bottom = 5254 * 273 / 7210;
  EXPECT_TRUE(Near(PixelAt(image.get(), left + 1, top + 1), White, 10));
  EXPECT_TRUE(Near(PixelAt(image.get(), right - 2, bottom - 2), White, 10));
  const TRgb centre = PixelAt(image.get(), (left + right) / 2, (top + bottom) / 2);
  EXPECT_FALSE(Near(centre, White, 30));
}
