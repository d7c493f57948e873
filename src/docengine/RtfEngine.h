#pragma once

#include "docengine/CustomDocumentEngine.h"
#include "docengine/rtf/RtfTextCallback.h"

namespace docengine {
class TRtfWriter;
}

// Writes the document as RTF for word processors. Paragraph texts are
// written with three conventions: "#file=W,H,S,PATH#" embeds the named
// picture file, "#TOC#" (see InsertContents) becomes a table-of-contents
// field, and any other paragraph text or table that contains "#" passes
// through the text callback given at creation.
class TgtRTFEngine final : public TgtCustomDocumentEngine {
 public:
  explicit TgtRTFEngine(TgtRtfTextCallback textCallback = {});
  ~TgtRTFEngine() override;

  // Writes a table-of-contents field at the current paragraph; caption is
  // the text it shows until the reader updates it.
  void InsertContents(const QString& caption);

 private:
  docengine::TRtfWriter* writer_;
};
