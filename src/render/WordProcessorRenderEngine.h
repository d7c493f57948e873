#pragma once

#include <memory>

#include "docengine/WordProcessorEngine.h"
#include "render/DocumentRenderEngine.h"

// The report for word processors (RTF, DOCX): titles are headings of a
// contents field that lists them with the pages the layout gave them (and
// that the word processor can rebuild), footers carry the page number as a
// field, markup becomes sub- and superscripts, pictures are embedded as
// their files are, and the word processor paginates.
class TWordProcessorRenderEngine final : public TDocumentRenderEngine {
 public:
  // The most columns a table of the format may have, and why.
  struct TColumnLimit {
    int Columns;
    QString Reason;
  };
  TWordProcessorRenderEngine(TReportModel& model, TWorkControl& work,
                             std::unique_ptr<TgtWordProcessorEngine> engine, TColumnLimit limit)
      : TDocumentRenderEngine(model, work), doc_(std::move(engine)), limit_(std::move(limit)) {}

  TgtCustomDocumentEngine& Engine() override { return *doc_; }
  void Setup() override;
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
  std::unique_ptr<TgtWordProcessorEngine> doc_;
  TColumnLimit limit_;
};
