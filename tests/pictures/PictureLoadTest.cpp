// Kind, natural size and load errors of picture files.

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "common/TestSupport.h"
#include "pictures/MetafileBuilder.h"
#include "pictures/Picture.h"
#include "pictures/gdi/MetafileHeader.h"

using namespace testpictures;
using testsupport::DataPath;

namespace {

QString fixture(const char* name) {
  return DataPath(QStringLiteral("metafiles/") + QLatin1String(name));
}

// The message of the EPictureError that loading `data` raises.
QString loadError(const QByteArray& data, const QString& name = "broken.wmf") {
  // An empty result means that loading succeeded, so a test looking for a reason in it fails.
  TPicture picture;
  try {
    picture.LoadFromData(data, name);
  } catch (const EPictureError& e) {
    return e.Message();
  }
  return QString();
}

}  // namespace

struct TFixtureSize {
  const char* File;
  TPictureKind Kind;
  int Width, Height;
};

class PictureFixtureSize : public ::testing::TestWithParam<TFixtureSize> {};

// Placeable WMF: (Right - Left) * 96 / Inch, EMF: the frame in 0.01 mm at
// 96 PPI, both rounded as MulDiv does.
TEST_P(PictureFixtureSize, NaturalSizeAndKind) {
  const TFixtureSize& c = GetParam();
  TPicture picture;
  picture.LoadFromFile(fixture(c.File));
  EXPECT_EQ(picture.Kind(), c.Kind);
  EXPECT_TRUE(picture.IsMetafile());
  // The flag has to agree with the kind: true for the enhanced format, false for a placeable file.
  EXPECT_EQ(picture.Enhanced(), c.Kind == pkEnhancedMetafile);
  EXPECT_EQ(picture.Width(), c.Width);
  EXPECT_EQ(picture.Height(), c.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PictureFixtureSize,
    ::testing::Values(TFixtureSize{"gnuplot_plot.emf", pkEnhancedMetafile, 638, 399},
                      TFixtureSize{"inkscape_drawing.emf", pkEnhancedMetafile, 457, 302},
                      TFixtureSize{"libemf_gdi.emf", pkEnhancedMetafile, 567, 378},
                      TFixtureSize{"lo_drawing.emf", pkEnhancedMetafile, 424, 272},
                      TFixtureSize{"inkscape_drawing.wmf", pkPlaceableWmf, 453, 302},
                      TFixtureSize{"lo_drawing.wmf", pkPlaceableWmf, 424, 273}));

// MulDiv rounds halves away from zero (not to even, not down).
TEST(PictureSize, PlaceableBoxRoundsLikeMulDiv) {
  // 1, 3 and 5 units at 192 per inch are 0.5, 1.5 and 2.5 pixels. The last one tells the rules
  // apart: rounding to even would give 2, not 3. The negative extent, a box with swapped edges,
  // must still give a positive size.
  struct TCase {
    int Extent, Inch, Ppi, Pixels;
  } cases[] = {{1, 192, 96, 1},       {3, 192, 96, 2},         {5, 192, 96, 3},
               {7210, 2540, 96, 273}, {11210, 2540, 120, 530}, {-1440, 1440, 96, 96}};
  for (const TCase& c : cases)
    EXPECT_EQ(metafile::PlaceableWmfPixels(c.Extent, c.Inch, c.Ppi), c.Pixels)
        << c.Extent << " at " << c.Inch << " units per inch";
  // -1.5 goes to -2, away from zero.
  EXPECT_EQ(metafile::MulDiv(-3, 1, 2), -2);
  // A zero divisor gives -1, as the Win32 function does.
  EXPECT_EQ(metafile::MulDiv(5, 1, 0), -1);
}

TEST(PictureSize, FollowsThePixelsPerInch) {
  TPicture picture;
  picture.LoadFromFile(fixture("lo_drawing.wmf"), 120);
  EXPECT_EQ(picture.Width(), 530);  // 11210 * 120 / 2540 = 529.6
  // The same object is loaded again, so the new file and resolution must replace the earlier size.
  picture.LoadFromFile(fixture("libemf_gdi.emf"), 192);
  EXPECT_EQ(picture.Width(), 1134);  // 15000 * 192 / 2540 = 1133.9
}

TEST(PictureSize, PngIsItsPixelSize) {
  TPicture picture;
  picture.LoadFromFile(DataPath("pictures/pattern.png"));
  EXPECT_EQ(picture.Kind(), pkPng);
  EXPECT_FALSE(picture.IsMetafile());
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 48);
}

TEST(PictureSize, StandardWmfTakesItsWindowAt96Units) {
  // The box given here never reaches the file, because the standard form is written without the
  // placeable header.
  TWmfBuilder wmf(0, 0, 0, 0, 96);
  // Origin and extent are stored y first: 100 is the height and 200 the width. At 96 units per
  // inch a unit is one pixel.
  wmf.Record(0x020B, {10, 20}).Record(0x020C, {100, 200});
  TPicture picture;
  picture.LoadFromData(wmf.FinishStandard(), "standard.wmf");
  EXPECT_EQ(picture.Kind(), pkStandardWmf);
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_EQ(picture.Height(), 100);
  EXPECT_TRUE(
      loadError(TWmfBuilder(0, 0, 0, 0, 96).FinishStandard()).contains("sets no picture size"));
}

// The content decides, not the extension.
TEST(PictureKind, ToldByContent) {
  QTemporaryDir dir;
  const QString metafileAsPng = dir.filePath("plot.png");
  const QString pngAsWmf = dir.filePath("image.WMF");
  // Each file gets the other kind's extension, one of them in capitals, so a decision by name
  // would fail both ways.
  testsupport::WriteFile(metafileAsPng, testsupport::ReadFile(fixture("lo_drawing.wmf")));
  testsupport::WriteFile(pngAsWmf, testsupport::ReadFile(DataPath("pictures/pattern.png")));
  EXPECT_EQ(PictureFileKind(metafileAsPng), pkPlaceableWmf);
  EXPECT_EQ(PictureFileKind(pngAsWmf), pkPng);
  EXPECT_EQ(PictureFileKind(fixture("gnuplot_plot.emf")), pkEnhancedMetafile);
  // A missing file gives the unknown kind here, while loading one raises an error.
  EXPECT_EQ(PictureFileKind(dir.filePath("missing.emf")), pkUnknown);
  TPicture picture;
  picture.LoadFromFile(metafileAsPng);
  EXPECT_EQ(picture.Kind(), pkPlaceableWmf);
  picture.LoadFromFile(pngAsWmf);
  EXPECT_EQ(picture.Kind(), pkPng);
}

TEST(PictureErrors, AFifoOrAFolderIsRefusedWithoutWaitingForAWriter) {
  // A FIFO named as a chapter's picture once kept the run waiting for ever.
  QTemporaryDir dir;
  const QString fifo = dir.filePath("plot.wmf");
  ASSERT_TRUE(testsupport::MakeFifo(fifo));
  QDir().mkpath(dir.filePath("folder.png"));
  for (const QString& path : {fifo, dir.filePath("folder.png")}) {
    QString message;
    // Starts with a wrong kind, so that the unknown kind expected below must really have been
    // returned.
    TPictureKind kind = pkPng;
    // Both the kind check and the load run inside the helper, since either could block on opening
    // a FIFO that nobody writes to. If the load raised nothing, the message would stay empty and
    // the check for the path would fail.
    EXPECT_TRUE(testsupport::EndsWithoutAWriter(fifo, [&] {
      kind = PictureFileKind(path);
      try {
        TPicture().LoadFromFile(path);
      } catch (const EPictureError& e) {
        message = e.Message();
      }
    })) << path.toStdString();
    EXPECT_EQ(kind, pkUnknown);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
  }
}

TEST(PictureErrors, NameTheFileAndSayWhy) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.emf");
  TPicture picture;
  try {
    picture.LoadFromFile(missing);
    FAIL() << "a missing file loaded";
  } catch (const EPictureError& e) {
    EXPECT_TRUE(e.Message().contains(missing));
    EXPECT_TRUE(e.Message().contains("No such file")) << e.Message().toStdString();
    // The system's reason is built into a sentence, so this guards against a missing full stop and
    // a doubled one.
    EXPECT_TRUE(e.Message().endsWith(QLatin1Char('.')) &&
                !e.Message().endsWith(QLatin1String("..")))
        << "one full stop: " << e.Message().toStdString();
  }

  QByteArray hugePng = testsupport::ReadFile(DataPath("pictures/pattern.png"));
  // A PNG stores width and height at byte 16, after 8 bytes of signature and 8 of chunk length and
  // type. 0x000186A0 is 100000. The chunk's CRC is not renewed, yet the size is the reason
  // expected.
  hugePng.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));  // 100000 x 100000
  QByteArray zeroInch = testsupport::ReadFile(fixture("lo_drawing.wmf"));
  // Units per inch follow the 4 byte key, the 2 byte handle and the 8 byte box, hence offset 14.
  // The checksum is left as it was; the message must still name the units.
  zeroInch[14] = 0;
  zeroInch[15] = 0;
  // 60 bytes keep the signature, so the data is still recognised as an enhanced metafile, but end
  // before the device size at byte 72.
  const QByteArray emfHeader = testsupport::ReadFile(fixture("libemf_gdi.emf")).left(60);

  struct TCase {
    QByteArray Data;
    const char* Reason;
  } cases[] = {{QByteArray(), "empty"},
               {QByteArray("hello, world"), "neither a PNG image nor a Windows metafile"},
               {hugePng, "100000 x 100000"},
               {testsupport::ReadFile(DataPath("pictures/pattern.png")).left(40), "damaged"},
               {zeroInch, "0 units per inch"},
               {emfHeader, "header"}};
  for (const TCase& c : cases) {
    // The name is only a label for the message: the data comes from memory and no such file is
    // read.
    const QString message = loadError(c.Data, "/data/picture.bin");
    EXPECT_TRUE(message.contains(c.Reason)) << message.toStdString();
    EXPECT_TRUE(message.contains("\"/data/picture.bin\"")) << message.toStdString();
    EXPECT_FALSE(message.contains('\n'));
  }
}

TEST(PictureErrors, RasterisingRefusesHugeNaturalSizes) {
  // A frame of 10 x 10 metres is 37795 pixels a side.
  QByteArray emf = TEmfBuilder(10, 10).Finish();
  // Overwrites a 32-bit field in place, lowest byte first, without changing the length of the
  // data.
  const auto put = [&](int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      emf[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Right and bottom edge of the frame, after 8 bytes of type and size, 16 of bounds and the
  // frame's left and top. 1000000 units of 0.01 mm are 10 m, and 1000000 * 96 / 2540 = 37795.3.
  put(32, 1000000);
  put(36, 1000000);
  TPicture picture;
  // Loading must succeed and report the size; only turning the picture into pixels is refused.
  picture.LoadFromData(emf, "huge.emf");
  EXPECT_EQ(picture.Width(), 37795);
  try {
    picture.RasterizeToSurface();
    FAIL() << "a 1.4 gigapixel picture was rasterised";
  } catch (const EPictureError& e) {
    EXPECT_TRUE(e.Message().contains("huge.emf"));
    EXPECT_TRUE(e.Message().contains("37795 x 37795"));
  }
}
