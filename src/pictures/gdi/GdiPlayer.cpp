/*
 * Keeps the device context of a playback and turns its lines and outlines into canvas calls.
 * Mapping setters only change the state and mark the matrices stale; the next use rebuilds them.
 * An outline joins the path bracket while one is open and is otherwise filled and stroked at once,
 * whereas single lines collect in a batch. The batch is stroked with the pen, clip and mapping
 * current at that moment, so BeforeRecord must run before a record changes them, and Finish must
 * end the playback.
 */
#include "pictures/gdi/GdiPlayer.h"

#include <cmath>

namespace metafile {

namespace {

// Saved states beyond this depth are not kept: a damaged file that only
// saves must not exhaust memory.
constexpr std::size_t maxSavedStates = 4096;
// Batched lines are stroked at least this often, so that a file of nothing
// but LineTo records keeps its memory small.
constexpr std::size_t maxPendingPoints = 8192;

// Negative extents pass, since they flip an axis; zero would leave the mapping without a scale.
bool usableExtent(TPointD e) {
  return e.X != 0 && e.Y != 0 && std::isfinite(e.X) && std::isfinite(e.Y);
}

bool finitePoint(TPointD p) {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

}  // namespace

// Members are built in the order of their declaration, so canvas_ must stay declared before text_,
// which takes its context.
TGdiPlayer::TGdiPlayer(cairo_t* cr, const TPlaybackSetup& setup, const TDcState& initial)
    : setup_(setup),
      canvas_(cr, setup.OutputRect),
      text_(canvas_.Context()),
      state_(initial),
      objects_(setup.ObjectSlots) {}

// Draws nothing: lines still batched are lost unless Finish has run.
TGdiPlayer::~TGdiPlayer() = default;

void TGdiPlayer::BeforeRecord(TRecordClass recordClass) {
  // Consecutive line records keep extending the batch. A bitmap record strokes it but leaves a
  // held-back bitmap waiting, as the two may belong together.
  if (recordClass == rcLine) return;
  flushLines();
  if (recordClass == rcOther) flushBlit();
}

void TGdiPlayer::Finish() {
  flushLines();
  flushBlit();
}

const TAffine& TGdiPlayer::logicalToDevice() {
  if (!transformsValid_) {
    const TAffine page = PageToDevice(state_, setup_.DeviceUnitsPerMmX, setup_.DeviceUnitsPerMmY);
    // The world transform comes first, then the mapping mode, then the placement in the output.
    // Both matrices are renewed together, so one flag covers them.
    logicalToDevice_ = state_.World.Then(page);
    logicalToOutput_ = logicalToDevice_.Then(setup_.DeviceToOutput);
    transformsValid_ = true;
  }
  return logicalToDevice_;
}

const TAffine& TGdiPlayer::logicalToOutput() {
  // Called for its side effect of refreshing both matrices.
  logicalToDevice();
  return logicalToOutput_;
}

void TGdiPlayer::SetMapMode(int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  state_.MapMode = mode;
  mappingChanged();
}

void TGdiPlayer::SetWindowOrg(TPointD p) {
  if (!finitePoint(p)) return;
  state_.WindowOrg = p;
  mappingChanged();
}

void TGdiPlayer::SetWindowExt(TPointD e) {
  if (!usableExtent(e)) return;
  state_.WindowExt = e;
  mappingChanged();
}

void TGdiPlayer::SetViewportOrg(TPointD p) {
  if (!finitePoint(p)) return;
  state_.ViewportOrg = p;
  mappingChanged();
}

void TGdiPlayer::SetViewportExt(TPointD e) {
  if (!usableExtent(e)) return;
  state_.ViewportExt = e;
  mappingChanged();
}

void TGdiPlayer::OffsetWindowOrg(TPointD d) {
  // Going through the setter means that a sum which overflows to infinity is refused and the old
  // origin stays.
  SetWindowOrg({state_.WindowOrg.X + d.X, state_.WindowOrg.Y + d.Y});
}

void TGdiPlayer::OffsetViewportOrg(TPointD d) {
  SetViewportOrg({state_.ViewportOrg.X + d.X, state_.ViewportOrg.Y + d.Y});
}

void TGdiPlayer::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  // An extent of 100 scaled by 3 / 2 becomes 150. A zero numerator gives a zero extent, which the
  // setter ignores.
  SetWindowExt({state_.WindowExt.X * xNum / xDenom, state_.WindowExt.Y * yNum / yDenom});
}

void TGdiPlayer::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetViewportExt({state_.ViewportExt.X * xNum / xDenom, state_.ViewportExt.Y * yNum / yDenom});
}

void TGdiPlayer::SetWorldTransform(const TAffine& xform) {
  if (!xform.IsUsable()) return;
  state_.World = xform;
  mappingChanged();
}

void TGdiPlayer::ModifyWorldTransform(const TAffine& xform, std::uint32_t mode) {
  switch (mode) {
    case 1:
      state_.World = TAffine();
      break;
    case 2:
      // The new transform acts before the current one here and after it in mode 3. With a world
      // that doubles and a new shift of 10, x = 1 becomes 22 in mode 2 and 12 in mode 3.
      if (xform.IsUsable()) state_.World = xform.Then(state_.World);
      break;
    case 3:
      if (xform.IsUsable()) state_.World = state_.World.Then(xform);
      break;
    case 4:
      if (xform.IsUsable()) state_.World = xform;
      break;
    default:
      return;
  }
  // The product of two usable matrices can still overflow or collapse; the identity then keeps
  // drawing possible.
  if (!state_.World.IsUsable()) state_.World = TAffine();
  mappingChanged();
}

void TGdiPlayer::SetGraphicsMode(int mode) {
  if (mode == GM_COMPATIBLE || mode == GM_ADVANCED) state_.GraphicsMode = mode;
}

void TGdiPlayer::SaveDC() {
  // The copy is cheap, as objects and clip parts are shared by pointer. The path bracket is not
  // part of it, so RestoreDC leaves an open bracket alone.
  if (saved_.size() < maxSavedStates) saved_.push_back(state_);
}

void TGdiPlayer::RestoreDC(int n) {
  if (n == 0 || saved_.empty()) return;
  std::size_t index;  // the saved state that becomes current
  if (n < 0) {
    // Widened before negating, because the lowest int has no positive counterpart.
    const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(n));
    if (back > saved_.size()) return;
    // With three states saved, -1 gives index 2 and -3 gives index 0, the same state as n = 1.
    index = saved_.size() - back;
  } else {
    if (static_cast<std::size_t>(n) > saved_.size()) return;
    index = static_cast<std::size_t>(n) - 1;
  }
  // Moved out before the resize destroys it. The restored state and those saved after it leave the
  // stack, so they cannot be restored again.
  state_ = std::move(saved_[index]);
  saved_.resize(index);
  mappingChanged();
}

void TGdiPlayer::SelectObject(const TGdiObject& object) {
  // An empty object matches none of the branches and changes nothing. A pen passed in must not be
  // a null pointer, since strokeStyle dereferences it untested.
  if (const auto* pen = std::get_if<TPenPtr>(&object)) {
    state_.Pen = *pen;
  } else if (const auto* brush = std::get_if<TBrushPtr>(&object)) {
    state_.Brush = *brush;
  } else if (const auto* font = std::get_if<TFontPtr>(&object)) {
    state_.Font = *font;
  } else if (const auto* palette = std::get_if<TPalettePtr>(&object)) {
    state_.Palette = *palette;
  } else if (const auto* region = std::get_if<TRegionPtr>(&object)) {
    // Selecting a region into a DC makes a copy of it the clip.
    SelectClipRegion(region->get(), RGN_COPY, false);
  }
}

void TGdiPlayer::SelectPalette(const TPalettePtr& palette) {
  state_.Palette = palette;
}

TColorRef TGdiPlayer::ResolveColor(std::uint32_t colorRef) const {
  // 0x01bbggrr: PALETTEINDEX; 0x02bbggrr: PALETTERGB (plain RGB here).
  if ((colorRef >> 24) == 0x01) {
    const TGdiPalette& palette = state_.Palette ? *state_.Palette : DefaultPalette();
    if (palette.Entries.empty()) return 0;
    // The index wraps around: 0x01000017 asks for entry 23, which in the default palette of 20 is
    // entry 3. The empty palette is handled above, as it would divide by zero.
    return palette.Entries[(colorRef & 0xFFFF) % palette.Entries.size()];
  }
  return colorRef & 0xFFFFFF;
}

bool TGdiPlayer::strokeStyle(TStrokeStyle& s) {
  const TGdiPen& pen = *state_.Pen;
  const std::uint32_t kind = pen.Kind();
  // Tells the caller to skip the stroke; the style is not filled in.
  if (kind == PS_NULL) return false;
  const double hairline = setup_.Hairline;
  const bool cosmetic = pen.Cosmetic || pen.Width <= 0;
  // Logical width times the mean scale: a pen of 2 at scale 3 is 6 output units wide. The next
  // line raises thinner results to a hairline so that they stay visible.
  double width = cosmetic ? hairline : std::fabs(pen.Width) * logicalToOutput().MeanScale();
  if (!std::isfinite(width) || width < hairline) width = hairline;
  s.Width = width;
  s.PixelOffset = hairline / 2;
  s.Color = ResolveColor(pen.Color);
  s.Rop2 = state_.Rop2;
  s.MiterLimit = state_.MiterLimit;
  // Up to one and a half pixels a pen counts as thin, which selects both the default cap and the
  // dash table below.
  const bool thin = width <= 1.5 * hairline;
  switch (pen.Style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
      s.Cap = CAIRO_LINE_CAP_SQUARE;
      break;
    case PS_ENDCAP_FLAT:
      s.Cap = CAIRO_LINE_CAP_BUTT;
      break;
    default:
      // Flat ends keep thin dashes at their exact lengths, because the cap correction below then
      // does not apply.
      s.Cap = thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND;
      break;
  }
  switch (pen.Style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
      s.Join = CAIRO_LINE_JOIN_BEVEL;
      break;
    case PS_JOIN_MITER:
      s.Join = CAIRO_LINE_JOIN_MITER;
      break;
    default:
      s.Join = CAIRO_LINE_JOIN_ROUND;
      break;
  }
  // Dash patterns: a thin pen has GDI's pixel patterns, a wide one
  // patterns in multiples of its width.
  std::vector<double> pattern;
  double unit = thin ? hairline : width;
  switch (kind) {
    case PS_DASH:
      pattern = thin ? std::vector<double>{18, 6} : std::vector<double>{3, 1};
      break;
    case PS_DOT:
      pattern = thin ? std::vector<double>{3, 3} : std::vector<double>{1, 1};
      break;
    case PS_DASHDOT:
      pattern = thin ? std::vector<double>{9, 6, 3, 6} : std::vector<double>{3, 1, 1, 1};
      break;
    case PS_DASHDOTDOT:
      pattern =
          thin ? std::vector<double>{9, 3, 3, 3, 3, 3} : std::vector<double>{3, 1, 1, 1, 1, 1};
      break;
    case PS_ALTERNATE:
      pattern = {1, 1}, unit = hairline;
      break;
    case PS_USERSTYLE:
      pattern = pen.UserStyle;
      // Style lengths of a geometric pen are logical units and follow the mapping; those of other
      // pens are device units.
      unit = (pen.Style & PS_GEOMETRIC) ? logicalToOutput().MeanScale()
                                        : setup_.DeviceToOutput.MeanScale();
      break;
    default:
      break;
  }
  s.Dashes.clear();
  if (!pattern.empty()) {
    if (pattern.size() % 2) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    double total = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      double d = std::fabs(pattern[i]) * unit;
      // Round and square caps grow each dash by the width: keep the gaps.
      if (s.Cap != CAIRO_LINE_CAP_BUTT) d += (i % 2 == 0) ? -width : width;
      // A round-capped dotted pen of width 10 gets a dash of 10 - 10 = 0 and a gap of 10 + 10 =
      // 20; the caps then draw dots of 10 with gaps of 10. Shorter dashes would turn negative,
      // which cairo rejects.
      s.Dashes.push_back(std::max(d, 0.0));
      total += s.Dashes.back();
    }
    // Cairo also reports an error for a pattern of zeros only, so such a pen draws a solid line.
    if (!(total > 0) || !std::isfinite(total)) s.Dashes.clear();
  }
  return true;
}

TFillStyle TGdiPlayer::fillStyle(const TGdiBrush* brush) {
  TFillStyle f;
  f.Brush = brush;
  f.TextColor = ResolveColor(state_.TextColor);
  f.BkColor = ResolveColor(state_.BkColor);
  f.OpaqueBackground = state_.BkMode == OPAQUE;
  // Values other than WINDING count as ALTERNATE.
  f.EvenOdd = state_.PolyFillMode != WINDING;
  f.Rop2 = state_.Rop2;
  // The brush origin is already in device units, so the mapping mode and world transform must not
  // be applied to it.
  f.PatternOrigin = setup_.DeviceToOutput.Map(state_.BrushOrigin);
  f.PatternScale = setup_.Hairline;
  return f;
}

void TGdiPlayer::useClip() {
  canvas_.UseClip(state_.Clip);
}

void TGdiPlayer::drawOutline(const TGdiPath& path, bool fill, bool stroke) {
  // Inside a bracket only the geometry is kept; whether it is filled or stroked is decided by the
  // record that uses the path.
  if (inPath_) {
    bracket_.Append(path);
    return;
  }
  if (path.Empty()) return;
  useClip();
  if (fill && state_.Brush) {
    // A copy, because the brush is shared and constant while its colour may depend on the palette
    // selected now. It has to outlive the Fill call, as the style is built from its address.
    TGdiBrush resolved = *state_.Brush;
    resolved.Color = ResolveColor(resolved.Color);
    canvas_.Fill(path, fillStyle(&resolved));
  }
  // Stroked after the fill, so that the outline lies on top of it.
  TStrokeStyle s;
  if (stroke && strokeStyle(s)) canvas_.Stroke(path, s);
}

void TGdiPlayer::flushLines() {
  if (pendingLines_.Empty()) return;
  useClip();
  TStrokeStyle s;
  if (strokeStyle(s)) canvas_.Stroke(pendingLines_, s);
  // Cleared even when a null pen drew nothing; otherwise those lines would appear with the next
  // visible pen.
  pendingLines_.Clear();
}

void TGdiPlayer::MoveTo(TPointD p) {
  if (!finitePoint(p)) return;
  // No figure is started here: LineTo does that when needed, so a run of moves adds nothing to the
  // path.
  state_.CurrentPosition = p;
}

void TGdiPlayer::LineTo(TPointD p) {
  if (!finitePoint(p)) return;
  const TAffine& m = logicalToOutput();
  const TPointD from = m.Map(state_.CurrentPosition), to = m.Map(p);
  state_.CurrentPosition = p;
  TGdiPath& target = inPath_ ? bracket_ : pendingLines_;
  // A line that starts where the last one ended extends its figure, which gives a proper join
  // instead of two caps: (0,0) to (10,0) to (10,5) is one figure of three points. A start outside
  // the clamped range differs from the stored point and begins a new figure.
  if (!target.HasCurrentPoint() || !(target.CurrentPoint() == from)) target.MoveTo(from);
  target.LineTo(to);
  // The cleared batch has no current point, so the next line starts a figure at its own beginning
  // and nothing is lost.
  if (!inPath_ && pendingLines_.PointCount() > maxPendingPoints) flushLines();
}

}  // namespace metafile
