#pragma once

#include <vector>

#include "pictures/decoders/ByteReader.h"
#include "pictures/gdi/GdiPlayer.h"
#include "pictures/wmf/WmfRecordTypes.h"

// The WMF record decoder, in parts by kind of record. WMF parameters are
// 16-bit words stored in reverse order of the GDI call's arguments; P(i) is
// the i-th word after the function number. Every read is bounds-checked by
// the record's view.
namespace metafile::wmf {

struct TRecord {
  std::uint16_t Function = 0;
  TByteView Data;  // the whole record, size and function included
  std::int16_t P(std::size_t i) const { return Data.I16(6 + 2 * i); }
  std::uint16_t U(std::size_t i) const { return Data.U16(6 + 2 * i); }
  std::uint32_t U32(std::size_t i) const { return Data.U32(6 + 2 * i); }
  // Block transfers come with or without a bitmap; without one the record
  // has exactly its fixed words.
  bool HasBitmap() const { return Data.Size() / 2 != std::size_t(Function >> 8) + 3; }
};

// The point whose y is word `yIndex` and x the word after it.
inline TPointD PointAt(const TRecord& r, std::size_t yIndex) {
  return {double(r.P(yIndex + 1)), double(r.P(yIndex))};
}
// The rectangle stored as bottom, right, top, left from word `first` on.
inline TRectD BoxAt(const TRecord& r, std::size_t first) {
  return {double(r.P(first + 3)), double(r.P(first + 2)), double(r.P(first + 1)),
          double(r.P(first))};
}

bool PlayStateRecord(const TRecord& r, TGdiPlayer& player);
bool PlayDrawingRecord(const TRecord& r, TGdiPlayer& player);
bool PlayObjectRecord(const TRecord& r, TGdiPlayer& player);
bool PlayBitmapRecord(const TRecord& r, TGdiPlayer& player);

// `count` points of two 16-bit coordinates at byte `offset`, as many as
// the record really holds.
std::vector<TPointD> Points16(const TByteView& v, std::size_t offset, std::size_t count);

}  // namespace metafile::wmf
