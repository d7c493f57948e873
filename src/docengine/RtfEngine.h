#pragma once

#include "docengine/WordProcessorEngine.h"

// Writes the document as RTF: sub- and superscripts become \sub and \super
// groups, the contents and page numbers fields.
class TgtRTFEngine final : public TgtWordProcessorEngine {
 public:
  TgtRTFEngine();
  ~TgtRTFEngine() override;
};
