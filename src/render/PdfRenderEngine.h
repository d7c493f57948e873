#pragma once

#include "docengine/PdfEngine.h"
#include "render/DocumentRenderEngine.h"

// The PDF report: no contents page but an outline entry per chapter, page
// numbers in the footers, pictures drawn into their place (metafiles as
// vectors), and the program's own page breaks as the pages.
class TPdfRenderEngine final : public TDocumentRenderEngine {
 public:
  TPdfRenderEngine(TReportModel& model, TWorkControl& work) : TDocumentRenderEngine(model, work) {}

  TgtCustomDocumentEngine& Engine() override { return pdf_; }
  void WriteContents(const QStringList& /*chapterTitles*/) override {}
  // A free row between the chapter title and the table.
  double TableGap(double rowHeight) const override { return rowHeight; }

 protected:
  void WriteTitleParagraph(const QString& title) override;
  void WriteFooterParagraph() override;
  void WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) override;

 private:
  TgtPDFEngine pdf_;
};
