// The engine's own PDF writer fed as a report feeds it from a content
// directory: a header and footer, headings and paragraphs in several fonts
// (CJK faces, sub- and superscripts, underlines), tables with shaded and
// framed cells and cell pictures, picture chapters (a PNG or metafile of the
// input, or raw pixels with transparency), page breaks and outline entries.
// Whatever comes, the engine writes a file whose cross-reference table
// finds every object, whose streams are as long as they say and whose page
// tree counts the pages written.
//
// Input: a 32-bit little-endian length n, n bytes of a picture file, and
// the bytes that steer the engine.

#include <QByteArray>
#include <QList>
#include <cstring>

#include "EngineInput.h"
#include "FuzzSupport.h"
#include "docengine/DocumentError.h"
#include "docengine/PdfEngine.h"
#include "pictures/DocumentPicture.h"

namespace {

using fuzzsupport::FontFrom;
using fuzzsupport::RichTextFrom;
using fuzzsupport::TextFrom;

struct TInput {
  FuzzedDataProvider& Steer;
  std::shared_ptr<const IgtPicture> File;  // the input's picture file, when it loads
  QList<int> Outline;                      // entries added so far
};

// A small image of the input's pixels, transparency included.
TgtRasterImage pixelsFrom(FuzzedDataProvider& input) {
  TgtRasterImage image(input.ConsumeIntegralInRange(1, 12), input.ConsumeIntegralInRange(1, 12));
  for (std::uint32_t& pixel : image.Pixels())
    pixel = input.ConsumeIntegral<std::uint32_t>();
  return image;
}

void paragraph(TgtPDFEngine& engine, FuzzedDataProvider& input) {
  engine.TextFormatting().ParagraphAlignment =
      static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  engine.TextFormatting().SpaceBefore = input.ConsumeIntegralInRange(0, 40);
  if (input.ConsumeBool())
    engine.OpenHeading(input.ConsumeIntegralInRange(0, 8));
  else
    engine.OpenParagraph();
  QString whole;
  for (int runs = input.ConsumeIntegralInRange(1, 3); runs > 0; --runs) {
    engine.SetFont(FontFrom(input));
    engine.WriteText(RichTextFrom(input, whole));
  }
  engine.CloseParagraph();
}

// Cells styled as the report's table settings style them: alternate rows
// shaded, header rows bold, frames on some sides.
void styleCells(TgtPDFEngine& engine, FuzzedDataProvider& input) {
  const auto shade = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  const auto frames = static_cast<TgtFrame>(input.ConsumeIntegralInRange(0, 15));
  const double penWidth = input.ConsumeIntegralInRange(0, 4);
  engine.SetOnCellDraw([shade, frames, penWidth](TgtCustomDocumentEngine&, int row, int column,
                                                 TgtPen& pen, TgtBrush& brush, TgtFont& font,
                                                 TgtFrame& frame, TgtHAlignment& align) {
    pen.Width = penWidth;
    if (row % 2 == 1) brush.Color = shade;
    if (row == 0) font.Bold = true;
    if (column == 0) align = haRight;
    frame = frames;
  });
}

void table(TgtPDFEngine& engine, FuzzedDataProvider& input) {
  const int columns = input.ConsumeIntegralInRange(1, 6);
  engine.TableSettings().ColumnsFitContent = input.ConsumeBool();
  if (input.ConsumeBool())
    styleCells(engine, input);
  else
    engine.SetOnCellDraw({});
  TgtColumnList* list = engine.OpenTable(columns, input.ConsumeIntegralInRange(0, 200),
                                         input.ConsumeIntegralInRange(0, 400));
  if (!list) return;
  for (TgtColumn& column : *list) {
    column.Width = input.ConsumeIntegralInRange(1, 300);
    column.Alignment = static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  }
  engine.SetFont(FontFrom(input));
  for (int rows = input.ConsumeIntegralInRange(1, 40); rows > 0; --rows) {
    engine.BeginTableRow();
    for (int c = 0; c < columns; ++c) {
      if (input.ConsumeIntegralInRange(0, 7) == 0) {
        engine.DrawCellImage(c, pixelsFrom(input), input.ConsumeIntegralInRange(1, 40),
                             input.ConsumeIntegralInRange(1, 40));
      } else {
        QString text;
        engine.WriteCellText(c, RichTextFrom(input, text));
      }
    }
  }
  engine.CloseTable();
}

void band(TgtPDFEngine& engine, FuzzedDataProvider& input, bool header) {
  engine.TextFormatting().ParagraphAlignment =
      static_cast<TgtHAlignment>(input.ConsumeIntegralInRange(0, 4));
  fuzzsupport::BandFrom(engine, input, header);
}

void picture(TgtPDFEngine& engine, TInput& input) {
  FuzzedDataProvider& steer = input.Steer;
  std::shared_ptr<const IgtPicture> shown = input.File;
  if (!shown || steer.ConsumeBool()) shown = std::make_shared<TgtRasterPicture>(pixelsFrom(steer));
  engine.ImageSettings().StretchImages = steer.ConsumeBool();
  const double left = steer.ConsumeIntegralInRange(-50, 600);
  const double top = steer.ConsumeIntegralInRange(-50, 900);
  engine.DrawPicture({left, top, left + steer.ConsumeIntegralInRange(1, 400),
                      top + steer.ConsumeIntegralInRange(1, 400)},
                     std::move(shown));
}

void outlineEntry(TgtPDFEngine& engine, TInput& input) {
  FuzzedDataProvider& steer = input.Steer;
  int parent = -1;
  if (!input.Outline.isEmpty() && steer.ConsumeBool())
    parent = input.Outline[steer.ConsumeIntegralInRange<qsizetype>(0, input.Outline.size() - 1)];
  input.Outline << engine.AddOutlineEntry(
      TextFrom(steer), parent, steer.ConsumeIntegralInRange(1, engine.CurrentPageNumber()),
      steer.ConsumeIntegralInRange(0, 800), steer.ConsumeIntegralInRange(0, 1100));
}

// An unsigned decimal at pdf[at]; -1 when there is none.
long long numberAt(const QByteArray& pdf, qsizetype at) {
  long long value = -1;
  for (; at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9'; ++at)
    value = (value < 0 ? 0 : value * 10) + (pdf[at] - '0');
  return value;
}

// Every object in use starts where the cross-reference table says; every
// stream is followed by "endstream" exactly /Length bytes after "stream".
void checkObjects(const QByteArray& pdf) {
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  FUZZ_CHECK(startxref > 0, QStringLiteral("no startxref"));
  const long long xref = numberAt(pdf, startxref + 10);
  FUZZ_CHECK(xref > 0 && xref < startxref && pdf.mid(xref, 7) == "xref\n0 ",
             QStringLiteral("startxref %1 does not find the table").arg(xref));
  const long long count = numberAt(pdf, xref + 7);
  qsizetype entry = pdf.indexOf('\n', xref + 7) + 1;
  FUZZ_CHECK(count > 0 && entry + count * 20 <= startxref, QStringLiteral("xref of %1").arg(count));
  for (long long object = 0; object < count; ++object, entry += 20) {
    if (pdf[entry + 17] != 'n') continue;
    const long long offset = numberAt(pdf, entry);
    const QByteArray head = QByteArray::number(object) + " 0 obj\n";
    FUZZ_CHECK(offset > 0 && pdf.mid(offset, head.size()) == head,
               QStringLiteral("object %1 is not at %2").arg(object).arg(offset));
    const qsizetype body = offset + head.size();
    const qsizetype end = pdf.indexOf("\nendobj\n", body);
    const qsizetype stream = pdf.indexOf(">>\nstream\n", body);
    FUZZ_CHECK(end > 0, QStringLiteral("object %1 has no end").arg(object));
    if (stream < 0 || stream > end) continue;
    const qsizetype length = pdf.lastIndexOf("/Length ", stream);
    FUZZ_CHECK(length > body, QStringLiteral("stream %1 has no length").arg(object));
    const qsizetype data = stream + 10;
    const long long size = numberAt(pdf, length + 8);
    FUZZ_CHECK(size >= 0 && pdf.mid(data + size, 18) == "\nendstream\nendobj\n",
               QStringLiteral("stream %1 is not %2 bytes long").arg(object).arg(size));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  qputenv("REPORTGEN_PDF_WRITER", "direct");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t fileSize = 0;
  if (size >= 4) std::memcpy(&fileSize, data, 4);  // little-endian on every target we build
  const std::size_t pictureSize = size >= 4 ? std::min<std::size_t>(fileSize, size - 4) : 0;
  const std::size_t steerFrom = size >= 4 ? 4 + pictureSize : size;
  FuzzedDataProvider steer(data + steerFrom, size - steerFrom);
  TInput input{steer, nullptr, {}};
  if (pictureSize > 0) {
    TPicture file;
    try {
      file.LoadFromData(fuzzsupport::Bytes(data + 4, pictureSize),
                        QStringLiteral("fuzz-picture.bin"));
      input.File = DocumentPicture(std::move(file));
    } catch (const EPictureError&) {
      // pixels of the input instead
    }
  }

  const QString fileName = fuzzsupport::WorkPath(QStringLiteral("fuzz.pdf"));
  int pages = 0;
  try {
    TgtPDFEngine engine;
    fuzzsupport::SetUpShortPages(engine, fileName);
    engine.DocumentInfo().Title = TextFrom(steer);
    engine.StartDocument();
    band(engine, steer, true);
    for (int operation = 0; operation < 16 && steer.remaining_bytes() > 0; ++operation) {
      switch (steer.ConsumeIntegralInRange(0, 8)) {
        case 0:
        case 1:
          paragraph(engine, steer);
          break;
        case 2:
        case 3:
          table(engine, steer);
          break;
        case 4:
          engine.StartNewPage();
          break;
        case 5:
          band(engine, steer, steer.ConsumeBool());
          break;
        case 6:
          picture(engine, input);
          break;
        case 7:
          outlineEntry(engine, input);
          break;
        case 8:
          engine.SetLanguage(steer.ConsumeBool() ? QStringLiteral("ja") : QStringLiteral("zh-cn"));
          break;
      }
    }
    pages = engine.CurrentPageNumber();
    engine.FinishDocument();
  } catch (const EDocumentError& e) {
    fuzzsupport::Fail("the document could not be written", e.Message());
  }

  const QByteArray pdf = fuzzsupport::ReadFile(fileName);
  FUZZ_CHECK(pdf.startsWith("%PDF-1.") && pdf.endsWith("%%EOF\n"), QStringLiteral("no PDF"));
  checkObjects(pdf);
  const qsizetype tree = pdf.indexOf("/Type/Pages/Kids[");
  const qsizetype count = pdf.indexOf("]/Count ", tree);
  FUZZ_CHECK(tree > 0 && count > tree && numberAt(pdf, count + 8) == pages,
             QStringLiteral("the page tree does not count %1 pages").arg(pages));
  return 0;
}
