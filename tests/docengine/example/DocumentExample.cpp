// The document engine on its own: a short report with a heading, a
// paragraph with a superscript and a shaded table, written as PDF and as
// RTF. It includes only the engine's public headers and links only the
// engine.
//
//   docengine_example OUTPUT_FOLDER   (writes example.pdf and example.rtf)

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "docengine/DocumentError.h"
#include "docengine/PdfEngine.h"
#include "docengine/RtfEngine.h"

namespace {

void writeDocument(TgtCustomDocumentEngine& engine, const QString& fileName) {
  // An A4 page held upright, margins of an inch, a band for the header.
  engine.Page().SetPaperSize(TgtPaperSize::A4);
  engine.Page().SetHeaderHeight(30);
  engine.DocumentInfo().Title = QStringLiteral("Engine example");
  engine.DocumentInfo().Creator = QStringLiteral("docengine_example");
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.TableSettings().ColumnsFitContent = true;
  engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int, TgtPen&, TgtBrush& brush,
                          TgtFont& font, TgtFrame&, TgtHAlignment&) {
    font.Bold = row == 0;
    brush.Color = row % 2 == 0 ? docengine::ColorOf(0xC0, 0xC0, 0xC0) : docengine::kWhite;
  });
  engine.SetFileName(fileName);
  engine.StartDocument();

  engine.TextFormatting().ParagraphAlignment = haRight;
  engine.OpenHeaderBand();
  engine.OpenParagraph();
  engine.WriteText(QStringLiteral("Engine example"));
  engine.CloseParagraph();
  engine.CloseHeaderBand();

  engine.TextFormatting().ParagraphAlignment = haLeft;
  TgtFont heading;
  heading.Size = 16;
  heading.Bold = true;
  engine.SetFont(heading);
  engine.OpenHeading(0);
  engine.WriteText(QStringLiteral("Soil layers"));
  engine.CloseParagraph();

  engine.SetFont(TgtFont());
  engine.OpenParagraph();
  engine.WriteText(TgtRichText{{QStringLiteral("Unit weights in kN/m")},
                               {QStringLiteral("3"), TgtScript::Superscript}});
  engine.CloseParagraph();

  const QStringList rows[] = {{QStringLiteral("Layer"), QStringLiteral("Weight")},
                              {QStringLiteral("Clay"), QStringLiteral("18.5")},
                              {QStringLiteral("Sand"), QStringLiteral("20.0")}};
  TgtColumnList* columns = engine.OpenTable(2, 0, 80);
  for (const QStringList& row : rows) {
    engine.BeginTableRow();
    for (int c = 0; c < 2; ++c)
      engine.WriteCellText(c, row[c]);
  }
  for (TgtColumn& column : *columns)
    column.Width = 150;
  engine.CloseTable();
  engine.FinishDocument();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: docengine_example OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  try {
    TgtPDFEngine pdf;
    writeDocument(pdf, folder.filePath(QStringLiteral("example.pdf")));
    TgtRTFEngine rtf;
    writeDocument(rtf, folder.filePath(QStringLiteral("example.rtf")));
  } catch (const EDocumentError& error) {
    std::fprintf(stderr, "docengine_example: %s\n", error.what());
    return 1;
  }
  return 0;
}
