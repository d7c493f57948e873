/*
 * Turns a fuzzer's byte stream into texts, fonts and script spans, and sets up a document engine
 * and writes its bands with them. Fonts, spans and bands all take their strings from TextFrom.
 * Each draw uses up input, so reordering the draws changes what a saved input reproduces.
 */
#include "EngineInput.h"

#include <array>

#include "docengine/TestPage.h"

namespace fuzzsupport {

QString TextFrom(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return QString::fromStdString(input.ConsumeRandomLengthString(80));
  const std::string bytes = input.ConsumeRandomLengthString(160);
  QString text;
  // Two bytes make one code unit, low byte first: 0x41 0x30 gives 0x3041. Without the unsigned
  // casts a byte from 0x80 up could sign-extend over the other half. An odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

TgtFont FontFrom(FuzzedDataProvider& input) {
  // The families a report names (its default, the Windows names that map to
  // metric-compatible faces, the CJK faces) and now and then one that does
  // not exist.
  static const std::array<QString, 5> families{
      QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma"), QStringLiteral("Arial"),
      QStringLiteral("IPAGothic"), QStringLiteral("WenQuanYi Micro Hei")};
  TgtFont font;
  font.Name = input.ConsumeBool()
                  ? families[input.ConsumeIntegralInRange<std::size_t>(0, families.size() - 1)]
                  : TextFrom(input);
  // Once the input is used up, each draw gives its lowest value: size 1, no styles, colour 0. The
  // mask keeps the colour's low 24 bits.
  font.Size = input.ConsumeIntegralInRange(1, 40);
  font.Charset = input.ConsumeIntegral<std::uint8_t>();
  font.Bold = input.ConsumeBool();
  font.Italic = input.ConsumeBool();
  font.Underline = input.ConsumeBool();
  font.StrikeOut = input.ConsumeBool();
  font.Color = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  return font;
}

TgtRichText RichTextFrom(FuzzedDataProvider& input, QString& whole) {
  TgtRichText text;
  const int pieces = input.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < pieces; ++i) {
    // Braced initialisers run left to right, so the text is drawn before its script.
    TgtTextSpan span{TextFrom(input), static_cast<TgtScript>(input.ConsumeIntegralInRange(0, 2))};
    whole += span.Text;
    text.push_back(span);
  }
  return text;
}

void SetUpShortPages(TgtCustomDocumentEngine& engine, const QString& file) {
  engine.Preferences().ProcessAfterEachPage = true;
  ApplyTestPage(engine.Page(), {.Height = 400, .Left = 96, .Right = 96, .Top = 40, .Bottom = 40});
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.SetFileName(file);
}

void BandFrom(TgtCustomDocumentEngine& engine, FuzzedDataProvider& input, bool header,
              const std::function<void()>& beforeClose) {
  engine.SetFont(FontFrom(input));
  if (header) {
    engine.ClearHeaderBand();
    engine.OpenHeaderBand();
  } else {
    engine.ClearFooterBand();
    engine.OpenFooterBand();
  }
  engine.OpenParagraph();
  engine.WriteText(TextFrom(input));
  // Runs while the paragraph is still open; calling an empty function would throw.
  if (beforeClose) beforeClose();
  engine.CloseParagraph();
  if (header)
    engine.CloseHeaderBand();
  else
    engine.CloseFooterBand();
}

}  // namespace fuzzsupport
