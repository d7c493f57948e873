// Text alignment, rotation, spacing arrays and code pages.

#include <cairo-pdf.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "common/TestSupport.h"
#include "pictures/MetafileBuilder.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

enum : std::uint32_t { SETTEXTALIGN = 22, SETBKMODE = 18, SETTEXTCOLOR = 24 };

// "HHHH" in a 20-pixel font at (100, 50) with the given alignment.
TInkBox alignedText(std::uint32_t align) {
  TEmfBuilder emf(200, 100);
  emf.Font(1, -20, "DejaVu Sans").Select(1);
  emf.Record(SETBKMODE, {1}).Record(SETTEXTALIGN, {static_cast<std::int32_t>(align)});
  emf.TextOutW(100, 50, "HHHH");
  const auto image = RasteriseData(emf.Finish());
  return InkBox(image.get());
}

// The text pdftotext reads from a picture drawn into a PDF page.
QString pdfText(const QByteArray& data, const QString& name) {
  TPicture picture;
  picture.LoadFromData(data, name);
  QTemporaryDir dir;
  const QByteArray pdf = dir.filePath("picture.pdf").toUtf8();
  cairo_surface_t* surface =
      cairo_pdf_surface_create(pdf.constData(), picture.Width(), picture.Height());
  cairo_t* cr = cairo_create(surface);
  picture.Draw(cr, 0, 0, picture.Width(), picture.Height());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  const auto run = testsupport::Run("pdftotext", {QString::fromUtf8(pdf), "-"});
  return QString::fromUtf8(run.Stdout);
}

}  // namespace

TEST(TextAlignment, ReferencePointPerFlags) {
  // Left/top: the ink starts right of and below the reference point.
  const TInkBox leftTop = alignedText(0);
  EXPECT_GE(leftTop.Left, 99);
  EXPECT_LE(leftTop.Left, 104);
  EXPECT_GE(leftTop.Top, 51);
  EXPECT_LE(leftTop.Top, 58);
  // Right/bottom: the ink ends left of and above it.
  const TInkBox rightBottom = alignedText(2 | 8);
  EXPECT_LE(rightBottom.Right, 101);
  EXPECT_GE(rightBottom.Right, 95);
  EXPECT_LE(rightBottom.Bottom, 49);
  EXPECT_GE(rightBottom.Bottom, 40);
  // Centre/baseline: the ink is centred on it and sits on it.
  const TInkBox centreBaseline = alignedText(6 | 24);
  EXPECT_NEAR(centreBaseline.CentreX(), 100, 2);
  EXPECT_NEAR(centreBaseline.Bottom, 49.5, 1.5);
  // All three have the width of the same text.
  EXPECT_NEAR(leftTop.Right - leftTop.Left, centreBaseline.Right - centreBaseline.Left, 2);
}

TEST(TextAlignment, EscapementRotatesCounterclockwise) {
  TEmfBuilder emf(100, 200);
  emf.Font(1, -20, "DejaVu Sans", 900).Select(1);
  emf.Record(SETBKMODE, {1}).Record(SETTEXTALIGN, {24});
  emf.TextOutW(50, 150, "HHHHH");
  const auto image = RasteriseData(emf.Finish());
  const TInkBox ink = InkBox(image.get());
  EXPECT_GT(ink.Bottom - ink.Top, 3 * (ink.Right - ink.Left));
  EXPECT_LE(ink.Bottom, 151);  // reads upwards from the reference point
  EXPECT_LE(ink.Right, 51);    // the baseline is on the right of the glyphs
}

TEST(TextSpacing, PlausibleDxIsFollowedJunkIsNot) {
  const auto width = [](std::initializer_list<int> dx) {
    TEmfBuilder emf(300, 60);
    emf.Font(1, -20, "DejaVu Sans").Select(1).Record(SETBKMODE, {1});
    emf.TextOutW(10, 10, "III", dx);
    const auto image = RasteriseData(emf.Finish());
    const TInkBox ink = InkBox(image.get());
    return ink.Right - ink.Left;
  };
  const int natural = width({});
  EXPECT_LT(natural, 30);
  EXPECT_GT(width({14, 14, 14}), 25);         // spread out as the writer asked
  EXPECT_EQ(width({100000, 5, 5}), natural);  // nonsense: natural spacing
}

TEST(TextCodePages, CharsetsDecodeThroughTheirCodePages) {
  // Windows-1253 "σ = 235 Ω", code page 936 "日本", 932 "テスト", 1252 "°".
  TWmfBuilder wmf(0, 0, 600, 200, 96);
  wmf.Record(0x0102, {1});
  wmf.Font(-20, 161, "DejaVu Sans").Select(0).TextOut(10, 10, "\xf3 = 235 \xd9");
  wmf.Font(-20, 134, "WenQuanYi Micro Hei").Select(1).TextOut(10, 50, "\xc8\xd5\xb1\xbe");
  wmf.Font(-20, 128, "IPAGothic").Select(2).TextOut(10, 90, "\x83\x65\x83\x58\x83\x67");
  wmf.Font(-20, 0, "DejaVu Sans").Select(3).TextOut(10, 130, "20\xb0");
  const QString text = pdfText(wmf.Finish(), "codepages.wmf");
  EXPECT_TRUE(text.contains(QString::fromUtf8("σ = 235 Ω"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("日本"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("テスト"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("20°"))) << text.toStdString();
}

TEST(TextCodePages, FixturesKeepTheirGreekAndChineseText) {
  const QString lo = pdfText(
      testsupport::ReadFile(testsupport::DataPath("metafiles/lo_drawing.wmf")), "lo_drawing.wmf");
  for (const char* expected : {"Beam B-12: Stress", "σ = 235 N/mm² Ω", "日本語", "応力", "Rev. C"})
    EXPECT_TRUE(lo.contains(QString::fromUtf8(expected))) << expected << " in " << lo.toStdString();
  const QString plot = pdfText(
      testsupport::ReadFile(testsupport::DataPath("metafiles/gnuplot_plot.emf")), "plot.emf");
  for (const char* expected : {"Deflection vs load (σ, δ)", "Load F [kN]", "δ [mm]"})
    EXPECT_TRUE(plot.contains(QString::fromUtf8(expected)))
        << expected << " in " << plot.toStdString();
}

TEST(TextAlignment, UpdateCurrentPositionChainsTexts) {
  const auto ink = [](bool chained) {
    TEmfBuilder emf(300, 60);
    emf.Font(1, -20, "DejaVu Sans").Select(1).Record(SETBKMODE, {1});
    if (chained) {
      emf.Record(27, {20, 10});                          // MoveToEx
      emf.Record(SETTEXTALIGN, {1});                     // TA_UPDATECP
      emf.TextOutW(200, 40, "AB").TextOutW(0, 0, "CD");  // positions are ignored
    } else {
      emf.TextOutW(20, 10, "ABCD");
    }
    const auto image = RasteriseData(emf.Finish());
    return InkBox(image.get());
  };
  const TInkBox chained = ink(true), whole = ink(false);
  EXPECT_NEAR(chained.Left, whole.Left, 1);
  EXPECT_NEAR(chained.Right, whole.Right, 2);
  EXPECT_NEAR(chained.Top, whole.Top, 1);
}
