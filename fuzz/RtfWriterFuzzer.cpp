// The RTF writer fed with arbitrary texts, as the report generator uses it:
// a header, headings and paragraphs in several fonts with sub- and
// superscripts, tables, page breaks, contents fields (with and without their
// entries), page numbers in the bands. Whatever the texts,
// the document must stay well-formed (balanced groups, specials escaped),
// and every text must read back exactly as written, less the control
// characters that RTF text cannot carry.

#include <QStringList>

#include "EngineInput.h"
#include "FuzzSupport.h"
#include "common/RtfTokens.h"
#include "docengine/RtfEngine.h"

namespace {

using fuzzsupport::FontFrom;
using fuzzsupport::RichTextFrom;
using fuzzsupport::TextFrom;

// What a reader shows of a text that reached the document unconverted.
QString visibleForm(const QString& text) {
  QString visible;
  for (const QChar c : text)
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') visible += c;
  return visible;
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
    engine.SetFont(FontFrom(input));
    engine.WriteText(RichTextFrom(input, whole));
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
      engine.WriteCellText(c, RichTextFrom(input, text));
      cells << text;
    }
  }
  engine.CloseTable();
  written.Plain << cells;
}

void band(TgtRTFEngine& engine, FuzzedDataProvider& input, bool header) {
  fuzzsupport::BandFrom(engine, input, header, [&] {
    if (input.ConsumeBool()) engine.InsertPageNumber();
  });
}

void setUp(TgtRTFEngine& engine, const QString& file) {
  fuzzsupport::SetUpShortPages(engine, file);
  engine.TableSettings().ColumnsFitContent = true;
  engine.TextFormatting().SpaceBefore = 2;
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
    engine.DocumentInfo().Title = TextFrom(input);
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
          engine.SetFont(FontFrom(input));
          engine.OpenParagraph();
          engine.InsertContents(TextFrom(input));
          engine.CloseParagraph();
          break;
        case 6: {
          // Contents whose entries name the pages of the headings after them.
          QStringList entries;
          for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
            entries << TextFrom(input);
          engine.SetFont(FontFrom(input));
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
