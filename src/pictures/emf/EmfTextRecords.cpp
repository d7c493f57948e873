// EMF text records.

#include "pictures/emf/EmfRecords.h"

namespace metafile::emf {

namespace {

// Runs the text with the graphics mode the record was written in.
class TGraphicsModeScope {
 public:
  TGraphicsModeScope(TGdiPlayer& player, std::uint32_t mode)
      : player_(player), saved_(player.State().GraphicsMode) {
    player.SetGraphicsMode(static_cast<int>(mode));
  }
  ~TGraphicsModeScope() { player_.SetGraphicsMode(saved_); }
  TGraphicsModeScope(const TGraphicsModeScope&) = delete;
  TGraphicsModeScope& operator=(const TGraphicsModeScope&) = delete;

 private:
  TGdiPlayer& player_;
  int saved_;
};

// The string, its spacing and its rectangle of an EmrText object at `at`.
void emrText(const TByteView& v, std::size_t at, bool wide, TGdiPlayer& player) {
  const TPointD reference = PointL(v, at);
  const std::uint32_t count = v.U32(at + 8);
  // Not even decoded: GDI refuses such a call, and a record may name its
  // whole length many times over.
  if (count > TGdiPlayer::MaxTextOutCharacters) return;
  const std::uint32_t stringOffset = v.U32(at + 12);
  const std::uint32_t options = v.U32(at + 16);
  std::optional<TRectD> rect;
  std::size_t dxField = at + 20;
  if (!(options & ETO_NO_RECT)) {
    rect = RectL(v, at + 20);
    dxField = at + 36;
  }
  const std::uint32_t dxOffset = v.U32(dxField);
  const std::size_t unitSize = wide ? 2 : 1;
  const TByteView chars = v.Sub(
      stringOffset, std::min<std::size_t>(std::size_t(count) * unitSize,
                                          stringOffset < v.Size() ? v.Size() - stringOffset : 0));
  const std::size_t n = chars.Size() / unitSize;

  // One dx (or a dx, dy pair) per character; an offset that points into
  // the record's own fields means there is none.
  std::vector<double> dx;
  const std::size_t stride = (options & ETO_PDY) ? 8 : 4;
  if (dxOffset >= dxField + 4 && v.Has(dxOffset, n * stride))
    for (std::size_t i = 0; i < n; ++i)
      dx.push_back(v.I32(dxOffset + i * stride));

  QString text;
  std::vector<double> advances;
  if (options & ETO_GLYPH_INDEX) {
    // Glyph indices of a font we do not have: only the background is drawn.
    player.ExtTextOut(reference, QString(), {}, options, rect);
    return;
  }
  if (wide) {
    for (std::size_t i = 0; i < n; ++i)
      text.append(QChar(char16_t(chars.U16(2 * i))));
    text = player.PrepareUnicodeText(text);
    advances = dx;
  } else {
    const TDecodedText decoded = player.DecodeText(chars);
    text = decoded.Text;
    if (!dx.empty()) {
      std::size_t byte = 0;
      for (int bytes : decoded.SourceBytes) {
        double sum = 0;
        for (int k = 0; k < bytes && byte < dx.size(); ++k)
          sum += dx[byte++];
        advances.push_back(sum);
      }
    }
  }
  player.ExtTextOut(reference, text, advances, options, rect);
}

void smallTextOut(const TByteView& v, TGdiPlayer& player) {
  const TPointD reference = PointL(v, 8);
  const std::uint32_t count = v.U32(16);
  const std::uint32_t options = v.U32(20);
  TGraphicsModeScope mode(player, v.U32(24));
  std::optional<TRectD> rect;
  std::size_t textAt = 36;
  if (!(options & ETO_NO_RECT)) {
    rect = RectL(v, 36);
    textAt = 52;
  }
  QString text;
  if (options & ETO_SMALL_CHARS) {
    const TByteView bytes = v.Sub(textAt, std::min<std::size_t>(count, v.From(textAt).Size()));
    text = player.DecodeText(bytes).Text;
  } else {
    for (std::size_t i = 0; i < count && v.Has(textAt + 2 * i, 2); ++i)
      text.append(QChar(char16_t(v.U16(textAt + 2 * i))));
    text = player.PrepareUnicodeText(text);
  }
  player.ExtTextOut(reference, text, {}, options & ~ETO_GLYPH_INDEX, rect);
}

}  // namespace

bool PlayTextRecord(const TRecord& r, TGdiPlayer& player) {
  const TByteView& v = r.Data;
  switch (r.Type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: {
      TGraphicsModeScope mode(player, v.U32(24));
      emrText(v, 36, r.Type == EMR_EXTTEXTOUTW, player);
      return true;
    }
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: {
      TGraphicsModeScope mode(player, v.U32(24));
      const std::uint32_t strings = v.U32(36);
      for (std::uint32_t i = 0; i < strings && v.Has(40 + 40 * std::size_t(i), 40); ++i) {
        if (i > 0 && r.Clock && !r.Clock->Continue()) break;
        emrText(v, 40 + 40 * std::size_t(i), r.Type == EMR_POLYTEXTOUTW, player);
      }
      return true;
    }
    case EMR_SMALLTEXTOUT:
      smallTextOut(v, player);
      return true;
    default:
      return false;
  }
}

}  // namespace metafile::emf
