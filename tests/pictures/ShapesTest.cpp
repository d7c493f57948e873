// Arcs and pies in both arc directions and under a flipped mapping, and the
// PDF output of metafiles staying vector graphics.

#include <cairo-pdf.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <array>

#include "common/TestSupport.h"
#include "pictures/MetafileBuilder.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

enum : std::uint32_t { SETMAPMODE = 17, SETVIEWPORTORGEX = 12, PIE = 47, SETARCDIRECTION = 57 };

// Which quadrants of a 100 x 100 picture a pie from the right (start) to
// the top (end) of a circle around (50, 50) fills: top right, top left,
// bottom left, bottom right.
std::array<bool, 4> pieQuadrants(bool clockwise, bool yUp) {
  TEmfBuilder emf(100, 100);
  emf.NullPen(1).Select(1).SolidBrush(2, Red).Select(2);
  if (clockwise) emf.Record(SETARCDIRECTION, {2});
  if (yUp) {
    // MM_LOMETRIC: 0.1 mm units, y grows upwards from the bottom edge.
    emf.Record(SETMAPMODE, {2}).Record(SETVIEWPORTORGEX, {0, 100});
    const int c = 132, r = 100;  // 50 pixels and a bit less than 38 pixels
    emf.Record(PIE, {c - r, c + r, c + r, c - r, c + r, c, c, c + r});
  } else {
    emf.Record(PIE, {12, 12, 88, 88, 88, 50, 50, 12});
  }
  const auto image = RasteriseData(emf.Finish());
  const auto filled = [&](int x, int y) { return Near(PixelAt(image.get(), x, y), RedRgb); };
  return {filled(65, 35), filled(35, 35), filled(35, 65), filled(65, 65)};
}

}  // namespace

TEST(Arcs, CounterclockwiseOnTheDeviceByDefault) {
  EXPECT_EQ(pieQuadrants(false, false), (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(pieQuadrants(true, false), (std::array<bool, 4>{false, true, true, true}));
}

TEST(Arcs, DirectionHoldsOnTheDeviceWhenTheMappingFlips) {
  // In the compatible graphics mode the direction is the device's: the pie
  // from the right to the top still covers the top right quadrant.
  EXPECT_EQ(pieQuadrants(false, true), (std::array<bool, 4>{true, false, false, false}));
}

// Metafiles drawn into a PDF stay paths and text: no bitmap appears but
// the ones the metafile holds, and the text is real text.
TEST(PdfOutput, MetafilesStayVector) {
  struct TCase {
    const char* File;
    int Images;  // bitmaps inside the metafile (with their masks)
  } cases[] = {{"gnuplot_plot.emf", 0}, {"libemf_gdi.emf", 0}, {"lo_drawing.wmf", 2}};
  QTemporaryDir dir;
  for (const TCase& c : cases) {
    TPicture picture;
    picture.LoadFromFile(testsupport::DataPath(QStringLiteral("metafiles/") + c.File));
    const QByteArray pdf = dir.filePath("out.pdf").toUtf8();
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.constData(), 600, 400);
    cairo_t* cr = cairo_create(surface);
    picture.Draw(cr, 10, 10, 10 + picture.Width() * 0.75, 10 + picture.Height() * 0.75);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const auto images = testsupport::Run("pdfimages", {"-list", QString::fromUtf8(pdf)});
    EXPECT_EQ(QString::fromUtf8(images.Stdout).trimmed().split('\n').size() - 2, c.Images)
        << c.File << "\n"
        << images.Stdout.toStdString();
    const auto fonts = testsupport::Run("pdffonts", {QString::fromUtf8(pdf)});
    EXPECT_GT(QString::fromUtf8(fonts.Stdout).trimmed().split('\n').size(), 2) << c.File;
  }
}

TEST(TextClipping, ExtTextOutClippedToItsRectangle) {
  // META_EXTTEXTOUT with ETO_CLIPPED: only the part inside x 0..30 shows.
  TWmfBuilder wmf(0, 0, 200, 50, 96);
  wmf.Record(0x0102, {1}).Font(-30, 0, "DejaVu Sans").Select(0);
  QByteArray p;
  for (int v : {10, 5, 8, 4, 0, 0, 30, 50})
    PutU16(p, static_cast<std::uint16_t>(v));
  p.append("WWWWWWWW");
  wmf.RecordBytes(0x0A32, p);
  const auto image = RasteriseData(wmf.Finish(), "clip.wmf");
  const TInkBox ink = InkBox(image.get());
  ASSERT_FALSE(ink.Empty());
  EXPECT_LE(ink.Right, 30);
  EXPECT_GE(ink.Left, 5);
}
