#pragma once

#include "docengine/RtfEngine.h"
#include "render/DocumentRenderEngine.h"

// The RTF report: titles are headings of a contents field that the word
// processor fills, markup becomes sub- and superscripts, pictures are
// embedded as their files are, and the word processor paginates.
class TRtfRenderEngine final : public TDocumentRenderEngine {
 public:
  TRtfRenderEngine(TReportModel& model, TWorkControl& work) : TDocumentRenderEngine(model, work) {}

  TgtCustomDocumentEngine& Engine() override { return rtf_; }
  void WriteContents() override;
  void WriteFooterIfRtf() override { WriteFooter(); }
  TTableReading TableReading() const override;
  void BeforeTablePageBreak() override;

 protected:
  void WriteTitleParagraph(const QString& title) override;
  void WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) override;

 private:
  TgtRTFEngine rtf_;
};
