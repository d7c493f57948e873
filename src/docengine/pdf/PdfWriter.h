#pragma once

#include "docengine/output/PdfOutput.h"
#include "docengine/pdf/GlyphBatch.h"
#include "docengine/pdf/PagePipeline.h"
#include "docengine/pdf/PdfDocumentWriter.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// Writes laid-out pages as PDF pages through cairo. Pages of plain text,
// rules, fills and bitmaps are rendered on the pipeline's thread; a page
// that needs pango or the pictures layer is rendered on the caller's, once
// the pages before it are done.
class TPdfWriter final : public TPdfDocumentWriter {
 public:
  TPdfWriter(TTextShaper& shaper, const TFontRegistry& fonts);
  ~TPdfWriter() override;

  void Open(const QString& fileName, const TgtDocumentInfo& info) override;
  void WritePage(const TPageModel& page) override;
  void Close(const QString& fileName) override;
  void Discard() noexcept override;

  bool IsOpen() override { return output_.IsOpen(); }
  int AddOutline(int parent, const QString& title, int page, double x, double y) override;

 private:
  void render(const TDisplayList& page);

  TTextShaper& shaper_;
  const TFontRegistry& fonts_;
  TPdfOutput output_;
  TGlyphBatch batch_;
  TPagePipeline pipeline_;
};

}  // namespace docengine
