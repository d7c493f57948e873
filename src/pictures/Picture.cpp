/*
 * Loads PNG images and Windows metafiles, draws them through cairo and exports them as PNG files.
 * Loading detects the kind from the first bytes and works out a natural size in pixels, on which
 * drawing and rasterising then rely. A PNG is decoded once while loading; a metafile is played
 * from its kept bytes at every drawing. RasterizeToSurface draws onto a white surface and
 * SaveAsPng encodes the result, both handing on a callback that lets the caller stop a metafile's
 * playback.
 */
#include "pictures/Picture.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "docengine/EnginePicture.h"
#include "pictures/decoders/PngDecoder.h"
#include "pictures/emf/EmfPlayer.h"
#include "pictures/gdi/MetafileHeader.h"
#include "pictures/wmf/WmfPlayer.h"
#include "sharelib/components/RegularFile.h"

using namespace metafile;

namespace {

// Larger files are not pictures this program is given.
constexpr qint64 maxFileSize = 512LL * 1024 * 1024;
// The most pixels a PNG is drawn with on its longer side.
constexpr int kMostDrawnPixels = 8192;

// The view owns nothing: the byte array must outlive it and stay unchanged.
TByteView viewOf(const QByteArray& data) {
  return TByteView(reinterpret_cast<const std::uint8_t*>(data.constData()),
                   static_cast<std::size_t>(data.size()));
}

[[noreturn]] void fail(const QString& fileName, const QString& reason) {
  throw PictureError(QStringLiteral("Cannot load the picture"), fileName, reason);
}

// A 32-bit value nearest to v (0 for NaN).
std::int32_t saturated(double v) {
  // Only a NaN differs from itself. It has to be caught here, since clamp would let it through to
  // lround.
  if (!(v == v)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp<double>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// The extent between two 32-bit coordinates, which may need 33 bits.
std::int32_t extent(std::int32_t from, std::int32_t to) {
  // Subtracting as doubles avoids integer overflow: from -2000000000 to 2000000000 is 4000000000,
  // which becomes 2147483647.
  return saturated(static_cast<double>(to) - from);
}

// Cairo calls this repeatedly with pieces of the encoded file; closure is the byte array that
// SaveAsPng collects them in.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Only the members for the loaded kind are filled. WmfUnitsPerInch keeps its 96 for a standard
// metafile, which states no unit.
struct TPicture::TState {
  docengine::TSharedSurface Png;
  TWmfHeader Wmf;
  TRectD WmfFrame;
  int WmfUnitsPerInch = 96;
  TEmfHeader Emf;
};

TPicture::TPicture() = default;
TPicture::~TPicture() = default;
TPicture::TPicture(TPicture&&) noexcept = default;
TPicture& TPicture::operator=(TPicture&&) noexcept = default;

// A file that cannot be opened, is too large or fails while being read leaves the earlier picture
// in place, since only LoadFromData clears it.
void TPicture::LoadFromFile(const QString& fileName, int pixelsPerInch) {
  QFile file;
  QString error;
  if (!OpenRegularFile(file, fileName, error)) fail(fileName, error);
  if (file.size() > maxFileSize)
    fail(fileName, QStringLiteral("the file is larger than %1 MB").arg(maxFileSize >> 20));
  const QByteArray data = file.readAll();
  // readAll returns whatever it got before an error, so a partial read shows only here.
  if (file.error() != QFileDevice::NoError) fail(fileName, file.errorString());
  LoadFromData(data, fileName, pixelsPerInch);
}

// Clears the picture first and sets the members only after the last check, so a failure throws and
// leaves it empty. The resolution affects metafiles only; a PNG's size is its pixel count.
void TPicture::LoadFromData(const QByteArray& data, const QString& fileName, int pixelsPerInch) {
  *this = TPicture();
  if (data.isEmpty()) fail(fileName, QStringLiteral("the file is empty"));
  if (pixelsPerInch <= 0) pixelsPerInch = 96;
  auto state = std::make_unique<TState>();
  const TByteView view = viewOf(data);
  const TPictureKind kind = DetectPictureKind(data.left(PictureKindProbeSize));
  QString reason;
  int width = 0, height = 0;
  switch (kind) {
    case pkPng: {
      TPixelBudget budget;
      state->Png = DecodePng(view, budget, reason);
      if (!state->Png) fail(fileName, reason);
      width = cairo_image_surface_get_width(state->Png.get());
      height = cairo_image_surface_get_height(state->Png.get());
      break;
    }
    case pkPlaceableWmf:
    case pkStandardWmf: {
      if (!ParseWmfHeader(view, state->Wmf, reason))
        fail(fileName, QStringLiteral("it is not a valid Windows metafile: %1").arg(reason));
      if (state->Wmf.Placeable) {
        const TRectL& b = state->Wmf.Box;
        state->WmfFrame = {double(b.Left), double(b.Top), double(b.Right), double(b.Bottom)};
        state->WmfUnitsPerInch = state->Wmf.UnitsPerInch;
        width = PlaceableWmfPixels(b.Right - b.Left, state->Wmf.UnitsPerInch, pixelsPerInch);
        height = PlaceableWmfPixels(b.Bottom - b.Top, state->Wmf.UnitsPerInch, pixelsPerInch);
      } else {
        if (!StandardWmfFrame(view, state->Wmf, state->WmfFrame))
          fail(fileName, QStringLiteral("the Windows metafile sets no picture size"));
        // One unit counts as 1/96 inch, so 200 units at 120 pixels per inch give 250 pixels. The
        // frame may run backwards, hence fabs; WmfFrame itself keeps its direction for playback.
        width = MulDiv(static_cast<int>(std::fabs(state->WmfFrame.Width())), pixelsPerInch, 96);
        height = MulDiv(static_cast<int>(std::fabs(state->WmfFrame.Height())), pixelsPerInch, 96);
      }
      break;
    }
    case pkEnhancedMetafile: {
      if (!ParseEmfHeader(view, state->Emf, reason))
        fail(fileName, QStringLiteral("it is not a valid enhanced metafile: %1").arg(reason));
      const TEmfHeader& h = state->Emf;
      width = EmfFramePixels(extent(h.Frame.Left, h.Frame.Right), pixelsPerInch);
      height = EmfFramePixels(extent(h.Frame.Top, h.Frame.Bottom), pixelsPerInch);
      // Bounds include both edges, so 0 to 99 is 100 pixels, hence the + 1 below. Dividing by the
      // device resolution gives hundredths of a millimetre, the unit of the frame, so the same
      // conversion serves.
      if (width <= 0 || height <= 0) {
        // No usable frame: the bounds in reference-device pixels instead.
        const double hmmX = (static_cast<double>(h.Bounds.Right) - h.Bounds.Left + 1) /
                            h.DevicePixelsPerHundredthMmX();
        const double hmmY = (static_cast<double>(h.Bounds.Bottom) - h.Bounds.Top + 1) /
                            h.DevicePixelsPerHundredthMmY();
        // saturated brings even an infinite or NaN quotient into 32 bits.
        width = EmfFramePixels(saturated(hmmX), pixelsPerInch);
        height = EmfFramePixels(saturated(hmmY), pixelsPerInch);
      }
      break;
    }
    case pkUnknown:
      fail(fileName, QStringLiteral("it is neither a PNG image nor a Windows metafile"));
  }
  // Drawing and rasterising divide by both sides, so a picture without area must not get past this
  // point.
  if (width <= 0 || height <= 0) fail(fileName, QStringLiteral("its picture size is empty"));
  state_ = std::move(state);
  kind_ = kind;
  width_ = width;
  height_ = height;
  fileName_ = fileName;
  data_ = data;
}

void TPicture::Draw(cairo_t* cr, double left, double top, double right, double bottom) const {
  // The empty callback means this drawing cannot be stopped midway.
  draw(cr, left, top, right, bottom, {});
}

void TPicture::draw(cairo_t* cr, double left, double top, double right, double bottom,
                    const TGoOn& goOn) const {
  if (Empty() || !cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
  const TRectD rect = TRectD{left, top, right, bottom}.Normalized();
  // The comparisons are negated so that a NaN width or height is turned away as well.
  if (!(rect.Width() > 0) || !(rect.Height() > 0) || !std::isfinite(rect.Width()) ||
      !std::isfinite(rect.Height()))
    return;
  if (kind_ == pkPng) {
    cairo_surface_t* png = state_->Png.get();
    double width = width_;
    double height = height_;
    // Cairo's PDF output fails on images near its 32,767-pixel limit, and
    // no page shows that many pixels: a larger picture is drawn from a copy
    // reduced to kMostDrawnPixels on its longer side.
    docengine::TCairoSurface reduced;
    if (std::max(width_, height_) > kMostDrawnPixels) {
      // A picture of 10000 x 5000 gets the factor 0.8192 and is drawn from 8192 x 4096.
      const double factor = static_cast<double>(kMostDrawnPixels) / std::max(width_, height_);
      // A very thin picture would round to nothing: 20000 x 1 gives a height of 0.41, which is
      // raised to 1.
      width = std::max(1.0, std::round(width_ * factor));
      height = std::max(1.0, std::round(height_ * factor));
      reduced.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                               static_cast<int>(height)));
      docengine::TCairo scaler{cairo_create(reduced.get())};
      // Each axis has its own factor because rounding can shift the proportions slightly.
      cairo_scale(scaler.get(), width / width_, height / height_);
      cairo_set_source_surface(scaler.get(), png, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(scaler.get()), CAIRO_FILTER_GOOD);
      cairo_paint(scaler.get());
      png = reduced.get();
    }
    cairo_save(cr);
    cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
    // Needed with EXTEND_PAD below, which would otherwise paint the edge pixels over everything
    // outside the rectangle.
    cairo_clip(cr);
    cairo_translate(cr, rect.Left, rect.Top);
    cairo_scale(cr, rect.Width() / width, rect.Height() / height);
    cairo_set_source_surface(cr, png, 0, 0);
    // Set after cairo_set_source_surface, since that call makes a new pattern with default
    // settings.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels, so that smoothing does not blend the border with transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  // One pixel of the natural size, in the rectangle's units: the width of
  // hairlines.
  const double hairline = (rect.Width() / width_ + rect.Height() / height_) / 2;
  const TByteView view = viewOf(data_);
  TPlaybackLimits limits;
  limits.GoOn = goOn;
  if (kind_ == pkEnhancedMetafile)
    PlayEmf(view, state_->Emf, cr, rect, hairline, limits);
  else
    PlayWmf(view, state_->Wmf, state_->WmfFrame, state_->WmfUnitsPerInch, cr, rect, hairline,
            limits);
}

TgtRasterImage TPicture::Pixels() const {
  if (kind_ != pkPng) return {};
  return RasterImageOfSurface(state_->Png.get());
}

// A width of 0 or less asks for the natural size, otherwise the height follows in proportion: 400
// x 300 at width 200 gives 200 x 150. If the scaled size is not acceptable, the natural size is
// used without an error.
docengine::TCairoSurface TPicture::RasterizeToSurface(const TGoOn& goOn, int width) const {
  if (Empty())
    throw PictureError(QStringLiteral("Cannot rasterise the picture"), fileName_,
                       QStringLiteral("nothing is loaded"));
  int pixelsWide = width_;
  int pixelsHigh = height_;
  if (width > 0 && width_ > 0) {
    const auto scaledHeight =
        static_cast<std::int64_t>(std::llround(static_cast<double>(height_) * width / width_));
    // A flat picture can lose its height: 1000 x 1 at width 100 rounds to 0 and falls back too.
    if (scaledHeight > 0 && AcceptableBitmapSize(width, scaledHeight)) {
      pixelsWide = width;
      pixelsHigh = static_cast<int>(scaledHeight);
    }
  }
  // Checked again because the natural size may itself be too large.
  if (!AcceptableBitmapSize(pixelsWide, pixelsHigh))
    throw PictureError(QStringLiteral("Cannot rasterise the picture"), fileName_,
                       QStringLiteral("its natural size of %1 x %2 pixels is more than the "
                                      "%3 megapixels allowed")
                           .arg(width_)
                           .arg(height_)
                           .arg(MaxBitmapPixels / 1000000));
  docengine::TCairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsWide, pixelsHigh));
  // Cairo reports a failed allocation through the surface's status, not through a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw PictureError(
        QStringLiteral("Cannot rasterise the picture"), fileName_,
        QStringLiteral("not enough memory for %1 x %2 pixels").arg(pixelsWide).arg(pixelsHigh));
  {
    const docengine::TCairo cr(cairo_create(surface.get()));
    // The surface has no alpha channel and starts black, so transparent parts need this white
    // ground.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    draw(cr.get(), 0, 0, pixelsWide, pixelsHigh, goOn);
  }
  // The context is destroyed by the end of the block above, so drawing is over before the surface
  // is flushed and handed out.
  cairo_surface_flush(surface.get());
  return surface;
}

bool TPicture::SaveAsPng(const QString& fileName, const TGoOn& goOn, int width) const {
  const docengine::TCairoSurface surface = RasterizeToSurface(goOn, width);
  // Asked again after drawing, because a stopped playback may leave half a picture, which must not
  // be saved. An empty callback never stops.
  if (goOn && !goOn()) return false;
  QByteArray png;
  if (cairo_surface_write_to_png_stream(surface.get(), appendPng, &png) != CAIRO_STATUS_SUCCESS)
    throw PictureError(QStringLiteral("Cannot write the PNG file"), fileName,
                       QStringLiteral("the image could not be encoded"));
  // The data goes to a temporary file that replaces the target only at commit, so a failed write
  // leaves an existing file intact.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
    throw PictureError(QStringLiteral("Cannot write the PNG file"), fileName, file.errorString());
  return true;
}
