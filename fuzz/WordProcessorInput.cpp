/*
 * Turns fuzzer bytes into a series of engine calls that make one document, and gathers the texts
 * that must be found in the result. WriteDocument sets the engine up, starts the document, writes
 * a first band, runs up to 16 operations chosen by the input and finishes the document. The
 * helpers draw from the same input one after another, so adding, removing or reordering a Consume
 * call changes what a stored input produces.
 */
#include "WordProcessorInput.h"

#include "EngineInput.h"

namespace wordprocessorinput {

namespace {

using fuzzsupport::FontFrom;
using fuzzsupport::RichTextFrom;
using fuzzsupport::TextFrom;

void paragraph(TgtWordProcessorEngine& engine, FuzzedDataProvider& input, TWritten& written) {
  engine.TextFormatting().ParagraphAlignment =
      static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  if (input.ConsumeBool())
    engine.OpenHeading(input.ConsumeIntegralInRange(0, 8));
  else
    engine.OpenParagraph();
  const int runs = input.ConsumeIntegralInRange(1, 3);
  QString whole;
  // The same string goes through each run, so a paragraph in up to three fonts is recorded as one
  // text.
  for (int i = 0; i < runs; ++i) {
    engine.SetFont(FontFrom(input));
    engine.WriteText(RichTextFrom(input, whole));
  }
  engine.CloseParagraph();
  written.Plain << whole;
}

void table(TgtWordProcessorEngine& engine, FuzzedDataProvider& input, TWritten& written) {
  const int columns = input.ConsumeIntegralInRange(1, 4);
  TgtColumnList* list = engine.OpenTable(columns, 0, input.ConsumeIntegralInRange(0, 300));
  // Without a column list there is no table to fill, and nothing is recorded, though the input for
  // the OpenTable arguments is already used up.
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
      engine.WriteCellText(c, RichTextFrom(input, text));
      // Added only after the call, because RichTextFrom fills text while the argument is
      // evaluated.
      cells << text;
    }
  }
  engine.CloseTable();
  written.Plain << cells;
}

void setUp(TgtWordProcessorEngine& engine, const QString& file) {
  fuzzsupport::SetUpShortPages(engine, file);
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().ColumnTitleRow = true;
  engine.TextFormatting().SpaceBefore = 2;
}

}  // namespace

TWritten WriteDocument(TgtWordProcessorEngine& engine, FuzzedDataProvider& input,
                       const QString& file) {
  TWritten written;
  setUp(engine, file);
  engine.DocumentInfo().Title = TextFrom(input);
  engine.StartDocument();
  fuzzsupport::BandFrom(engine, input, true, [&] {
    if (input.ConsumeBool()) engine.InsertPageNumber();
  });
  // An exhausted provider returns the lowest value of a range, so without the remaining_bytes test
  // the rest of the 16 rounds would all be paragraphs.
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
        fuzzsupport::BandFrom(engine, input, input.ConsumeBool(), [&] {
          if (input.ConsumeBool()) engine.InsertPageNumber();
        });
        break;
      // This text goes to InsertContents as a single string and is not recorded in Plain, unlike
      // the entries of case 6.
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
  return written;
}

}  // namespace wordprocessorinput
