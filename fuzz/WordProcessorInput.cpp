#include "WordProcessorInput.h"

#include "docengine/TestPage.h"

namespace wordprocessorinput {

namespace {

TgtFont fontFrom(FuzzedDataProvider& input) {
  TgtFont font;
  font.Name = input.ConsumeBool() ? QStringLiteral("DejaVu Sans") : TextFrom(input);
  font.Size = input.ConsumeIntegralInRange(1, 40);
  font.Charset = input.ConsumeIntegral<std::uint8_t>();
  font.Bold = input.ConsumeBool();
  font.Italic = input.ConsumeBool();
  font.Color = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  return font;
}

// A text cut into pieces, some of them sub- or superscripts.
TgtRichText richTextFrom(FuzzedDataProvider& input, QString& whole) {
  TgtRichText text;
  const int pieces = input.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < pieces; ++i) {
    TgtTextSpan span{TextFrom(input), static_cast<TgtScript>(input.ConsumeIntegralInRange(0, 2))};
    whole += span.Text;
    text.push_back(span);
  }
  return text;
}

void paragraph(TgtWordProcessorEngine& engine, FuzzedDataProvider& input, TWritten& written) {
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

void table(TgtWordProcessorEngine& engine, FuzzedDataProvider& input, TWritten& written) {
  const int columns = input.ConsumeIntegralInRange(1, 4);
  TgtColumnList* list = engine.OpenTable(columns, 0, input.ConsumeIntegralInRange(0, 300));
  if (!list) return;
  for (TgtColumn& column : *list) {
    column.Width = input.ConsumeIntegralInRange(1, 200);
    column.Alignment = static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  }
  engine.Pen().Style = input.ConsumeBool() ? psSolid : psClear;
  engine.Brush().Style = input.ConsumeBool() ? bsSolid : bsClear;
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

void band(TgtWordProcessorEngine& engine, FuzzedDataProvider& input, bool header) {
  engine.SetFont(fontFrom(input));
  if (header) {
    engine.ClearHeaderBand();
    engine.OpenHeaderBand();
  } else {
    engine.ClearFooterBand();
    engine.OpenFooterBand();
  }
  engine.OpenParagraph();
  engine.WriteText(TextFrom(input));
  if (input.ConsumeBool()) engine.InsertPageNumber();
  engine.CloseParagraph();
  if (header)
    engine.CloseHeaderBand();
  else
    engine.CloseFooterBand();
}

void setUp(TgtWordProcessorEngine& engine, const QString& file) {
  engine.Preferences().ProcessAfterEachPage = true;
  // A short page, so that few texts already break pages.
  ApplyTestPage(engine.Page(), {.Height = 400, .Left = 96, .Right = 96, .Top = 40, .Bottom = 40});
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().ColumnTitleRow = true;
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.TextFormatting().SpaceBefore = 2;
  engine.SetFileName(file);
}

}  // namespace

QString TextFrom(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return QString::fromStdString(input.ConsumeRandomLengthString(80));
  // UTF-16 code units, lone surrogates and control characters included.
  const std::string bytes = input.ConsumeRandomLengthString(160);
  QString text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

TWritten WriteDocument(TgtWordProcessorEngine& engine, FuzzedDataProvider& input,
                       const QString& file) {
  TWritten written;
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
        engine.SetFont(fontFrom(input));
        engine.OpenParagraph();
        engine.InsertContents(TextFrom(input));
        engine.CloseParagraph();
        break;
      case 6: {
        // Contents whose entries name the pages of the headings after them.
        QStringList entries;
        for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
          entries << TextFrom(input);
        engine.SetFont(fontFrom(input));
        engine.InsertContents(entries);
        written.Plain << entries;
        break;
      }
    }
  }
  engine.FinishDocument();
  return written;
}

}  // namespace wordprocessorinput
