#pragma once

#include "docengine/CustomDocumentEngine.h"

namespace docengine {
class TPdfDocumentWriter;
}

// Writes the document as PDF: real text with embedded, subset fonts, an
// outline, and the document's title and creator in its metadata.
class TgtPDFEngine final : public TgtCustomDocumentEngine {
 public:
  TgtPDFEngine();
  ~TgtPDFEngine() override;

  // Adds a bookmark pointing at page (from 1), at (x, y) pixels from the
  // page's top-left corner; parent -1 puts it at the top level, otherwise it
  // is the id an earlier call returned. Returns the new entry's id. Needs a
  // started document.
  int AddOutlineEntry(const QString& title, int parent, int page, double x, double y);

 private:
  docengine::TPdfDocumentWriter* writer_;
};
