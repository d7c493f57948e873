/*
 * Stores the drawing objects of a playback by slot number and supplies the stock and default ones.
 * A slot holding std::monostate is free; the others hold shared pointers to constant objects.
 * Since the device context takes its own share when an object is selected, a slot can be emptied
 * or reused while its old object is still in use.
 */
#include "pictures/gdi/GdiObjects.h"

namespace metafile {

// The requested slots start out empty, because a default-constructed variant holds its first
// alternative, std::monostate.
TObjectTable::TObjectTable(std::size_t initialSize) : slots_(std::min(initialSize, MaxObjects)) {}

int TObjectTable::AddAtFirstFree(TGdiObject object) {
  // The scan has to start at 0: WMF records name objects by slot number, so another choice of slot
  // would make later records select the wrong object. With slots 0 and 2 taken, the new object
  // gets 1.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (std::holds_alternative<std::monostate>(slots_[i])) {
      slots_[i] = std::move(object);
      return static_cast<int>(i);
    }
  }
  if (slots_.size() >= MaxObjects) return -1;
  slots_.push_back(std::move(object));
  return static_cast<int>(slots_.size() - 1);
}

void TObjectTable::Put(std::uint32_t index, TGdiObject object) {
  // Checked before the resize, so that a huge index from the file neither allocates memory nor
  // overflows index + 1.
  if (index >= MaxObjects) return;
  // Slots skipped by the growth stay empty: putting 5 into a table of 2 leaves 2, 3 and 4 free.
  if (index >= slots_.size()) slots_.resize(index + 1);
  slots_[index] = std::move(object);
}

const TGdiObject* TObjectTable::Get(std::uint32_t index) const {
  if (index >= slots_.size() || std::holds_alternative<std::monostate>(slots_[index]))
    return nullptr;
  // The pointer leads into the vector, so use it before the next call that adds, puts or deletes
  // an object.
  return &slots_[index];
}

void TObjectTable::Delete(std::uint32_t index) {
  // The slot is emptied but not erased, which keeps the numbers of the objects after it.
  if (index < slots_.size()) slots_[index] = std::monostate();
}

namespace {

TBrushPtr solidBrush(TColorRef color) {
  auto b = std::make_shared<TGdiBrush>();
  b->Color = color;
  return b;
}

TPenPtr solidPen(TColorRef color, std::uint32_t style = PS_SOLID) {
  auto p = std::make_shared<TGdiPen>();
  p->Color = color;
  p->Style = style;
  return p;
}

TFontPtr stockFont(const char* face, int height, std::uint8_t pitch) {
  auto f = std::make_shared<TGdiFont>();
  f->FaceName = QString::fromLatin1(face);
  f->Height = height;
  f->PitchAndFamily = pitch;
  return f;
}

}  // namespace

// Index 9 and those above 19 give std::monostate, which SelectObject ignores.
TGdiObject StockObject(std::uint32_t index) {
  switch (index) {
    case 0:
      return solidBrush(ColorRef(255, 255, 255));
    case 1:
      return solidBrush(ColorRef(192, 192, 192));
    case 2:
      return solidBrush(ColorRef(128, 128, 128));
    case 3:
      return solidBrush(ColorRef(64, 64, 64));
    case 4:
      return solidBrush(ColorRef(0, 0, 0));
    case 5: {
      auto b = std::make_shared<TGdiBrush>();
      b->Style = BS_NULL;
      return TBrushPtr(b);
    }
    case 6:
      return solidPen(ColorRef(255, 255, 255));
    case 7:
      return solidPen(ColorRef(0, 0, 0));
    case 8:
      return solidPen(0, PS_NULL);
    case 10:
    case 11:
    case 16:
      return stockFont("Monospace", 16, 1);
    case 12:
    case 13:
    case 14:
      return DefaultFont();
    case 15:
      return std::make_shared<const TGdiPalette>(DefaultPalette());
    case 17:
      // In GDI a negative height measures the characters themselves, while a positive one such as
      // 16 measures the whole cell.
      return stockFont("Sans", -11, 0);
    case 18:
      return solidBrush(ColorRef(255, 255, 255));
    case 19:
      return solidPen(ColorRef(0, 0, 0));
    default:
      return std::monostate();
  }
}

TPenPtr DefaultPen() {
  // Created on first use and then shared by the states that start with it, so a new TDcState
  // allocates no pen.
  static const TPenPtr pen = solidPen(0);
  return pen;
}

TBrushPtr DefaultBrush() {
  static const TBrushPtr brush = solidBrush(ColorRef(255, 255, 255));
  return brush;
}

TFontPtr DefaultFont() {
  static const TFontPtr font = stockFont("Sans", 16, 0);
  return font;
}

const TGdiPalette& DefaultPalette() {
  static const TGdiPalette palette{
      {ColorRef(0, 0, 0),       ColorRef(128, 0, 0),     ColorRef(0, 128, 0),
       ColorRef(128, 128, 0),   ColorRef(0, 0, 128),     ColorRef(128, 0, 128),
       ColorRef(0, 128, 128),   ColorRef(192, 192, 192), ColorRef(192, 220, 192),
       ColorRef(166, 202, 240), ColorRef(255, 251, 240), ColorRef(160, 160, 164),
       ColorRef(128, 128, 128), ColorRef(255, 0, 0),     ColorRef(0, 255, 0),
       ColorRef(255, 255, 0),   ColorRef(0, 0, 255),     ColorRef(255, 0, 255),
       ColorRef(0, 255, 255),   ColorRef(255, 255, 255)}};
  return palette;
}

}  // namespace metafile
