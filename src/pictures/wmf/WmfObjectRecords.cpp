// WMF records that create, select and delete GDI objects. Every creation
// takes the lowest free slot, also when the object cannot be decoded, so
// that later indices keep pointing at the right objects.

#include "pictures/gdi/CodePages.h"
#include "pictures/wmf/Bitmap16.h"
#include "pictures/wmf/WmfRecords.h"

namespace metafile::wmf {

namespace {

// Bounds palette growth, since start and count are 16-bit values taken from the file.
constexpr std::size_t maxPaletteEntries = 4096;

// The width is stored as a point, whose y in word 2 is not used; the colour therefore starts at
// word 3. Width 0 makes the pen cosmetic.
TGdiObject pen(const TRecord& r) {
  auto p = std::make_shared<TGdiPen>();
  p->Style = r.U(0);
  p->Width = r.P(1);
  p->Cosmetic = p->Width == 0;
  p->Color = r.U32(3);
  return TPenPtr(p);
}

TGdiObject brush(const TRecord& r) {
  auto b = std::make_shared<TGdiBrush>();
  b->Style = r.U(0);
  b->Color = r.U32(1);
  b->Hatch = r.U(3);
  // This record carries no bitmap, so a pattern style could not be honoured; such styles fall back
  // to a solid brush in the record's colour.
  if (b->Style != BS_SOLID && b->Style != BS_NULL && b->Style != BS_HATCHED) b->Style = BS_SOLID;
  return TBrushPtr(b);
}

// Five 16-bit words come first, so the single-byte fields start at byte 6 + 2 * 5 = 16 and the
// face name at 24.
TGdiObject font(const TRecord& r) {
  const TByteView& v = r.Data;
  auto f = std::make_shared<TGdiFont>();
  f->Height = r.P(0);
  f->Width = r.P(1);
  f->Escapement = r.P(2);
  f->Orientation = r.P(3);
  f->Weight = r.P(4);
  f->Italic = v.U8(16);
  f->Underline = v.U8(17);
  f->StrikeOut = v.U8(18);
  f->Charset = v.U8(19);
  f->PitchAndFamily = v.U8(23);
  // The face name is in the font's own code page, terminated by a zero.
  std::size_t length = 0;
  // The name may fill all 32 bytes without a terminator, or be cut off by the end of the record.
  while (length < 32 && v.Has(24 + length, 1) && v.U8(24 + length) != 0)
    ++length;
  // Symbol fonts have ordinary letters in their names, so the name is decoded as ANSI while
  // Charset itself keeps the symbol value.
  const std::uint8_t charset =
      f->Charset == SYMBOL_CHARSET ? std::uint8_t(ANSI_CHARSET) : f->Charset;
  f->FaceName = DecodeAnsiText(v.Sub(24, length), charset).Text;
  return TFontPtr(f);
}

// Word 0 tells the bitmap's format: BS_PATTERN means a Bitmap16, anything else a packed DIB whose
// colour usage is word 1. An undecodable bitmap gives a mid-grey brush instead of none.
TGdiObject dibPatternBrush(const TRecord& r, TGdiPlayer& player) {
  auto b = std::make_shared<TGdiBrush>();
  TDib dib;
  const TByteView packed = r.Data.From(10);
  const bool decoded =
      r.U(0) == BS_PATTERN
          ? DecodeBitmap16(packed, player.Budget(), dib)
          : DecodePackedDib(packed, r.U(1), player.State().Palette.get(), player.Budget(), dib);
  if (decoded) {
    b->Style = BS_DIBPATTERNPT;
    b->Pattern = dib.Surface;
    b->MonochromePattern = r.U(0) == BS_PATTERN && dib.Monochrome;
  } else {
    b->Color = ColorRef(128, 128, 128);
  }
  return TBrushPtr(b);
}

TGdiObject patternBrush(const TRecord& r, TGdiPlayer& player) {
  auto b = std::make_shared<TGdiBrush>();
  TDib dib;
  if (DecodeBitmap16(r.Data.From(6), player.Budget(), dib)) {
    b->Style = BS_PATTERN;
    b->Pattern = dib.Surface;
    b->MonochromePattern = dib.Monochrome;
  } else {
    b->Color = ColorRef(128, 128, 128);
  }
  return TBrushPtr(b);
}

// Entries take four bytes: red, green, blue and a flags byte that is ignored. Reading stops at the
// cap or at the last entry the record holds in full.
std::vector<TColorRef> paletteEntries(const TByteView& v, std::size_t at, std::size_t count) {
  std::vector<TColorRef> entries;
  for (std::size_t i = 0; i < std::min(count, maxPaletteEntries) && v.Has(at + 4 * i, 4); ++i)
    entries.push_back(ColorRef(v.U8(at + 4 * i), v.U8(at + 4 * i + 1), v.U8(at + 4 * i + 2)));
  return entries;
}

// A Region object: scans of left/right pairs between a top and a bottom.
TGdiObject region(const TRecord& r) {
  // Scans start at byte 28. Each holds a count, top, bottom, that many x values and one closing
  // word, hence the step of 8 + 2 * count. Count 4, top 10, bottom 20 and values 5, 15, 30, 40
  // give two rectangles, 5..15 and 30..40, both from 10 to 20, and the next scan 16 bytes on.
  const TByteView& v = r.Data;
  auto rgn = std::make_shared<TGdiRegion>();
  const std::size_t scans = r.U(5);
  std::size_t at = 28;
  for (std::size_t s = 0; s < scans && v.Has(at, 8); ++s) {
    const std::size_t count = v.U16(at);
    const double top = v.I16(at + 2), bottom = v.I16(at + 4);
    for (std::size_t i = 0; i + 1 < count && v.Has(at + 6 + 2 * i, 4); i += 2)
      rgn->Rects.push_back(
          {double(v.I16(at + 6 + 2 * i)), top, double(v.I16(at + 8 + 2 * i)), bottom});
    at += 8 + 2 * count;
  }
  // When scans are announced but none yields a rectangle, the bounding box in words 7 to 10 stands
  // in for them. A region with no scans stays empty.
  if (rgn->Rects.empty() && scans > 0)
    rgn->Rects.push_back({double(r.P(7)), double(r.P(8)), double(r.P(9)), double(r.P(10))});
  return TRegionPtr(rgn);
}

// Works on a copy, so that other holders of the current palette, such as its object slot, keep
// their entries; the copy is then selected.
void setPaletteEntries(const TRecord& r, TGdiPlayer& player) {
  const TPalettePtr& current = player.State().Palette;
  auto palette = std::make_shared<TGdiPalette>(current ? *current : DefaultPalette());
  const std::size_t start = r.U(0);
  const std::vector<TColorRef> entries = paletteEntries(r.Data, 10, r.U(1));
  for (std::size_t i = 0; i < entries.size() && start + i < maxPaletteEntries; ++i) {
    // Writing past the end grows the palette: start 300 on 256 entries resizes it to 301, with
    // value-initialised entries in the gap.
    if (start + i >= palette->Entries.size()) palette->Entries.resize(start + i + 1);
    palette->Entries[start + i] = entries[i];
  }
  player.SelectPalette(palette);
}

}  // namespace

// Objects made here are also looked up by the region records in PlayDrawingRecord, so all records
// must be played in file order for the indices to match.
bool PlayObjectRecord(const TRecord& r, TGdiPlayer& player) {
  TObjectTable& objects = player.Objects();
  switch (r.Function) {
    case META_SELECTOBJECT: {
      const TGdiObject* object = objects.Get(r.U(0));
      // An empty slot leaves the current selection as it is.
      if (object) player.SelectObject(*object);
      return true;
    }
    case META_DELETEOBJECT:
      // Frees the slot for a later creation, so skipping a deletion would shift the indices that
      // follow.
      objects.Delete(r.U(0));
      return true;
    case META_SELECTPALETTE: {
      const TGdiObject* object = objects.Get(r.U(0));
      const TPalettePtr* palette = object ? std::get_if<TPalettePtr>(object) : nullptr;
      // Anything but a palette in this slot is ignored.
      if (palette) player.SelectPalette(*palette);
      return true;
    }
    case META_CREATEPENINDIRECT:
      objects.AddAtFirstFree(pen(r));
      return true;
    case META_CREATEBRUSHINDIRECT:
      objects.AddAtFirstFree(brush(r));
      return true;
    case META_CREATEFONTINDIRECT:
      objects.AddAtFirstFree(font(r));
      return true;
    case META_DIBCREATEPATTERNBRUSH:
      objects.AddAtFirstFree(dibPatternBrush(r, player));
      return true;
    case META_CREATEPATTERNBRUSH:
      objects.AddAtFirstFree(patternBrush(r, player));
      return true;
    case META_CREATEREGION:
      objects.AddAtFirstFree(region(r));
      return true;
    case META_CREATEPALETTE: {
      auto palette = std::make_shared<TGdiPalette>();
      palette->Entries = paletteEntries(r.Data, 10, r.U(1));
      objects.AddAtFirstFree(TPalettePtr(palette));
      return true;
    }
    case META_SETPALENTRIES:
      setPaletteEntries(r, player);
      return true;
    case META_REALIZEPALETTE:
    case META_RESIZEPALETTE:
    case META_ANIMATEPALETTE:  // realize, resize and animate palette: nothing to draw
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::wmf
