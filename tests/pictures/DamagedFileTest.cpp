// Damaged pictures: every fixture cut short at many lengths and with bytes
// changed at random (fixed seed) must load with an error or draw what it
// has, never crash, hang or read past its data (the sanitizer build checks
// the last). Hostile sizes are refused quickly.

#include <cairo-pdf.h>

#include <gtest/gtest.h>
#include <QtEndian>
#include <array>
#include <chrono>
#include <limits>
#include <random>

#include "common/TestSupport.h"
#include "pictures/MetafileBuilder.h"
#include "pictures/Picture.h"
#include "pictures/RasterSupport.h"
#include "pictures/emf/EmfPlayer.h"

using namespace testpictures;

namespace {

// Loads and, when that works, draws into a small bitmap (and, now and then,
// into a PDF); answers whether it loaded.
bool loadAndDraw(const QByteArray& data, bool alsoPdf = false) {
  TPicture picture;
  try {
    picture.LoadFromData(data, "damaged");
  } catch (const EPictureError& e) {
    EXPECT_FALSE(e.Message().isEmpty());
    return false;
  }
  EXPECT_GT(picture.Width(), 0);
  EXPECT_GT(picture.Height(), 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 96, 64);
  cairo_t* cr = cairo_create(surface);
  picture.Draw(cr, 0, 0, 96, 64);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (alsoPdf) {
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
        [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr,
        100, 100);
    cairo_t* pcr = cairo_create(pdf);
    picture.Draw(pcr, 0, 0, 100, 100);
    EXPECT_EQ(cairo_status(pcr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(pcr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
  }
  return true;
}

const char* const fixtures[] = {
    "metafiles/gnuplot_plot.emf", "metafiles/inkscape_drawing.emf", "metafiles/libemf_gdi.emf",
    "metafiles/lo_drawing.emf",   "metafiles/inkscape_drawing.wmf", "metafiles/lo_drawing.wmf",
    "pictures/pattern.png"};

}  // namespace

class DamagedFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedFiles, TruncatedAtManyLengths) {
  const QByteArray data = testsupport::ReadFile(testsupport::DataPath(GetParam()));
  // Every length inside the headers, then lengths spread over the records.
  std::vector<int> lengths;
  for (int n = 0; n < 128 && n < data.size(); n += 3)
    lengths.push_back(n);
  for (int i = 1; i <= 32; ++i)
    lengths.push_back(static_cast<int>(data.size() * i / 33));
  int loaded = 0;
  for (int n : lengths)
    loaded += loadAndDraw(data.left(n), n % 5 == 0);
  EXPECT_TRUE(loadAndDraw(data, true));
  // Metafiles cut after their header still draw what they have.
  if (!QString(GetParam()).endsWith(".png")) {
    EXPECT_GE(loaded, 20);
  }
}

TEST_P(DamagedFiles, RandomBytesAndSizeFields) {
  const QByteArray original = testsupport::ReadFile(testsupport::DataPath(GetParam()));
  std::mt19937 random(20240615);
  std::uniform_int_distribution<int> byteValue(0, 255);
  const std::uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000, 0xFFFF};
  for (int round = 0; round < 40; ++round) {
    QByteArray data = original;
    std::uniform_int_distribution<int> position(0, static_cast<int>(data.size()) - 4);
    for (int k = 0; k < 6; ++k)
      data[position(random)] = static_cast<char>(byteValue(random));
    // Counts and sizes: a 32-bit word set to an extreme value.
    const int at = position(random) & ~3;
    const std::uint32_t v = extremes[round % std::size(extremes)];
    for (int i = 0; i < 4; ++i)
      data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    loadAndDraw(data, round % 6 == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFiles, ::testing::ValuesIn(fixtures));

TEST(HostileSizes, BitmapsClaimingBillionsOfPixelsAreRefusedQuickly) {
  const auto start = std::chrono::steady_clock::now();
  // A DIB of 100000 x 100000 pixels with four bytes of bits, and one of
  // 30000 x 30000 RLE pixels whose data reaches one row.
  TEmfBuilder emf(40, 40);
  emf.StretchDib(0, 0, 40, 40, 100000, 100000, BitmapInfo(100000, 100000, 24), QByteArray(4, 0));
  emf.StretchDib(0, 0, 40, 40, 30000, 30000, BitmapInfo(30000, 30000, 8, 1, {0x00FF0000}),
                 QByteArray::fromHex("ff00ff00ff000001"));
  // A record whose size points far past the end of the file.
  emf.Record(43, {0, 0, 10, 10});
  QByteArray data = emf.Finish();
  EXPECT_TRUE(loadAndDraw(data));
  const int sizeAt = data.size() - 20 - 24 + 4;
  for (int i = 0; i < 4; ++i)
    data[sizeAt + i] = static_cast<char>(0x7F);
  EXPECT_TRUE(loadAndDraw(data));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HostileSizes, HeaderExtentsBeyondThirtyTwoBitsAreNoArithmeticFault) {
  // The sanitizer build once stopped here: the frame's and the bounds'
  // right minus left overflowed a 32-bit integer.
  constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  const QByteArray emf = TEmfBuilder(40, 40).Rectangle(0, 0, 10, 10).Finish();
  const auto withHeader = [&](std::array<std::int32_t, 4> bounds,
                              std::array<std::int32_t, 4> frame) {
    QByteArray data = emf;
    for (int i = 0; i < 4; ++i) {
      qToLittleEndian(bounds[i], data.data() + 8 + 4 * i);
      qToLittleEndian(frame[i], data.data() + 24 + 4 * i);
    }
    return data;
  };
  for (const QByteArray& data :
       {withHeader({0, 0, 40, 40}, {lo, lo, hi, hi}), withHeader({lo, lo, hi, hi}, {0, 0, 0, 0}),
        withHeader({hi, hi, lo, lo}, {hi, hi, lo, lo})})
    loadAndDraw(data);  // refused or drawn, without undefined behaviour
}

TEST(HostileSizes, DeepSaveStatesAndManyObjects) {
  TEmfBuilder emf(40, 40);
  for (int i = 0; i < 20000; ++i)
    emf.Record(33, {});  // SaveDC
  for (int i = 0; i < 2000; ++i)
    emf.SolidBrush(70000 + i, 0);                           // beyond the object table
  emf.Record(34, {-100000}).Record(34, {1 << 30});          // RestoreDC out of range
  emf.Record(37, {static_cast<std::int32_t>(0x80001234)});  // no such stock object
  EXPECT_TRUE(loadAndDraw(emf.Finish()));
}

namespace {

// Three texts of `chars` letters "H", 100 pixels apart, in a 30-pixel font:
// header, font and selection, then one poly-text record.
QByteArray polyTextPicture(int chars) {
  TEmfBuilder emf(320, 60);
  emf.Font(1, -30, "DejaVu Sans").Select(1).PolyTextOutW({10, 110, 210}, 10, QString(chars, 'H'));
  return emf.Finish();
}

// Which 100-pixel columns of a poly-text picture got ink, played with a
// budget of so many records.
std::vector<bool> columnsWithInk(const QByteArray& data, std::size_t maxRecords) {
  const metafile::TByteView view(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                 static_cast<std::size_t>(data.size()));
  metafile::TEmfHeader header;
  QString reason;
  EXPECT_TRUE(metafile::ParseEmfHeader(view, header, reason)) << reason.toStdString();
  const int width = 100 * 3 + 20;
  docengine::TCairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, 60));
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  metafile::TPlaybackLimits limits;
  limits.MaxRecords = maxRecords;
  metafile::PlayEmf(view, header, cr, {0, 0, double(width), 60}, 1, limits);
  cairo_destroy(cr);
  std::vector<bool> ink;
  for (int column = 0; column < 3; ++column)
    ink.push_back(!InkBox(image.get(), 100 * column, 0, 100 * column + 99, 59).Empty());
  return ink;
}

}  // namespace

TEST(HostileSizes, EveryTextOfAPolyTextRecordCountsAgainstThePlaybackBudget) {
  // A poly-text record of a few kilobytes can name its whole string
  // thousands of times; once drawn as one record, fuzzing found files of
  // 19 KB that played for half a minute under the sanitizers.
  const QByteArray data = polyTextPicture(2);
  EXPECT_EQ(columnsWithInk(data, 100), (std::vector<bool>{true, true, true}));
  // Header, font and selection are three records; the first text is the
  // fourth, each further text one more.
  EXPECT_EQ(columnsWithInk(data, 4), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(columnsWithInk(data, 5), (std::vector<bool>{true, true, false}));
}

TEST(HostileSizes, TextsOfMoreThan8192CharactersAreNotDrawn) {
  // As GDI refuses them; laying out such a text is what made the slow
  // files slow.
  for (const auto& [chars, drawn] : {std::pair{8192, true}, std::pair{8193, false}}) {
    SCOPED_TRACE(chars);
    const QString text(chars, QChar('H'));
    TEmfBuilder emf(60, 40);
    emf.Font(1, -20, "DejaVu Sans").Select(1).TextOutW(5, 5, text);
    EXPECT_EQ(!InkBox(RasteriseData(emf.Finish()).get()).Empty(), drawn);
    EXPECT_EQ(columnsWithInk(polyTextPicture(chars), 100)[0], drawn);
  }
}
