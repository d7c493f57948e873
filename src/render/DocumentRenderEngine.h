#pragma once

#include "docengine/CustomDocumentEngine.h"
#include "pictures/Picture.h"
#include "render/PicturePlacement.h"
#include "render/RenderEngine.h"

// What the RTF and PDF report share: the document engine set up for the
// report's page and fonts, the page header and footer, the title page, the
// chapter titles, and the program's own count of the position on the page
// (PosY, against ContentHeight) by which tables break their pages and
// pictures are scaled. Each format adds what only it does.
class TDocumentRenderEngine : public TRenderEngine {
 public:
  void Setup() override;
  void BeginDocument() override;
  void WriteTitlePage() override;
  void NewPage() override;
  void Finish() override;

  // The footer of the pages completed from now on.
  void WriteFooter();

  // The format's document engine.
  virtual TgtCustomDocumentEngine& Engine() = 0;
  TReportModel& Model() { return model_; }
  // The width of the page's text area: tables fill it, pictures fit it, and
  // titles and the table font are measured against it.
  double ContentWidth() const { return contentWidth_; }

  // Text in the report's markup: sub- and superscripts as the format shows
  // them.
  void WriteText(const QString& text);
  void WriteCellText(int column, const QString& text);
  // The size of a text in the report's markup, for table widths, the table
  // font and title heights: as drawn, sub- and superscripts smaller.
  TgtTextSize MeasureText(const QString& text, const TgtFont& font);
  // The RTF report writes its (empty) footer again after the header and
  // after each table; the PDF report only where its pages end.
  virtual void WriteFooterIfRtf() {}
  // The space between the chapter title and a table whose rows are
  // rowHeight high.
  virtual double TableGap(double /*rowHeight*/) const { return 0; }
  // Before the program's own page break inside a table.
  virtual void BeforeTablePageBreak() {}

  // Pixels available for text and tables on one page, below the header.
  double ContentHeight = 0;
  // The program's count of the position on the page, from the top of the
  // text area; 0 at the start of each chapter.
  double PosY = 0;

 protected:
  TDocumentRenderEngine(TReportModel& model, TWorkControl& work) : TRenderEngine(model, work) {}

  void WriteChapterTitle(const QString& title) override;
  TTableReading TableReading() const override;
  void WriteTable(TTableData& table) override;
  void WritePicture(const QString& fileName) override;
  void EndChapter() override;

  // The chapter title's paragraph (a heading of the contents; in the PDF
  // report an outline entry too).
  virtual void WriteTitleParagraph(const QString& title) = 0;
  // The footer's paragraph: the page's number.
  virtual void WriteFooterParagraph() = 0;
  // The width in pixels the page header's one line may take.
  virtual double HeaderRoom() const { return contentWidth_ - 1; }
  // The text as it is when it fits in room pixels; else its longest
  // beginning that fits with "…" after it.
  QString CutToWidth(const QString& text, const TgtFont& font, double room);
  // A loaded picture at its place below the chapter title.
  virtual void WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) = 0;

 private:
  // The description as the page header shows it: on one line, cut with "…"
  // where it would run past the text area.
  QString headerLine(QString description);
  void RenderPng(const QString& fileName);
  void RenderMetafile(const QString& fileName);
  void renderPictureFile(const QString& fileName, bool metafile);

  double contentWidth_ = 0;
};
