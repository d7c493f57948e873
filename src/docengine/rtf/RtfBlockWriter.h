#pragma once

#include "docengine/model/DocumentModel.h"
#include "docengine/rtf/RtfTables.h"
#include "docengine/rtf/RtfTextCallback.h"

#include <QByteArray>

namespace docengine {

// The RTF of the blocks of a page: paragraphs (with the picture marker, the
// contents marker and the text callback), tables and pictures.
class TRtfBlockWriter {
 public:
  TRtfBlockWriter(TRtfTables& tables, const TgtRtfTextCallback& callback,
                  const QString& contentsCaption)
      : tables_(tables), callback_(callback), contentsCaption_(contentsCaption) {}

  void Paragraph(QByteArray& out, const TParagraphText& text);
  void Table(QByteArray& out, const TTableBlock& table);
  void Picture(QByteArray& out, const TPictureBlock& picture);

 private:
  // Text that contains "#" goes through the callback.
  void appendThroughCallback(QByteArray& out, const QByteArray& rtf);
  void cellDefinition(QByteArray& out, const TTableCell& cell, int right);
  const QByteArray& cellFormat(const TCellStyle& style);
  void border(QByteArray& out, const char* side, const TgtPen& pen);

  TRtfTables& tables_;
  const TgtRtfTextCallback& callback_;
  const QString& contentsCaption_;
  // Borders and shading of the cell styles met lately: a table repeats a few.
  struct TCellFormat {
    TgtPen Pen;
    TgtBrush Brush;
    TgtFrame Frame;
    QByteArray Rtf;
  };
  std::vector<TCellFormat> cellFormats_;
};

}  // namespace docengine
