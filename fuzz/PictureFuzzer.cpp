// The PNG and metafile loaders on arbitrary bytes: a picture loads or gives
// EPictureError naming the file; a loaded picture has a size, draws onto a
// small image and onto a PDF page, and (when small enough to be quick)
// rasterises at its natural size.

#include <cairo-pdf.h>
#include <cairo.h>

#include "FuzzSupport.h"
#include "pictures/Picture.h"

namespace {

const QString kName = QStringLiteral("fuzz-picture.bin");

cairo_status_t discard(void*, const unsigned char*, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

void drawOnImage(const TPicture& picture) {
  docengine::TCairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 32));
  cairo_t* cr = cairo_create(surface.get());
  picture.Draw(cr, 2, 3, 45, 30);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS || cairo_status(cr) == CAIRO_STATUS_NO_MEMORY,
             QString::fromUtf8(cairo_status_to_string(cairo_status(cr))));
  cairo_destroy(cr);
}

void drawOnPdf(const TPicture& picture) {
  docengine::TCairoSurface surface(
      cairo_pdf_surface_create_for_stream(&discard, nullptr, 200, 150));
  cairo_t* cr = cairo_create(surface.get());
  picture.Draw(cr, 10, 10, 190, 140);
  cairo_destroy(cr);
  cairo_surface_finish(surface.get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPicture picture;
  try {
    picture.LoadFromData(fuzzsupport::Bytes(data, size), kName);
  } catch (const EPictureError& e) {
    FUZZ_CHECK(e.Message().contains(kName), e.Message());
    return 0;
  }
  FUZZ_CHECK(!picture.Empty() && picture.Width() >= 0 && picture.Height() >= 0,
             QStringLiteral("%1 x %2").arg(picture.Width()).arg(picture.Height()));
  drawOnImage(picture);
  drawOnPdf(picture);
  if (static_cast<qint64>(picture.Width()) * picture.Height() <= 512 * 512) {
    try {
      const docengine::TCairoSurface raster = picture.RasterizeToSurface();
      FUZZ_CHECK(cairo_image_surface_get_width(raster.get()) == picture.Width(), kName);
    } catch (const EPictureError& e) {
      FUZZ_CHECK(e.Message().contains(kName), e.Message());
    }
  }
  return 0;
}
