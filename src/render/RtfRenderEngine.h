#pragma once

#include "docengine/RtfEngine.h"
#include "render/DocumentRenderEngine.h"

// The RTF report: titles are headings of a contents field that lists them
// with the pages the layout gave them (and that the word processor can
// rebuild), footers carry the page number as a field, markup becomes sub-
// and superscripts, pictures are embedded as their files are, and the word
// processor paginates.
class TRtfRenderEngine final : public TDocumentRenderEngine {
 public:
  TRtfRenderEngine(TReportModel& model, TWorkControl& work) : TDocumentRenderEngine(model, work) {}

  TgtCustomDocumentEngine& Engine() override { return rtf_; }
  void WriteContents(const QStringList& chapterTitles) override;
  void WriteFooterIfRtf() override { WriteFooter(); }
  TTableReading TableReading() const override;
  void BeforeTablePageBreak() override;

 protected:
  void WriteTitleParagraph(const QString& title) override;
  void WriteFooterParagraph() override;
  // A word processor without the report's font sets the header in a
  // stand-in, as much as a tenth wider (DejaVu Sans for Tahoma): the line
  // keeps room for it, as a second line would move every page break.
  double HeaderRoom() const override { return 0.85 * ContentWidth(); }
  void WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) override;

 private:
  TgtRTFEngine rtf_;
};
