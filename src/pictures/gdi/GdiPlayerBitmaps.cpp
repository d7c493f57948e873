// Bitmap operations of the GDI player, with the raster operations mapped to
// cairo blend modes and the mask + image pairs some writers use for
// transparency turned into one image with alpha.

#include <cmath>

#include "pictures/gdi/GdiPlayer.h"
#include "pictures/gdi/Shapes.h"

namespace metafile {

namespace {

// Bits 16 to 23 of a raster operation code are a truth table over pattern (0xF0), source (0xCC)
// and destination (0xAA). SRCCOPY, 0x00CC0020, gives 0xCC.
std::uint8_t ropIndex(std::uint32_t rop) {
  return static_cast<std::uint8_t>(rop >> 16);
}

// Compares the table entries where the source bit is set with those where it is clear; the source
// matters when they differ. For 0xCC that is 0x33 against 0x00, so true; for PATCOPY's 0xF0 it is
// 0x30 against 0x30, so false.
bool usesSource(std::uint32_t rop) {
  const std::uint8_t i = ropIndex(rop);
  return ((i & 0xCC) >> 2) != (i & 0x33);
}

// The same test for the pattern bit: 0xF0 compares 0x0F with 0x00, so true, while 0x55 compares 5
// with 5, so false.
bool usesPattern(std::uint32_t rop) {
  const std::uint8_t i = ropIndex(rop);
  return ((i & 0xF0) >> 4) != (i & 0x0F);
}

// The stride counts bytes, so it is applied before the cast. The row is not checked against the
// height; callers must keep y inside the image.
std::uint32_t* pixelRow(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          y * cairo_image_surface_get_stride(s));
}

// The pixels of `source` (a top-down rectangle of whole pixels) as a new
// image, inverted when asked; nullptr when there is nothing to copy.
docengine::TSharedSurface copyRect(const TDib& dib, const TRectD& source, bool invert,
                                   TPixelBudget& budget) {
  // The corner rounds down and the size rounds to nearest: Left 2.5 and Right 5.25 give x0 = 2 and
  // w = 3. paintDib, StretchBlt and paintCopy use the same floor to place the copy, so a change
  // here must be made there too.
  const int x0 = static_cast<int>(std::floor(source.Left));
  const int y0 = static_cast<int>(std::floor(source.Top));
  const int w = static_cast<int>(std::lround(source.Width()));
  const int h = static_cast<int>(std::lround(source.Height()));
  // The budget is charged before the image is allocated, and the product is formed in 64 bits
  // because w * h could overflow an int.
  if (w <= 0 || h <= 0 || !budget.Take(static_cast<std::uint64_t>(w) * h)) return nullptr;
  docengine::TSharedSurface out = NewImageSurface(w, h);
  if (!out) return nullptr;
  cairo_surface_flush(dib.Surface.get());
  cairo_surface_flush(out.get());
  for (int y = 0; y < h; ++y) {
    // The rectangle may reach beyond the bitmap. Rows and columns outside it are skipped, so the
    // copy keeps its full size and its placement stays right.
    const std::uint32_t* src = dib.Row(y0 + y);
    if (!src) continue;
    std::uint32_t* dst = pixelRow(out.get(), y);
    for (int x = 0; x < w; ++x) {
      const int sx = x0 + x;
      if (sx < 0 || sx >= dib.Width) continue;
      // Flipping the three colour bytes turns 0xFF102030 into 0xFFEFDFCF. Pixels that are not
      // fully opaque are copied unchanged, since a flipped colour could exceed their alpha.
      const std::uint32_t p = src[sx];
      // Premultiplied: inverting an opaque pixel keeps it opaque.
      dst[x] = invert && (p >> 24) == 0xFF ? (p ^ 0x00FFFFFFu) : p;
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

// One image from a mask and its image: the mask's brightness is the
// opacity (inverted for a mask that marks the transparent part white).
docengine::TSharedSurface combineMaskAndImage(const TDib& mask, const TRectD& maskSource,
                                              const TDib& image, const TRectD& imageSource,
                                              bool whiteIsOpaque, TPixelBudget& budget) {
  // Works on a copy, so the bitmap's own pixels stay as they are. The result has the size of the
  // image's rectangle, and the mask is sampled to fit it.
  docengine::TSharedSurface colours = copyRect(image, imageSource, false, budget);
  if (!colours) return nullptr;
  const int w = cairo_image_surface_get_width(colours.get());
  const int h = cairo_image_surface_get_height(colours.get());
  cairo_surface_flush(mask.Surface.get());
  for (int y = 0; y < h; ++y) {
    std::uint32_t* dst = pixelRow(colours.get(), y);
    // Samples the mask at pixel centres. With a mask 4 rows high over an image of 8, row 3 reads
    // 3.5 * 4 / 8 = 1.75, mask row 1.
    const int my = static_cast<int>(maskSource.Top + (y + 0.5) * maskSource.Height() / h);
    for (int x = 0; x < w; ++x) {
      const int mx = static_cast<int>(maskSource.Left + (x + 0.5) * maskSource.Width() / w);
      // Pixels beyond the mask count as black: transparent when white is opaque, opaque otherwise.
      int level = whiteIsOpaque ? 0 : 255;
      const std::uint32_t* maskRow = mask.Row(my);
      if (maskRow && mx >= 0 && mx < mask.Width) {
        const std::uint32_t m = maskRow[mx];
        const int brightness =
            static_cast<int>(((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF)) / 3;
        level = whiteIsOpaque ? brightness : 255 - brightness;
      }
      const std::uint32_t p = dst[x];
      // Alpha and colours shrink by the same factor, which keeps the pixel premultiplied: at level
      // 128 an alpha of 255 becomes 128 and a red of 128 becomes 64.
      const std::uint32_t a = ((p >> 24) * level) / 255;
      const auto scale = [&](int shift) {
        return ((((p >> shift) & 0xFF) * level) / 255) << shift;
      };
      dst[x] = (a << 24) | scale(16) | scale(8) | scale(0);
    }
  }
  cairo_surface_mark_dirty(colours.get());
  return colours;
}

bool nearlyEqual(const TRectD& a, const TRectD& b) {
  // The tolerance grows with the size of the box: about 0.00015 for one of 100 by 50.
  const double tolerance = 1e-6 * (1 + std::fabs(a.Width()) + std::fabs(a.Height()));
  return std::fabs(a.Left - b.Left) <= tolerance && std::fabs(a.Top - b.Top) <= tolerance &&
         std::fabs(a.Right - b.Right) <= tolerance && std::fabs(a.Bottom - b.Bottom) <= tolerance;
}

}  // namespace

// Carries out an operation that needs no source. StretchBlt also sends blits without a bitmap
// here, whatever their operation.
void TGdiPlayer::patBlt(const TRectD& dest, std::uint32_t rop) {
  TGdiPath path;
  AppendRectangle(path, logicalToOutput(), dest);
  useClip();
  switch (ropIndex(rop)) {
    case 0x00:
      canvas_.FillColor(path, 0, R2_COPYPEN, false);
      return;
    case 0xFF:
      canvas_.FillColor(path, 0xFFFFFF, R2_COPYPEN, false);
      return;
    case 0x55:
      canvas_.FillColor(path, 0xFFFFFF, R2_NOT, false);
      return;
    // 0xAA is the destination itself, so there is nothing to draw.
    case 0xAA:
      return;
    case 0x5A:  // PATINVERT
      canvas_.FillColor(path, ResolveColor(state_.Brush->Color), R2_XORPEN, false);
      return;
    default:
      break;
  }
  // Other operations that involve the pattern become a plain brush fill, without their destination
  // terms. Those that don't, such as SRCCOPY arriving without a bitmap, draw nothing.
  if (usesPattern(rop) && state_.Brush) {
    // Resolves the colour in a copy, so the brush held by the state keeps its unresolved one.
    TGdiBrush resolved = *state_.Brush;
    resolved.Color = ResolveColor(resolved.Color);
    TFillStyle style = fillStyle(&resolved);
    style.Rop2 = R2_COPYPEN;
    canvas_.Fill(path, style);
  }
}

void TGdiPlayer::paintDib(const TDib& dib, const TAffine& imageToOutput, const TRectD& source,
                          std::uint32_t rop) {
  const bool whole = source.Left == 0 && source.Top == 0 && source.Right == dib.Width &&
                     source.Bottom == dib.Height;
  const bool invert = rop == NOTSRCCOPY || rop == MERGEPAINT;
  docengine::TSharedSurface image = dib.Surface;
  // Row 0 of the surface is row dib.Top of the bitmap, hence the shift when the surface is painted
  // directly, without a copy.
  TAffine map = TAffine::Translation(0, dib.Top).Then(imageToOutput);
  if (!whole || invert) {
    image = copyRect(dib, source, invert, budget_);
    if (!image) return;
    map = TAffine::Translation(std::floor(source.Left), std::floor(source.Top)).Then(imageToOutput);
  }
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  // Lighten takes the larger and darken the smaller of two channel values, which equals OR and AND
  // for pure black and white and approximates them between. MERGEPAINT is an OR with the inverted
  // source, so it lightens with the inverted copy. Operations not listed paint over the
  // destination.
  switch (rop) {
    case SRCPAINT:
    case MERGEPAINT:
      op = CAIRO_OPERATOR_LIGHTEN;
      break;
    case SRCAND:
      op = CAIRO_OPERATOR_DARKEN;
      break;
    case SRCINVERT:
      op = CAIRO_OPERATOR_DIFFERENCE;
      break;
    default:
      break;
  }
  useClip();
  canvas_.PaintImage(image.get(), map, op);
}

bool TGdiPlayer::placeImage(const TRectD& dest, const TDib& dib, const TRectD& sourceRect,
                            TAffine& imageToOutput, TRectD& source) {
  const double sw = sourceRect.Width(), sh = sourceRect.Height();
  const double dw = dest.Width(), dh = dest.Height();
  // A zero extent would divide by zero below or leave nothing to draw; negative extents are
  // allowed and mirror the image.
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return false;
  // Source rectangles of bottom-up bitmaps count rows from the bottom; the
  // top of the source still lands on the top of the destination.
  const double top = dib.BottomUp ? dib.Height - sourceRect.Top - sh : sourceRect.Top;
  // With 100 bottom-up rows, Top 10 and height 20 give rows 70 to 90. The normalized rectangle is
  // for copying pixels; the map below keeps the signed extents.
  source = TRectD{sourceRect.Left, top, sourceRect.Left + sw, top + sh}.Normalized();
  const double mx = dw / sw, my = dh / sh;  // negative for mirrored copies
  // The offset puts the source's left edge on the destination's: source 10 wide 20 onto 100 wide
  // 40 gives mx = 2 and offset 80, so 10 maps to 100 and 30 to 140.
  const TAffine imageToLogical{mx, 0, 0, my, dest.Left - sourceRect.Left * mx, dest.Top - top * my};
  imageToOutput = imageToLogical.Then(logicalToOutput());
  return imageToOutput.IsUsable();
}

void TGdiPlayer::StretchBlt(const TRectD& dest, const TDib* dib, const TRectD& sourceRect,
                            std::uint32_t rop) {
  if (!dib || !dib->Surface || !usesSource(rop)) {
    // The held blit came first, so it has to be painted before this one.
    flushBlit();
    patBlt(dest, rop);
    return;
  }
  TAffine imageToOutput;
  TRectD source;
  if (!placeImage(dest, *dib, sourceRect, imageToOutput, source)) return;

  if (pendingBlit_) {
    const bool pair = (pendingBlit_->Rop == SRCPAINT && rop == SRCAND) ||
                      (pendingBlit_->Rop == SRCAND && (rop == SRCPAINT || rop == SRCINVERT));
    if (pair && nearlyEqual(pendingBlit_->Dest, dest)) {
      // A mask painted with SRCPAINT whitens the places where the following SRCAND lets the image
      // through, so white is opaque. A mask painted with SRCAND blackens the places the image then
      // fills, so black is opaque.
      const bool whiteIsOpaque = pendingBlit_->Rop == SRCPAINT;
      docengine::TSharedSurface combined = combineMaskAndImage(
          pendingBlit_->Dib, pendingBlit_->Source, *dib, source, whiteIsOpaque, budget_);
      pendingBlit_.reset();
      if (combined) {
        const TAffine map = TAffine::Translation(std::floor(source.Left), std::floor(source.Top))
                                .Then(imageToOutput);
        useClip();
        canvas_.PaintImage(combined.get(), map, CAIRO_OPERATOR_OVER);
      }
      return;
    }
    flushBlit();
  }
  if (rop == SRCPAINT || rop == SRCAND) {
    // A SRCPAINT or SRCAND blit may be the mask of a pair, so it is held back until the next
    // StretchBlt or flushBlit settles how to paint it.
    pendingBlit_ = TPendingBlit{*dib, imageToOutput, source, dest, rop};
    return;
  }
  paintDib(*dib, imageToOutput, source, rop);
}

template <typename TAdjust>
void TGdiPlayer::paintCopy(const TRectD& dest, const TDib& dib, const TRectD& sourceRect,
                           double alpha, TAdjust&& adjust) {
  TAffine imageToOutput;
  TRectD source;
  if (!dib.Surface || !placeImage(dest, dib, sourceRect, imageToOutput, source)) return;
  // Always works on a copy, because adjust may change the pixels in place.
  docengine::TSharedSurface image = copyRect(dib, source, false, budget_);
  if (!image) return;
  adjust(image.get());
  useClip();
  canvas_.PaintImage(
      image.get(),
      TAffine::Translation(std::floor(source.Left), std::floor(source.Top)).Then(imageToOutput),
      CAIRO_OPERATOR_OVER, std::clamp(alpha, 0.0, 1.0));
}

void TGdiPlayer::AlphaBlend(const TRectD& dest, const TDib& dib, const TRectD& sourceRect,
                            double alpha) {
  paintCopy(dest, dib, sourceRect, alpha, [](cairo_surface_t*) {});
}

void TGdiPlayer::TransparentBlt(const TRectD& dest, const TDib& dib, const TRectD& sourceRect,
                                TColorRef transparent) {
  // A TColorRef has red in its low byte, the image has blue there: 0x00332211 becomes 0xFF112233.
  // With the alpha byte set, the key matches fully opaque pixels of exactly that colour.
  const std::uint32_t key = 0xFF000000u | ((transparent & 0xFF) << 16) | (transparent & 0xFF00) |
                            ((transparent >> 16) & 0xFF);
  paintCopy(dest, dib, sourceRect, 1.0, [key](cairo_surface_t* image) {
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    for (int y = 0; y < h; ++y) {
      std::uint32_t* line = pixelRow(image, y);
      for (int x = 0; x < w; ++x)
        if (line[x] == key) line[x] = 0;
    }
    cairo_surface_mark_dirty(image);
  });
}

void TGdiPlayer::flushBlit() {
  if (!pendingBlit_) return;
  const TPendingBlit pending = std::move(*pendingBlit_);
  // Cleared before painting, so that nothing called from paintDib finds the blit still pending and
  // paints it again.
  pendingBlit_.reset();
  paintDib(pending.Dib, pending.ImageToOutput, pending.Source, pending.Rop);
}

}  // namespace metafile
