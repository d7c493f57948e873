// The fixtures made by real writers, rasterised by our player, against
// LibreOffice's renders of the same files (pictures centred on an A4 page
// at 96 pixels per inch).

#include <gtest/gtest.h>

#include <functional>

#include "common/TestSupport.h"
#include "pictures/ImageCompare.h"
#include "pictures/RasterSupport.h"

using namespace testpictures;

namespace {

struct TSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TSurfaceDeleter>;

TSurface loadPng(const QString& path) {
  return TSurface(cairo_image_surface_create_from_png(path.toLocal8Bit().constData()));
}

// Page renders hold the picture in the middle of the page.
double mismatchWithReference(cairo_surface_t* ours, const QString& reference) {
  const TSurface page = loadPng(reference);
  EXPECT_EQ(cairo_surface_status(page.get()), CAIRO_STATUS_SUCCESS) << reference.toStdString();
  const int w = cairo_image_surface_get_width(ours), h = cairo_image_surface_get_height(ours);
  const int x = (cairo_image_surface_get_width(page.get()) - w) / 2;
  const int y = (cairo_image_surface_get_height(page.get()) - h) / 2;
  return BestInkMismatch(ours, page.get(), x, y, 3);
}

// One mismatch threshold for all fixtures: our renders, with DejaVu in place
// of the Liberation fonts, measured at most 0.11; renders without their text
// or with black in place of coloured outlines measured 0.39 and more.
constexpr double maxMismatch = 0.25;

}  // namespace

class FixtureRenders : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureRenders, LookLikeLibreOfficesRender) {
  const QString name = QString::fromLatin1(GetParam());
  TPicture picture;
  picture.LoadFromFile(testsupport::DataPath("metafiles/" + name));
  const auto ours = picture.RasterizeToSurface();
  QString reference = name;
  reference.replace('.', '_');
  const double mismatch = mismatchWithReference(
      ours.get(), testsupport::DataPath("metafiles/references/" + reference + ".png"));
  EXPECT_LT(mismatch, maxMismatch) << name.toStdString();
  RecordProperty("mismatch", QString::number(mismatch, 'f', 4).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureRenders,
                         ::testing::Values("gnuplot_plot.emf", "inkscape_drawing.emf",
                                           "libemf_gdi.emf", "lo_drawing.emf",
                                           "inkscape_drawing.wmf", "lo_drawing.wmf"));

namespace {

// A copy of an RGB24 image with `change` applied to every pixel.
TSurface changed(cairo_surface_t* image,
                 const std::function<std::uint32_t(int, int, std::uint32_t)>& change) {
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  TSurface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_surface_flush(image);
  cairo_surface_flush(out.get());
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(out.get()) +
                                                 y * cairo_image_surface_get_stride(out.get()));
    for (int x = 0; x < w; ++x)
      dst[x] = change(x, y, src[x]);
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

}  // namespace

// The metric must be able to fail: a blank picture, swapped colours, a
// missing line of text and another fixture's render are far from the
// reference.
TEST(FixtureRenders, MetricRejectsWrongRenders) {
  TPicture picture;
  picture.LoadFromFile(testsupport::DataPath("metafiles/lo_drawing.emf"));
  const auto ours = picture.RasterizeToSurface();
  const QString reference = testsupport::DataPath("metafiles/references/lo_drawing_emf.png");
  ASSERT_LT(mismatchWithReference(ours.get(), reference), maxMismatch);

  const auto blank = changed(ours.get(), [](int, int, std::uint32_t) { return 0xFFFFFFFFu; });
  EXPECT_GT(mismatchWithReference(blank.get(), reference), 0.5);

  const auto swapped = changed(ours.get(), [](int, int, std::uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16);
  });
  EXPECT_GT(mismatchWithReference(swapped.get(), reference), 1.5 * maxMismatch);

  // The last line holds only text: "日本語 テスト 応力" and "Rev. C".
  const auto withoutText =
      changed(ours.get(), [](int, int y, std::uint32_t p) { return y >= 232 ? 0xFFFFFFFFu : p; });
  EXPECT_GT(mismatchWithReference(withoutText.get(), reference), 1.5 * maxMismatch);

  EXPECT_GT(mismatchWithReference(ours.get(),
                                  testsupport::DataPath("metafiles/references/libemf_gdi_emf.png")),
            1.5 * maxMismatch);
}
