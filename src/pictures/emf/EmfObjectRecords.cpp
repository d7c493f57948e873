// EMF records that create, select and delete GDI objects.

#include "pictures/emf/EmfRecords.h"

namespace metafile::emf {

namespace {

// The high bit of an object index marks a stock object, which is not in the file's object table:
// 0x80000005 stands for StockObject(5).
constexpr std::uint32_t stockFlag = 0x80000000u;
// Bounds the palette sizes taken from the file when a palette is created, extended or resized.
constexpr std::size_t maxPaletteEntries = 4096;

// Returns the object by value, so the caller does not depend on the table slot staying as it is.
// An empty slot gives a default TGdiObject.
TGdiObject lookUp(TGdiPlayer& player, std::uint32_t index) {
  if (index & stockFlag) return StockObject(index & ~stockFlag);
  const TGdiObject* object = player.Objects().Get(index);
  return object ? *object : TGdiObject();
}

// Reads a LOGFONTW at `at`: five 32-bit numbers, eight single bytes, then the face name from
// offset 28. The precision and quality bytes at 24 to 26 are skipped.
TGdiFont logFontW(const TByteView& v, std::size_t at) {
  TGdiFont f;
  f.Height = v.I32(at);
  f.Width = v.I32(at + 4);
  f.Escapement = v.I32(at + 8);
  f.Orientation = v.I32(at + 12);
  f.Weight = v.I32(at + 16);
  f.Italic = v.U8(at + 20);
  f.Underline = v.U8(at + 21);
  f.StrikeOut = v.U8(at + 22);
  f.Charset = v.U8(at + 23);
  f.PitchAndFamily = v.U8(at + 27);
  // The name ends at a zero, after 32 UTF-16 units, or where the record ends, so a missing
  // terminator does no harm.
  for (std::size_t i = 0; i < 32 && v.Has(at + 28 + 2 * i, 2); ++i) {
    const char16_t c = v.U16(at + 28 + 2 * i);
    if (c == 0) break;
    f.FaceName.append(QChar(c));
  }
  return f;
}

// A pattern brush from the DIB inside a brush record.
TGdiObject patternBrush(const TByteView& v, TGdiPlayer& player, bool monochrome) {
  const std::uint32_t usage = v.U32(12);
  TDib dib;
  auto brush = std::make_shared<TGdiBrush>();
  // The offsets at 16 and 24 count from the start of the record, with their sizes at 20 and 28. A
  // monochrome brush ignores the stored usage and reads its colour table as RGB.
  if (DecodeDib(v.Sub(v.U32(16), v.U32(20)), v.Sub(v.U32(24), v.U32(28)),
                monochrome ? DIB_RGB_COLORS : usage, player.State().Palette.get(), player.Budget(),
                dib)) {
    brush->Style = BS_DIBPATTERNPT;
    // The brush shares ownership of the surface, so the pixels outlive the local `dib`.
    brush->Pattern = dib.Surface;
    brush->MonochromePattern = monochrome;
  } else {
    // A pattern that cannot be decoded becomes a solid mid-grey, so the slot still holds a brush
    // for later records to select.
    brush->Style = BS_SOLID;
    brush->Color = ColorRef(128, 128, 128);
  }
  return TBrushPtr(brush);
}

TGdiObject extCreatePen(const TByteView& v) {
  auto pen = std::make_shared<TGdiPen>();
  pen->Style = v.U32(28);
  pen->Width = v.U32(32);
  pen->Cosmetic = !(pen->Style & PS_GEOMETRIC);
  pen->Color = v.U32(40);
  // A pen whose brush is null draws nothing, so its line style becomes PS_NULL while the other
  // style bits stay.
  if (v.U32(36) == BS_NULL) pen->Style = (pen->Style & ~PS_STYLE_MASK) | PS_NULL;
  const std::uint32_t entries = v.U32(48);
  // Custom dash lengths are read up to 64 entries or to the end of the record, whatever count it
  // claims.
  for (std::uint32_t i = 0; i < entries && i < 64 && v.Has(52 + 4 * i, 4); ++i)
    pen->UserStyle.push_back(v.U32(52 + 4 * i));
  return TPenPtr(pen);
}

void setPaletteEntries(const TByteView& v, TGdiPlayer& player) {
  const std::uint32_t index = v.U32(8);
  const TGdiObject* object = player.Objects().Get(index);
  const TPalettePtr* old = object ? std::get_if<TPalettePtr>(object) : nullptr;
  if (!old) return;
  // Changes are made to a copy that then replaces the slot. Whoever still holds the old palette
  // pointer keeps the old colours.
  auto palette = std::make_shared<TGdiPalette>(**old);
  const std::uint32_t start = v.U32(12), count = v.U32(16);
  for (std::uint32_t i = 0; i < count && v.Has(20 + 4 * std::size_t(i), 4); ++i) {
    const std::size_t at = std::size_t(start) + i;
    if (at >= maxPaletteEntries) break;
    // Writing past the end grows the palette: with 4 entries and a start of 10, it grows to 11,
    // and entries 4 to 9 are zero-initialised.
    if (at >= palette->Entries.size()) palette->Entries.resize(at + 1);
    const std::size_t e = 20 + 4 * std::size_t(i);
    // Each stored entry is 4 bytes: red, green, blue and a flags byte that is not used.
    palette->Entries[at] = ColorRef(v.U8(e), v.U8(e + 1), v.U8(e + 2));
  }
  player.Objects().Put(index, TPalettePtr(palette));
}

}  // namespace

// Returns true for each type listed, even when the record changes nothing, so the caller stops
// looking for a handler.
bool PlayObjectRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  TObjectTable& objects = player.Objects();
  switch (r.Type) {
    case EMR_SELECTOBJECT:
      player.SelectObject(lookUp(player, v.U32(8)));
      return true;
    case EMR_DELETEOBJECT:
      // Stock objects have no slot in the table, so deleting one is ignored.
      if (!(v.U32(8) & stockFlag)) objects.Delete(v.U32(8));
      return true;
    case EMR_SELECTPALETTE: {
      const TGdiObject object = lookUp(player, v.U32(8));
      // The current palette is left alone when the index holds some other kind of object or none.
      if (const auto* palette = std::get_if<TPalettePtr>(&object)) player.SelectPalette(*palette);
      return true;
    }
    case EMR_CREATEPEN: {
      auto pen = std::make_shared<TGdiPen>();
      pen->Style = v.U32(12);
      pen->Width = v.I32(16);
      // The width is stored as a point, of which only x is read; y at 20 is skipped. Width 0 marks
      // a cosmetic pen.
      pen->Cosmetic = pen->Width == 0;
      pen->Color = v.U32(24);
      objects.Put(v.U32(8), TPenPtr(pen));
      return true;
    }
    case EMR_EXTCREATEPEN:
      objects.Put(v.U32(8), extCreatePen(v));
      return true;
    case EMR_CREATEBRUSHINDIRECT: {
      auto brush = std::make_shared<TGdiBrush>();
      brush->Style = v.U32(12);
      brush->Color = v.U32(16);
      brush->Hatch = v.U32(20);
      // Other styles cannot be described by these three fields alone, so they fall back to a solid
      // brush of the given colour.
      if (brush->Style != BS_SOLID && brush->Style != BS_NULL && brush->Style != BS_HATCHED)
        brush->Style = BS_SOLID;
      objects.Put(v.U32(8), TBrushPtr(brush));
      return true;
    }
    case EMR_CREATEMONOBRUSH:
      objects.Put(v.U32(8), patternBrush(v, player, true));
      return true;
    case EMR_CREATEDIBPATTERNBRUSHPT:
      objects.Put(v.U32(8), patternBrush(v, player, false));
      return true;
    case EMR_EXTCREATEFONTINDIRECTW:
      objects.Put(v.U32(8), TFontPtr(std::make_shared<TGdiFont>(logFontW(v, 12))));
      return true;
    case EMR_CREATEPALETTE: {
      auto palette = std::make_shared<TGdiPalette>();
      const std::size_t count = std::min<std::size_t>(v.U16(14), maxPaletteEntries);
      // A record claiming 256 entries but ending after 80 bytes yields 16, since (80 - 16) / 4 =
      // 16.
      for (std::size_t i = 0; i < count && v.Has(16 + 4 * i, 4); ++i)
        palette->Entries.push_back(ColorRef(v.U8(16 + 4 * i), v.U8(17 + 4 * i), v.U8(18 + 4 * i)));
      objects.Put(v.U32(8), TPalettePtr(palette));
      return true;
    }
    case EMR_SETPALETTEENTRIES:
      setPaletteEntries(v, player);
      return true;
    case EMR_RESIZEPALETTE: {
      const TGdiObject* object = objects.Get(v.U32(8));
      const TPalettePtr* old = object ? std::get_if<TPalettePtr>(object) : nullptr;
      if (old) {
        auto palette = std::make_shared<TGdiPalette>(**old);
        // Shrinking drops the last entries and growing appends zero-initialised ones. As above, a
        // copy replaces the slot.
        palette->Entries.resize(std::min<std::size_t>(v.U32(12), maxPaletteEntries));
        objects.Put(v.U32(8), TPalettePtr(palette));
      }
      return true;
    }
    case EMR_REALIZEPALETTE:
      return true;
    case EMR_CREATECOLORSPACE:
    case EMR_CREATECOLORSPACEW:  // colour spaces take a slot but draw nothing
      // Clearing the slot keeps a later record from finding an older object under this index.
      objects.Delete(v.U32(8));
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::emf
