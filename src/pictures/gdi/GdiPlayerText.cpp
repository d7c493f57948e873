// Text output of the GDI player.

#include <cmath>
#include <numbers>

#include "pictures/gdi/CodePages.h"
#include "pictures/gdi/GdiPlayer.h"

namespace metafile {

namespace {

bool isSymbolFace(const TGdiFont& font) {
  return font.FaceName.trimmed().startsWith(QLatin1String("symbol"), Qt::CaseInsensitive);
}

TAffine linearPart(TAffine m) {
  m.Dx = m.Dy = 0;
  return m;
}

}  // namespace

TDecodedText TGdiPlayer::DecodeText(TByteView bytes) const {
  const TGdiFont& font = *state_.Font;
  std::uint8_t charset = font.Charset;
  // Only the Symbol face maps its bytes to Greek; other symbol-set faces
  // (Wingdings ...) have no Unicode meaning and are read as Windows-1252.
  if (charset == SYMBOL_CHARSET && !isSymbolFace(font)) charset = ANSI_CHARSET;
  return DecodeAnsiText(bytes, charset);
}

QString TGdiPlayer::PrepareUnicodeText(const QString& text) const {
  return isSymbolFace(*state_.Font) ? MapSymbolText(text) : text;
}

void TGdiPlayer::ExtTextOut(TPointD reference, const QString& text,
                            const std::vector<double>& advances, std::uint32_t options,
                            const std::optional<TRectD>& rect) {
  if (text.size() > MaxTextOutCharacters) return;
  const bool updateCp = state_.TextAlign & TA_UPDATECP;
  if (updateCp) reference = state_.CurrentPosition;
  if (!std::isfinite(reference.X) || !std::isfinite(reference.Y)) return;
  const TGdiFont& font = *state_.Font;
  const TAffine& toDevice = logicalToDevice();
  const TAffine& toOutput = logicalToOutput();
  useClip();

  TGdiPath box;
  if (rect) {
    const TRectD r = rect->Normalized();
    box.MoveTo(toOutput.Map({r.Left, r.Top}));
    box.LineTo(toOutput.Map({r.Right, r.Top}));
    box.LineTo(toOutput.Map({r.Right, r.Bottom}));
    box.LineTo(toOutput.Map({r.Left, r.Bottom}));
    box.Close();
    if ((options & ETO_OPAQUE) && r.Width() > 0 && r.Height() > 0)
      canvas_.FillColor(box, ResolveColor(state_.BkColor), R2_COPYPEN, false);
  }
  if (text.isEmpty()) return;

  // Glyph space: logical lengths, x along the baseline, y down. In the
  // compatible mode text stays upright and only its height follows the
  // mapping; in the advanced mode it follows the whole transform.
  const TPointD du = toDevice.MapVector({1, 0}), dv = toDevice.MapVector({0, 1});
  const double lenU = std::hypot(du.X, du.Y), lenV = std::hypot(dv.X, dv.Y);
  if (!(lenU > 0) || !(lenV > 0)) return;
  TAffine basis;
  double advanceScale = 1;
  if (state_.GraphicsMode == GM_ADVANCED) {
    const double flip = toDevice.Determinant() < 0 ? -1 : 1;
    basis = {du.X, du.Y, dv.X * flip, dv.Y * flip, 0, 0};
  } else {
    basis = TAffine::Scaling(lenV, lenV);
    advanceScale = lenU / lenV;
  }
  const double angle = font.Escapement / 10.0 * std::numbers::pi / 180;
  const TAffine rotation{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), 0, 0};
  const TPointD origin = toOutput.Map(reference);
  const TAffine glyphToOutput = rotation.Then(basis)
                                    .Then(linearPart(setup_.DeviceToOutput))
                                    .Then(TAffine::Translation(origin.X, origin.Y));
  if (!glyphToOutput.IsUsable()) return;

  TTextRequest request;
  request.Text = text;
  request.Advances.reserve(advances.size());
  for (double a : advances)
    request.Advances.push_back(a * advanceScale);
  request.ExtraSpacing = state_.TextCharExtra * advanceScale;
  request.GlyphToOutput = glyphToOutput;
  request.Font = &font;
  request.Height = font.Height;
  if (font.Height == 0) {
    // The default size: about 12 pixels of the picture.
    request.Height = -12 * setup_.Hairline / glyphToOutput.MeanScale();
  }
  request.WidthUnits = std::fabs(static_cast<double>(font.Width)) * advanceScale;
  request.Align = state_.TextAlign;
  request.TextColor = ResolveColor(state_.TextColor);
  request.OpaqueBackground = state_.BkMode == OPAQUE;
  request.BkColor = ResolveColor(state_.BkColor);
  request.Language = CharsetLanguage(font.Charset);

  cairo_t* cr = canvas_.Context();
  const bool clipped = (options & ETO_CLIPPED) && rect;
  if (clipped) {
    cairo_save(cr);
    cairo_new_path(cr);
    box.AddTo(cr);
    cairo_clip(cr);
  }
  const double width = text_.Draw(request);
  if (clipped) cairo_restore(cr);

  if (updateCp && width > 0) {
    // The current position crosses the text: to its end when the text grows
    // rightwards from it, to its start when leftwards, nowhere when the text
    // is centred on it.
    const double along = width - 2 * TextLead(state_.TextAlign, width);
    if (toOutput.IsUsable())
      state_.CurrentPosition = toOutput.Inverted().Map(glyphToOutput.Map({along, 0}));
  }
}

}  // namespace metafile
