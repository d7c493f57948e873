#pragma once

#include <QStringList>
#include <memory>

#include "docengine/CustomDocumentEngine.h"
#include "docengine/PictureData.h"

// The document for word processors (RTF, DOCX): headings carry their outline
// level, and some paragraphs exist only here: the contents field, page
// number fields and a picture file embedded as it is. The word processor
// paginates, from the flow the layout gives it.
class TgtWordProcessorEngine : public TgtCustomDocumentEngine {
 public:
  ~TgtWordProcessorEngine() override;

  // Makes the current paragraph a table-of-contents field over outline
  // levels 1 to 3 with hyperlinked entries; caption is what it shows until
  // the reader updates it.
  void InsertContents(const QString& caption);
  // A table-of-contents field over outline levels 1 to 3 whose result is
  // already there: a paragraph per entry, in the current font and
  // formatting, each the text of one of the headings that follow (in their
  // order), a dotted leader and the page that heading stands on, linked to
  // it. An entry is set on one line: one too wide for it is the caller's to
  // shorten. The reader's update rebuilds it.
  void InsertContents(const QStringList& entries);
  // The page's number at the end of the current paragraph, as a field (in
  // a header or footer band).
  void InsertPageNumber();
  // A paragraph of its own, in the current paragraph formatting, holding the
  // picture file's data as it is, shown at its natural size times its scale.
  void InsertPicture(const TgtPictureData& picture);
  // The font of text the reader adds to the document, where the format
  // keeps one apart from the text's own.
  virtual void SetNormalFont(const TgtFont& /*font*/) {}

 protected:
  TgtWordProcessorEngine() = default;
};
