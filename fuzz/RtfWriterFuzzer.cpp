// The RTF writer fed with arbitrary texts, as the report generator uses it:
// a header, headings and paragraphs in several fonts with sub- and
// superscripts, tables, page breaks, contents fields (with and without their
// entries), page numbers in the bands. Whatever the texts,
// the document must stay well-formed (balanced groups, specials escaped),
// and every text must read back exactly as written, less the control
// characters that RTF text cannot carry.

#include <fuzzer/FuzzedDataProvider.h>
#include <QStringList>

#include "FuzzSupport.h"
#include "common/RtfTokens.h"
#include "docengine/RtfEngine.h"
#include "docengine/TestPage.h"

namespace {

QString textFrom(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return QString::fromStdString(input.ConsumeRandomLengthString(80));
  // UTF-16 code units, lone surrogates and control characters included.
  const std::string bytes = input.ConsumeRandomLengthString(160);
  QString text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

TgtFont fontFrom(FuzzedDataProvider& input) {
  TgtFont font;
  font.Name = input.ConsumeBool() ? QStringLiteral("DejaVu Sans") : textFrom(input);
  font.Size = input.ConsumeIntegralInRange(1, 40);
  font.Charset = input.ConsumeIntegral<std::uint8_t>();
  font.Bold = input.ConsumeBool();
  font.Italic = input.ConsumeBool();
  font.Color = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  return font;
}

// What a reader shows of a text that reached the document unconverted.
QString visibleForm(const QString& text) {
  QString visible;
  for (const QChar c : text)
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') visible += c;
  return visible;
}

// A text cut into pieces, some of them sub- or superscripts.
TgtRichText richTextFrom(FuzzedDataProvider& input, QString& whole) {
  TgtRichText text;
  const int pieces = input.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < pieces; ++i) {
    TgtTextSpan span{textFrom(input), static_cast<TgtScript>(input.ConsumeIntegralInRange(0, 2))};
    whole += span.Text;
    text.push_back(span);
  }
  return text;
}

struct TWritten {
  QStringList Plain;  // texts that must read back as they are
};

void paragraph(TgtRTFEngine& engine, FuzzedDataProvider& input, TWritten& written) {
  engine.TextFormatting().ParagraphAlignment =
      static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  if (input.ConsumeBool())
    engine.OpenHeading(input.ConsumeIntegralInRange(0, 8));
  else
    engine.OpenParagraph();
  const int runs = input.ConsumeIntegralInRange(1, 3);
  QString whole;
  for (int i = 0; i < runs; ++i) {
    engine.SetFont(fontFrom(input));
    engine.WriteText(richTextFrom(input, whole));
  }
  engine.CloseParagraph();
  written.Plain << whole;
}

void table(TgtRTFEngine& engine, FuzzedDataProvider& input, TWritten& written) {
  const int columns = input.ConsumeIntegralInRange(1, 4);
  TgtColumnList* list = engine.OpenTable(columns, 0, input.ConsumeIntegralInRange(0, 300));
  if (!list) return;
  for (TgtColumn& column : *list) {
    column.Width = input.ConsumeIntegralInRange(1, 200);
    column.Alignment = static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  }
  QStringList cells;
  const int rows = input.ConsumeIntegralInRange(1, 4);
  for (int r = 0; r < rows; ++r) {
    engine.BeginTableRow();
    for (int c = 0; c < columns; ++c) {
      QString text;
      engine.WriteCellText(c, richTextFrom(input, text));
      cells << text;
    }
  }
  engine.CloseTable();
  written.Plain << cells;
}

void band(TgtRTFEngine& engine, FuzzedDataProvider& input, bool header) {
  engine.SetFont(fontFrom(input));
  if (header) {
    engine.ClearHeaderBand();
    engine.OpenHeaderBand();
  } else {
    engine.ClearFooterBand();
    engine.OpenFooterBand();
  }
  engine.OpenParagraph();
  engine.WriteText(textFrom(input));
  if (input.ConsumeBool()) engine.InsertPageNumber();
  engine.CloseParagraph();
  if (header)
    engine.CloseHeaderBand();
  else
    engine.CloseFooterBand();
}

void setUp(TgtRTFEngine& engine, const QString& file) {
  engine.Preferences().ProcessAfterEachPage = true;
  // A short page, so that few texts already break pages.
  ApplyTestPage(engine.Page(), {.Height = 400, .Left = 96, .Right = 96, .Top = 40, .Bottom = 40});
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.TextFormatting().SpaceBefore = 2;
  engine.SetFileName(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const QString file = fuzzsupport::WorkPath(QStringLiteral("fuzz.rtf"));
  TWritten written;
  {
    TgtRTFEngine engine;
    setUp(engine, file);
    engine.DocumentInfo().Title = textFrom(input);
    engine.StartDocument();
    band(engine, input, true);
    for (int operation = 0; operation < 16 && input.remaining_bytes() > 0; ++operation) {
      switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1:
          paragraph(engine, input, written);
          break;
        case 2:
          table(engine, input, written);
          break;
        case 3:
          engine.StartNewPage();
          break;
        case 4:
          band(engine, input, input.ConsumeBool());
          break;
        case 5:
          engine.SetFont(fontFrom(input));
          engine.OpenParagraph();
          engine.InsertContents(textFrom(input));
          engine.CloseParagraph();
          break;
        case 6: {
          // Contents whose entries name the pages of the headings after them.
          QStringList entries;
          for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
            entries << textFrom(input);
          engine.SetFont(fontFrom(input));
          engine.InsertContents(entries);
          written.Plain << entries;
          break;
        }
      }
    }
    engine.FinishDocument();
  }
  const QByteArray rtf = fuzzsupport::ReadFile(file);
  const TRtfDocument document = ParseRtf(rtf);
  FUZZ_CHECK(document.Balanced, QString::fromLatin1(rtf));
  for (const char c : rtf)
    FUZZ_CHECK(c > 0 && c != '\0', QStringLiteral("a byte beyond ASCII in the RTF"));
  const QString visible = document.VisibleText();
  for (const QString& text : written.Plain)
    FUZZ_CHECK(
        visible.contains(visibleForm(text)),
        QStringLiteral("text not found: \"%1\" (%2)\n%3")
            .arg(text, QString::fromLatin1(text.toUtf8().toHex()), QString::fromLatin1(rtf)));
  return 0;
}
