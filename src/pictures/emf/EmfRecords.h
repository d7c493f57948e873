#pragma once

#include <vector>

#include "pictures/decoders/ByteReader.h"
#include "pictures/emf/EmfRecordTypes.h"
#include "pictures/gdi/GdiPlayer.h"
#include "pictures/gdi/PlaybackLimits.h"

// The EMF record decoder, in parts by kind of record. Each part answers
// whether it knew the record type. Offsets are from the start of the
// record; every read is bounds-checked by the record's view.
namespace metafile::emf {

struct TRecord {
  std::uint32_t Type = 0;
  TByteView Data;  // the whole record, type and size included
  // The playback's budget, for records that hold many drawings.
  TPlaybackClock* Clock = nullptr;
};

bool PlayStateRecord(const TRecord& r, TGdiPlayer& player);
bool PlayDrawingRecord(const TRecord& r, TGdiPlayer& player);
bool PlayObjectRecord(const TRecord& r, TGdiPlayer& player);
bool PlayTextRecord(const TRecord& r, TGdiPlayer& player);
bool PlayBitmapRecord(const TRecord& r, TGdiPlayer& player);

// Shared readers.
TPointD PointL(const TByteView& v, std::size_t offset);
TRectD RectL(const TByteView& v, std::size_t offset);
// `count` points of 32-bit (POINTL) or 16-bit (POINTS) coordinates, as many
// as the record really holds.
std::vector<TPointD> Points(const TByteView& v, std::size_t offset, std::size_t count, bool small);
// A RegionData object: its rectangles, as many as are there.
TGdiRegion Region(const TByteView& v, std::size_t offset, std::size_t size);

}  // namespace metafile::emf
