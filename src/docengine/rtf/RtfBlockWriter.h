#pragma once

#include <QByteArray>

#include "docengine/model/CellFormats.h"
#include "docengine/model/DocumentModel.h"
#include "docengine/rtf/RtfTables.h"

namespace docengine {

// The RTF of the blocks of a page: paragraphs (headings, the contents field
// and embedded picture files among them), tables and pictures.
class TRtfBlockWriter {
 public:
  explicit TRtfBlockWriter(TRtfTables& tables) : tables_(tables) {}

  // bookmark: the name the paragraph's text is marked with (none if empty).
  void Paragraph(QByteArray& out, const TParagraphText& text, const QByteArray& bookmark = {});
  void Table(QByteArray& out, const TTableBlock& table);
  void Picture(QByteArray& out, const TPictureBlock& picture);

 private:
  void appendCellText(QByteArray& out, const TTableCell& cell);
  void cellDefinition(QByteArray& out, const TTableCell& cell, int right);
  QByteArray cellFormat(const TCellStyle& style);
  void border(QByteArray& out, const char* side, const TgtPen& pen);

  TRtfTables& tables_;
  TCellFormats cellFormats_;
};

}  // namespace docengine
