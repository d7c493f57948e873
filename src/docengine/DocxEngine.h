#pragma once

#include "docengine/WordProcessorEngine.h"

namespace docengine {
class TDocxWriter;
}

// Writes the document as a DOCX package: Word's own paragraphs, styles,
// tables, fields and drawings, pictures in their own formats.
class TgtDOCXEngine final : public TgtWordProcessorEngine {
 public:
  TgtDOCXEngine();
  ~TgtDOCXEngine() override;

  void SetNormalFont(const TgtFont& font) override;

 private:
  docengine::TDocxWriter* docx_;  // owned by the engine
};
