#pragma once

#include "docengine/model/DocumentWriter.h"
#include "docengine/pdf/GlyphBatch.h"
#include "docengine/pdf/PdfOutput.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// Writes laid-out pages as PDF pages through cairo.
class TPdfWriter final : public TDocumentWriter {
 public:
  TPdfWriter(TTextShaper& shaper, const TFontRegistry& fonts) : shaper_(shaper), fonts_(fonts) {}

  void Open(const QString& fileName, const TgtDocumentInfo& info) override;
  void WritePage(const TPageModel& page) override;
  void Close() override;
  void Discard() noexcept override;

  TPdfOutput& Output() { return output_; }

 private:
  TTextShaper& shaper_;
  const TFontRegistry& fonts_;
  TPdfOutput output_;
  TGlyphBatch batch_;
};

}  // namespace docengine
