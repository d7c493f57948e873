#include "pictures/wmf/WmfPlayer.h"

#include <cmath>

#include "pictures/wmf/WmfRecords.h"

namespace metafile {

namespace {

using namespace wmf;

TRecordClass classify(std::uint16_t function) {
  switch (function) {
    case META_LINETO:
    case META_MOVETO:
      return rcLine;
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
    case META_BITBLT:
    case META_STRETCHBLT:
      return rcBitmap;
    default:
      return rcOther;
  }
}

// Calls `visit` for every complete record after the header, in order, until
// it answers false or the records end.
template <typename TVisit>
void forEachRecord(TByteView data, const TWmfHeader& header, TVisit&& visit) {
  std::size_t offset = header.FirstRecord;
  while (data.Has(offset, 6)) {
    const std::uint64_t bytes = std::uint64_t(data.U32(offset)) * 2;
    const std::uint16_t function = data.U16(offset + 4);
    // A record shorter than its own fields or longer than the file ends the
    // picture: what came before it is drawn.
    if (bytes < 6 || !data.Has(offset, bytes) || function == META_EOF) break;
    if (!visit(wmf::TRecord{function, data.Sub(offset, bytes)})) break;
    offset += bytes;
  }
}

}  // namespace

bool StandardWmfFrame(TByteView data, const TWmfHeader& header, TRectD& frame) {
  bool haveOrigin = false, haveExtent = false;
  TPointD origin, extent;
  std::size_t seen = 0;
  forEachRecord(data, header, [&](const wmf::TRecord& r) {
    if (r.Function == META_SETWINDOWORG && !haveOrigin) {
      origin = {double(r.P(1)), double(r.P(0))};
      haveOrigin = true;
    } else if (r.Function == META_SETWINDOWEXT && !haveExtent) {
      extent = {double(r.P(1)), double(r.P(0))};
      haveExtent = true;
    }
    return !(haveOrigin && haveExtent) && ++seen < 10000;
  });
  if (!haveExtent || extent.X == 0 || extent.Y == 0) return false;
  frame = {origin.X, origin.Y, origin.X + extent.X, origin.Y + extent.Y};
  return true;
}

void PlayWmf(TByteView data, const TWmfHeader& header, const TRectD& frame, int unitsPerInch,
             cairo_t* cr, const TRectD& outputRect, double hairline,
             const TPlaybackLimits& limits) {
  // The device space of the playback is the frame itself, one device unit
  // per metafile unit; the metafile's window maps onto it.
  const double w = frame.Width() == 0 ? 1 : frame.Width();
  const double h = frame.Height() == 0 ? 1 : frame.Height();
  TPlaybackSetup setup;
  setup.DeviceToOutput =
      TAffine::Scaling(outputRect.Width() / std::fabs(w), outputRect.Height() / std::fabs(h))
          .Then(TAffine::Translation(outputRect.Left, outputRect.Top));
  if (!setup.DeviceToOutput.IsUsable()) return;
  setup.DeviceUnitsPerMmX = setup.DeviceUnitsPerMmY = unitsPerInch / 25.4;
  setup.Hairline = hairline;
  setup.OutputRect = outputRect;
  setup.ObjectSlots = header.NumberOfObjects;

  TDcState initial;
  initial.MapMode = MM_ANISOTROPIC;
  initial.WindowOrg = {frame.Left, frame.Top};
  initial.WindowExt = {w, h};
  initial.ViewportExt = {std::fabs(w), std::fabs(h)};
  TGdiPlayer player(cr, setup, initial);
  TPlaybackClock clock(limits);
  forEachRecord(data, header, [&](const wmf::TRecord& r) {
    if (!clock.Continue()) return false;
    player.BeforeRecord(classify(r.Function));
    if (!wmf::PlayStateRecord(r, player) && !wmf::PlayDrawingRecord(r, player) &&
        !wmf::PlayObjectRecord(r, player))
      wmf::PlayBitmapRecord(r, player);
    return true;
  });
  player.Finish();
}

}  // namespace metafile
