#pragma once

#include "docengine/CustomDocumentEngine.h"
#include "docengine/PictureData.h"

namespace docengine {
class TRtfWriter;
}

// Writes the document as RTF for word processors. Headings carry their
// outline level, sub- and superscripts become \sub and \super groups, and
// two kinds of paragraph exist only here: the contents field and a picture
// file embedded as it is.
class TgtRTFEngine final : public TgtCustomDocumentEngine {
 public:
  TgtRTFEngine();
  ~TgtRTFEngine() override;

  // Makes the current paragraph a table-of-contents field over outline
  // levels 1 to 3 with hyperlinked entries; caption is what it shows until
  // the reader updates it.
  void InsertContents(const QString& caption);
  // A paragraph of its own, in the current paragraph formatting, holding the
  // picture file's data as it is, shown at its natural size times its scale.
  void InsertPicture(const TgtPictureData& picture);
};
