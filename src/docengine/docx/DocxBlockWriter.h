#pragma once

#include <QByteArray>
#include <QStringView>
#include <vector>

#include "docengine/model/CellFormats.h"
#include "docengine/model/DocumentModel.h"

namespace docengine {

class TDocxMedia;
class TDocxStyles;
class TXmlWriter;

// Writes the blocks of laid-out pages as WordprocessingML: paragraphs with
// a style per font, headings, tables, pictures and the fields of contents
// and page numbers.
class TDocxBlockWriter {
 public:
  TDocxBlockWriter(TDocxStyles& styles, TDocxMedia* media, TXmlWriter& out)
      : styles_(styles), media_(media), out_(out) {}

  // A paragraph; bookmark >= 0: a heading that contents entry bookmark
  // leads to. breakBefore: it begins a new page.
  void Paragraph(const TParagraphText& text, bool breakBefore = false, int bookmark = -1);
  // A line of the contents field's result (the field begins with entry 0
  // and ends with the last), set on one line of exactly the height laid out
  // with a dotted leader to width. Returns where the page number goes: a
  // slot of kPageNumberSlot bytes for PageNumberRun.
  qint64 ContentsEntry(const TParagraphBlock& entry, double width, bool breakBefore);
  // A paragraph one pixel high holding a page break: it fits below any full
  // page.
  void PageBreak();
  // An empty paragraph one pixel high: what Word wants after a table that
  // ends the document.
  void TinyParagraph();
  void Table(const TTableBlock& table);
  void Picture(const TPictureBlock& picture, bool breakBefore);

  // What stands in a contents entry's slot for page number: a run of it,
  // filled up with blanks to the slot's size.
  static QByteArray PageNumberRun(int page);
  static constexpr int kPageNumberSlot = 40;

 private:
  void paragraphProperties(const QByteArray& style, bool breakBefore, double spaceBefore,
                           TgtHAlignment alignment, const QByteArray& extra = {});
  void runs(const std::vector<TTextRun>& runs, TFontId paragraphFont, bool direct);
  void run(QStringView text, const QByteArray& properties);
  void drawing(const QByteArray& relationship, double width, double height);
  QByteArray cellFormat(const TCellStyle& style, bool tableBorders) const;

  TDocxStyles& styles_;
  TDocxMedia* media_;  // none in the header and footer
  TXmlWriter& out_;
  TCellFormats cellFormats_;
  TCellStyle tableStyle_;  // the borders the table itself draws
  int drawings_ = 0;       // numbered through the part
};

// A length in twentieths of a point (pixels are 1/96 inch).
int DocxTwips(double pixels);

}  // namespace docengine
