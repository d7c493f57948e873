/*
 * Draws fills, strokes and bitmaps on a private cairo context that shares the caller's target
 * surface and starts with the caller's matrix. A clip is made active with UseClip, and the drawing
 * methods then work inside it, each bracketing its own settings with save and restore so that
 * nothing leaks into the next drawing. For paths, ApplyRop2 runs first, choosing operator and
 * colour or reporting that nothing needs drawing; brush tiles then replace the colour as the
 * source. One saved level always stays open as the base for rebuilding clips, so every save and
 * restore added here must balance.
 */
#include "pictures/gdi/CairoCanvas.h"

#include <cmath>

namespace metafile {

namespace {

// A stroke whose dash pattern would repeat more often than this is drawn
// solid: a damaged pen must not make cairo emit billions of dashes.
constexpr double maxDashRepeats = 200000;

void setColor(cairo_t* cr, TColorRef c) {
  cairo_set_source_rgb(cr, RedF(c), GreenF(c), BlueF(c));
}

// The mask keeps the unused top byte clear: 0x0000FF becomes 0xFFFF00.
TColorRef inverted(TColorRef c) {
  return ~c & 0xFFFFFF;
}

// An 8 x 8 hatch cell as a vector tile, so that PDF output keeps it sharp.
cairo_pattern_t* hatchPattern(std::uint32_t hatch, TColorRef color, bool opaque, TColorRef bk) {
  // The bounded extents give the tile its 8-unit period when it is repeated. Without an opaque
  // background the gaps stay transparent. The caller owns the returned pattern, and setTile
  // releases it.
  cairo_rectangle_t extents{0, 0, 8, 8};
  cairo_surface_t* tile = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cairo_t* t = cairo_create(tile);
  if (opaque) {
    setColor(t, bk);
    cairo_paint(t);
  }
  setColor(t, color);
  const bool horizontal = hatch == HS_HORIZONTAL || hatch == HS_CROSS;
  const bool vertical = hatch == HS_VERTICAL || hatch == HS_CROSS;
  const bool forward = hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS;
  const bool backward = hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS;
  if (horizontal) cairo_rectangle(t, 0, 3, 8, 1);
  if (vertical) cairo_rectangle(t, 3, 0, 1, 8);
  // Diagonals are built from unit squares: forward runs from the top left to the bottom right,
  // backward from the top right to the bottom left.
  for (int i = 0; i < 8; ++i) {
    if (forward) cairo_rectangle(t, i, i, 1, 1);
    if (backward) cairo_rectangle(t, 7 - i, i, 1, 1);
  }
  cairo_fill(t);
  cairo_destroy(t);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  // The pattern holds its own reference to the tile, so this one can go.
  cairo_surface_destroy(tile);
  return p;
}

// A monochrome pattern recoloured: black bits in the text colour, white bits
// in the background colour.
cairo_surface_t* colorizeMonochrome(cairo_surface_t* mono, TColorRef fg, TColorRef bg) {
  const int w = cairo_image_surface_get_width(mono), h = cairo_image_surface_get_height(mono);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // A failed surface has no pixels to write. It is still returned, and the caller releases it like
  // any other.
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return out;
  // Pending drawing must reach memory before the pixels are read directly; the matching mark_dirty
  // below tells cairo about the direct writes.
  cairo_surface_flush(mono);
  // TColorRef keeps red in the low byte while ARGB32 keeps blue there, so the two are swapped:
  // 0x112233 becomes 0xFF332211.
  const auto toPixel = [](TColorRef c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  };
  const std::uint32_t fgPixel = toPixel(fg), bgPixel = toPixel(bg);
  for (int y = 0; y < h; ++y) {
    // Pixels are read as 32-bit words and judged by their low byte alone, so the pattern surface
    // must be in a 32-bit format.
    const auto* src = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(mono) + y * cairo_image_surface_get_stride(mono));
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(out) +
                                                 y * cairo_image_surface_get_stride(out));
    for (int x = 0; x < w; ++x)
      dst[x] = (src[x] & 0xFF) >= 0x80 ? bgPixel : fgPixel;
  }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace

// Cairo has no bitwise operators, so blend modes take their place: difference for XOR, darken for
// AND, lighten for OR. They agree with the bitwise result where channels are 0 or 255; for 0x50
// and 0x30, difference gives 0x20 where XOR gives 0x60. Modes without a case paint the plain
// colour.
bool ApplyRop2(cairo_t* cr, int rop2, TColorRef color) {
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  switch (rop2) {
    case R2_NOP:
      return false;
    case R2_BLACK:
      color = 0;
      break;
    case R2_WHITE:
      color = 0xFFFFFF;
      break;
    case R2_NOTCOPYPEN:
      color = inverted(color);
      break;
    case R2_NOT:
      // The difference from white is 255 - d in each channel, which is exactly the inverted
      // destination.
      color = 0xFFFFFF;
      op = CAIRO_OPERATOR_DIFFERENCE;
      break;
    case R2_XORPEN:
      op = CAIRO_OPERATOR_DIFFERENCE;
      break;
    case R2_NOTXORPEN:
      // NOT (d XOR s) equals d XOR (NOT s), so inverting the colour reduces this to the XOR case.
      color = inverted(color);
      op = CAIRO_OPERATOR_DIFFERENCE;
      break;
    case R2_MASKPEN:
      op = CAIRO_OPERATOR_DARKEN;
      break;
    case R2_MERGEPEN:
      op = CAIRO_OPERATOR_LIGHTEN;
      break;
    default:
      break;
  }
  cairo_set_operator(cr, op);
  setColor(cr, color);
  return true;
}

TCairoCanvas::TCairoCanvas(cairo_t* caller, const TRectD& outputRect)
    : outputRect_(outputRect.Normalized()) {
  // The group target makes the drawing land in a group the caller may have pushed, not beneath it.
  cr_ = cairo_create(cairo_get_group_target(caller));
  cairo_matrix_t m;
  cairo_get_matrix(caller, &m);
  cairo_set_matrix(cr_, &m);
  cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(caller);
  // The list fails when the caller's clip is not made of rectangles; then only the output
  // rectangle limits drawing.
  if (rects->status == CAIRO_STATUS_SUCCESS) {
    // The rectangles are converted to device coordinates, so they must be added under the identity
    // matrix. Taking minimum and absolute values handles a caller matrix that flips an axis.
    cairo_identity_matrix(cr_);
    for (int i = 0; i < rects->num_rectangles; ++i) {
      const cairo_rectangle_t& r = rects->rectangles[i];
      double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
      cairo_user_to_device(caller, &x1, &y1);
      cairo_user_to_device(caller, &x2, &y2);
      cairo_rectangle(cr_, std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1),
                      std::fabs(y2 - y1));
    }
    if (rects->num_rectangles > 0) cairo_clip(cr_);
    cairo_set_matrix(cr_, &m);
  }
  cairo_rectangle_list_destroy(rects);
  // This needs the caller's matrix back in place, because the output rectangle is in user space.
  // Cairo clips only ever shrink, so it intersects with the clip above.
  cairo_rectangle(cr_, outputRect_.Left, outputRect_.Top, outputRect_.Width(),
                  outputRect_.Height());
  cairo_clip(cr_);
  cairo_save(cr_);  // the level that UseClip returns to
}

TCairoCanvas::~TCairoCanvas() {
  cairo_restore(cr_);
  cairo_destroy(cr_);
}

void TCairoCanvas::addClipItem(const TClipItem& item) {
  cairo_new_path(cr_);
  if (item.Exclude) {
    // Everything but the path: the output rectangle with the path as a hole.
    const double m = 1 + std::max(outputRect_.Width(), outputRect_.Height());
    cairo_rectangle(cr_, outputRect_.Left - m, outputRect_.Top - m, outputRect_.Width() + 2 * m,
                    outputRect_.Height() + 2 * m);
    item.Path.AddTo(cr_);
    // Even-odd makes the path a hole whichever way it runs, so the item's own fill rule is not
    // consulted here. The margin is 201 for a 200 x 100 output, which puts the outer edge well
    // outside.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    item.Path.AddTo(cr_);
    cairo_set_fill_rule(cr_, item.EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  }
  cairo_clip(cr_);
}

// Cairo cannot widen a clip, so a change returns to the base level, saves it again and intersects
// all items afresh. Versions alone are compared: a changed clip must carry a new version or it is
// ignored. Version 0 stands for the initial state without items.
void TCairoCanvas::UseClip(const TClipState& clip) {
  if (clip.Version == appliedClip_) return;
  cairo_restore(cr_);
  cairo_save(cr_);
  if (clip.Items)
    for (const TClipItem& item : *clip.Items)
      addClipItem(item);
  appliedClip_ = clip.Version;
}

// Makes a repeating tile the source, anchored at the brush origin.
void TCairoCanvas::setTile(cairo_pattern_t* tile, const TFillStyle& style, bool pixels) {
  // Cairo wants the map from output to tile, so the tile's placement is built and then inverted.
  // With origin (10, 20) and scale 2, output point (14, 20) samples tile point (2, 0).
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, style.PatternOrigin.X, style.PatternOrigin.Y);
  cairo_matrix_scale(&m, style.PatternScale, style.PatternScale);
  if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS) cairo_pattern_set_matrix(tile, &m);
  cairo_pattern_set_extend(tile, CAIRO_EXTEND_REPEAT);
  if (pixels) cairo_pattern_set_filter(tile, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr_, tile);
  // Takes over the caller's reference; the context keeps its own.
  cairo_pattern_destroy(tile);
}

bool TCairoCanvas::setPaint(const TFillStyle& style) {
  const TGdiBrush& brush = *style.Brush;
  if (brush.Style == BS_HATCHED) {
    if (!ApplyRop2(cr_, style.Rop2, brush.Color)) return false;
    setTile(hatchPattern(brush.Hatch, brush.Color, style.OpaqueBackground, style.BkColor), style,
            false);
    return true;
  }
  if ((brush.Style == BS_PATTERN || brush.Style == BS_DIBPATTERN ||
       brush.Style == BS_DIBPATTERNPT) &&
      brush.Pattern) {
    // The 0 never shows, because setTile replaces the source; only the operator and the return
    // value count.
    if (!ApplyRop2(cr_, style.Rop2, 0)) return false;
    cairo_surface_t* tile =
        brush.MonochromePattern
            ? colorizeMonochrome(brush.Pattern.get(), style.TextColor, style.BkColor)
            : cairo_surface_reference(brush.Pattern.get());
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    setTile(p, style, true);
    return true;
  }
  // Pattern brushes without a pattern surface also end here and paint their plain colour.
  return ApplyRop2(cr_, style.Rop2, brush.Color);
}

void TCairoCanvas::fillWith(const TGdiPath& path, bool evenOdd,
                            const std::function<bool()>& setSource) {
  if (path.Empty()) return;
  cairo_save(cr_);
  // A false answer skips the fill but still reaches the restore below.
  if (setSource()) {
    cairo_new_path(cr_);
    path.AddTo(cr_);
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void TCairoCanvas::Fill(const TGdiPath& path, const TFillStyle& style) {
  if (!style.Brush || style.Brush->Style == BS_NULL) return;
  fillWith(path, style.EvenOdd, [&] { return setPaint(style); });
}

void TCairoCanvas::FillColor(const TGdiPath& path, TColorRef color, int rop2, bool evenOdd) {
  fillWith(path, evenOdd, [&] { return ApplyRop2(cr_, rop2, color); });
}

void TCairoCanvas::Stroke(const TGdiPath& path, const TStrokeStyle& style) {
  // Written as a negated comparison so that a NaN width is refused too.
  if (path.Empty() || !(style.Width > 0) || !std::isfinite(style.Width)) return;
  cairo_save(cr_);
  if (ApplyRop2(cr_, style.Rop2, style.Color)) {
    cairo_set_line_width(cr_, std::min(style.Width, 1.0e5));
    cairo_set_line_cap(cr_, style.Cap);
    cairo_set_line_join(cr_, style.Join);
    cairo_set_miter_limit(cr_, std::clamp(style.MiterLimit, 1.0, 100.0));
    if (!style.Dashes.empty()) {
      double period = 0;
      for (double d : style.Dashes)
        period += d;
      // A zero period would put the context into an error state. A path of length 1,000,000 with
      // period 2 would repeat 500,000 times, so it is stroked solid.
      if (period > 0 && std::isfinite(period) && path.ApproximateLength() / period < maxDashRepeats)
        cairo_set_dash(cr_, style.Dashes.data(), static_cast<int>(style.Dashes.size()), 0);
    }
    // The shift must precede the path, whose points are transformed as they are added.
    cairo_translate(cr_, style.PixelOffset, style.PixelOffset);
    cairo_new_path(cr_);
    path.AddTo(cr_);
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void TCairoCanvas::PaintImage(cairo_surface_t* image, const TAffine& imageToOutput,
                              cairo_operator_t op, double alpha) {
  // A singular matrix would put the context into a lasting error state, and all later drawing
  // would be lost.
  if (!image || !imageToOutput.IsUsable()) return;
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  if (w <= 0 || h <= 0) return;
  cairo_save(cr_);
  const cairo_matrix_t m = imageToOutput.ToCairo();
  cairo_transform(cr_, &m);
  cairo_set_operator(cr_, op);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(image);
  // Filtering at the borders then repeats edge pixels instead of blending in transparency.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  // Enlarged bitmaps keep their pixels, as GDI stretches them.
  const double scale = std::sqrt(std::fabs(imageToOutput.Determinant()));
  // The root of the determinant is the mean linear scale: 3 by 2 gives about 2.45, which counts as
  // enlarged.
  cairo_pattern_set_filter(p, scale > 2.0 ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, 0, 0, w, h);
  // Painting with alpha ignores the path and covers the whole clip, so the image rectangle becomes
  // the clip until the restore.
  if (alpha < 1.0) {
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, std::max(alpha, 0.0));
  } else {
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

}  // namespace metafile
