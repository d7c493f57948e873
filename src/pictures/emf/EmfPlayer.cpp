/*
 * Plays the records of an EMF file in order onto a cairo context. PlayEmf derives the mapping from
 * the picture's frame to the output rectangle, sets up a TGdiPlayer with it, and walks the data
 * record by record. Each record goes to the state, drawing, object, text and bitmap handlers in
 * turn until one accepts it. The player carries the state from record to record, and the clock can
 * end playback early.
 */
#include "pictures/emf/EmfPlayer.h"

#include "pictures/emf/EmfRecords.h"

namespace metafile {

namespace {

using namespace emf;

TRecordClass classify(std::uint32_t type) {
  switch (type) {
    case EMR_MOVETOEX:
    case EMR_LINETO:
      return rcLine;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
      return rcBitmap;
    default:
      return rcOther;
  }
}

// The frame in reference-device pixels: what the output rectangle shows.
TRectD framePixels(const TEmfHeader& h) {
  // The frame is in hundredths of a millimetre, hence the factors. If it is empty, the bounds
  // serve instead; they include their last pixel, so 0 to 99 is 100 wide.
  const double px = h.DevicePixelsPerHundredthMmX(), py = h.DevicePixelsPerHundredthMmY();
  TRectD frame{h.Frame.Left * px, h.Frame.Top * py, h.Frame.Right * px, h.Frame.Bottom * py};
  if (frame.Width() <= 0 || frame.Height() <= 0)
    frame = {double(h.Bounds.Left), double(h.Bounds.Top), h.Bounds.Right + 1.0,
             h.Bounds.Bottom + 1.0};
  // The last resort keeps the divisions in PlayEmf away from zero.
  if (frame.Width() <= 0 || frame.Height() <= 0) frame = {0, 0, 1, 1};
  return frame;
}

}  // namespace

void PlayEmf(TByteView data, const TEmfHeader& header, cairo_t* cr, const TRectD& outputRect,
             double hairline, const TPlaybackLimits& limits) {
  const TRectD frame = framePixels(header);
  TPlaybackSetup setup;
  // With a frame from 100 to 300 and an output from 50 with width 400, x = 200 moves to 100,
  // scales to 200 and lands at 250.
  setup.DeviceToOutput = TAffine::Translation(-frame.Left, -frame.Top)
                             .Then(TAffine::Scaling(outputRect.Width() / frame.Width(),
                                                    outputRect.Height() / frame.Height()))
                             .Then(TAffine::Translation(outputRect.Left, outputRect.Top));
  if (!setup.DeviceToOutput.IsUsable()) return;
  setup.DeviceUnitsPerMmX = header.DevicePixelsPerHundredthMmX() * 100;
  setup.DeviceUnitsPerMmY = header.DevicePixelsPerHundredthMmY() * 100;
  setup.Hairline = hairline;
  setup.OutputRect = outputRect;
  setup.ObjectSlots = header.Handles;

  TGdiPlayer player(cr, setup, TDcState());
  TPlaybackClock clock(limits);
  std::size_t offset = 0;
  while (data.Has(offset, 8) && clock.Continue()) {
    const std::uint32_t type = data.U32(offset);
    const std::uint32_t size = data.U32(offset + 4);
    // A record that claims less than its own fields, or more than the file
    // holds, ends the picture: what came before it is drawn.
    if (size < 8 || !data.Has(offset, size) || type == EMR_EOF) break;
    // The view includes the type and size fields, so handlers count offsets from the record's
    // start and find the first data at 8.
    const emf::TRecord record{type, data.Sub(offset, size), &clock};
    player.BeforeRecord(classify(type));
    // The header is not played, and a type that no handler knows is skipped by its size.
    if (type != EMR_HEADER && !emf::PlayStateRecord(record, player) &&
        !emf::PlayDrawingRecord(record, player) && !emf::PlayObjectRecord(record, player) &&
        !emf::PlayTextRecord(record, player))
      emf::PlayBitmapRecord(record, player);
    offset += size;
  }
  // Reached however the loop ends, including on damaged data or an expired clock.
  player.Finish();
}

}  // namespace metafile
