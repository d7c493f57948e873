// Clipping and region painting of the GDI player.

#include "pictures/gdi/GdiPlayer.h"
#include "pictures/gdi/Shapes.h"

namespace metafile {

namespace {

// A box as a closed figure with the same turning direction on the output
// whatever the map does, so that unions of boxes can be filled by winding.
void appendBox(TGdiPath& path, const TAffine& map, const TRectD& box) {
  const TRectD b = box.Normalized();
  TPointD corners[4] = {map.Map({b.Left, b.Top}), map.Map({b.Right, b.Top}),
                        map.Map({b.Right, b.Bottom}), map.Map({b.Left, b.Bottom})};
  // A mirroring map reverses the turning direction; visiting the corners as 0, 3, 2, 1 reverses it
  // back.
  if (map.Determinant() < 0) std::swap(corners[1], corners[3]);
  path.MoveTo(corners[0]);
  for (int i = 1; i < 4; ++i)
    path.LineTo(corners[i]);
  path.Close();
}

// Rebuilds the path by walking operations and points together: a move or line uses one point, a
// curve three, a close none.
TGdiPath translated(const TGdiPath& path, TPointD offset) {
  TGdiPath out;
  const auto& points = path.Points();
  std::size_t k = 0;
  const auto at = [&](std::size_t i) {
    return TPointD{points[i].X + offset.X, points[i].Y + offset.Y};
  };
  for (TGdiPath::TOp op : path.Ops()) {
    switch (op) {
      case TGdiPath::opMove:
        out.MoveTo(at(k++));
        break;
      case TGdiPath::opLine:
        out.LineTo(at(k++));
        break;
      case TGdiPath::opCurve:
        out.CurveTo(at(k), at(k + 1), at(k + 2));
        // Advanced after the call, because the order in which arguments are evaluated is not fixed
        // and k++ inside them could mix up the points.
        k += 3;
        break;
      case TGdiPath::opClose:
        out.Close();
        break;
    }
  }
  return out;
}

}  // namespace

std::vector<TClipItem> TGdiPlayer::currentClipItems() const {
  return state_.Clip.Items ? *state_.Clip.Items : std::vector<TClipItem>();
}

// Stores a new list instead of editing the shared one, so other holders of the old list are
// unaffected. An empty list becomes null, which means unclipped, and each change gets a new
// version number.
void TGdiPlayer::setClip(std::vector<TClipItem> items) {
  state_.Clip.Items =
      items.empty() ? nullptr : std::make_shared<const std::vector<TClipItem>>(std::move(items));
  state_.Clip.Version = ++nextClipVersion_;
}

// The items of the list are applied one after another: each narrows the clip to its path or, with
// Exclude set, cuts its path out. That expresses RGN_AND and RGN_DIFF directly, while RGN_OR and
// RGN_XOR need the special cases below.
void TGdiPlayer::combineClip(TClipItem item, int mode, bool rectangular) {
  item.Rectangles = rectangular;
  std::vector<TClipItem> items = currentClipItems();
  switch (mode) {
    case RGN_COPY:
      setClip({std::move(item)});
      return;
    case RGN_AND:
      items.push_back(std::move(item));
      setClip(std::move(items));
      return;
    case RGN_DIFF:
      item.Exclude = true;
      items.push_back(std::move(item));
      setClip(std::move(items));
      return;
    case RGN_OR:
    case RGN_XOR: {
      if (items.empty()) {
        // Everything, united with anything, is everything; xor leaves a hole.
        if (mode == RGN_XOR) {
          item.Exclude = true;
          setClip({std::move(item)});
        }
        return;
      }
      if (items.size() == 1 && items[0].Rectangles && !items[0].Exclude && rectangular) {
        TClipItem combined = items[0];
        // Both paths consist of boxes turning the same way, so where two overlap the winding
        // number is 2: inside by the winding rule, which gives the union, and a hole by even-odd,
        // which gives the xor.
        combined.Path.Append(item.Path);
        combined.EvenOdd = mode == RGN_XOR;
        // After an xor the path depends on even-odd filling, so it must not be merged again; a
        // later RGN_OR or RGN_XOR then drops the clip.
        combined.Rectangles = mode == RGN_OR;
        setClip({std::move(combined)});
        return;
      }
      // Unions of general shapes cannot be built from intersections: draw
      // unclipped rather than lose anything.
      setClip({});
      return;
    }
    default:
      return;
  }
}

// Puts all boxes into one path, which has to be filled by winding so that overlaps stay filled.
TGdiPath TGdiPlayer::regionPath(const TGdiRegion& region, bool deviceUnits) {
  const TAffine& map = deviceUnits ? setup_.DeviceToOutput : logicalToOutput();
  TGdiPath path;
  for (const TRectD& r : region.Rects)
    appendBox(path, map, r);
  return path;
}

void TGdiPlayer::IntersectClipRect(const TRectD& box) {
  TClipItem item;
  appendBox(item.Path, logicalToOutput(), box);
  combineClip(std::move(item), RGN_AND, true);
}

void TGdiPlayer::ExcludeClipRect(const TRectD& box) {
  TClipItem item;
  appendBox(item.Path, logicalToOutput(), box);
  combineClip(std::move(item), RGN_DIFF, true);
}

void TGdiPlayer::OffsetClip(TPointD offset) {
  std::vector<TClipItem> items = currentClipItems();
  if (items.empty()) return;
  // The paths are already in output units, so the offset is mapped as a vector, without the
  // translation of the map.
  const TPointD d = logicalToOutput().MapVector(offset);
  for (TClipItem& item : items)
    item.Path = translated(item.Path, d);
  setClip(std::move(items));
}

void TGdiPlayer::SelectClipRegion(const TGdiRegion* region, int mode, bool deviceUnits) {
  if (!region) {
    // No region with RGN_COPY removes the clip; with other modes the clip stays as it was.
    if (mode == RGN_COPY) setClip({});
    return;
  }
  TClipItem item;
  item.Path = regionPath(*region, deviceUnits);
  combineClip(std::move(item), mode, true);
}

void TGdiPlayer::FillRegion(const TGdiRegion& region, const TBrushPtr& brush, bool deviceUnits) {
  if (!brush) return;
  const TGdiPath path = regionPath(region, deviceUnits);
  useClip();
  TGdiBrush resolved = *brush;
  resolved.Color = ResolveColor(resolved.Color);
  TFillStyle style = fillStyle(&resolved);
  // Overrides the polygon fill mode, since even-odd would leave holes where rectangles of the
  // region overlap.
  style.EvenOdd = false;
  canvas_.Fill(path, style);
}

void TGdiPlayer::FrameRegion(const TGdiRegion& region, const TBrushPtr& brush, double width,
                             double height, bool deviceUnits) {
  if (!brush || brush->Style == BS_NULL) return;
  const TAffine& map = deviceUnits ? setup_.DeviceToOutput : logicalToOutput();
  TStrokeStyle style;
  style.Color = ResolveColor(brush->Color);
  // One pen width stands for both frame sizes: width 2 and height 4 at scale 3 give 9 output
  // units. It never falls below the hairline.
  style.Width =
      std::max((std::fabs(width) + std::fabs(height)) / 2 * map.MeanScale(), setup_.Hairline);
  style.Cap = CAIRO_LINE_CAP_SQUARE;
  style.Join = CAIRO_LINE_JOIN_MITER;
  style.Rop2 = state_.Rop2;
  useClip();
  canvas_.Stroke(regionPath(region, deviceUnits), style);
}

void TGdiPlayer::InvertRegion(const TGdiRegion& region, bool deviceUnits) {
  useClip();
  // Inverts all boxes in one fill; filling them one by one would invert overlaps twice and so
  // restore them.
  canvas_.FillColor(regionPath(region, deviceUnits), 0xFFFFFF, R2_NOT, false);
}

}  // namespace metafile
