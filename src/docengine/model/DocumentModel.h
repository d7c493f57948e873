#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "docengine/Alignment.h"
#include "docengine/EnginePageSettings.h"
#include "docengine/EnginePicture.h"
#include "docengine/Graphics.h"
#include "docengine/PictureData.h"
#include "docengine/RasterImage.h"
#include "docengine/RichText.h"
#include "docengine/model/FontRegistry.h"

// The laid-out document: pages of blocks with every position decided. Both
// writers read it; the PDF writer draws the positions, the RTF writer keeps
// the flow (paragraph texts, table rows, page breaks) and lets the word
// processor place them. Coordinates are pixels: body blocks from the text
// area's top-left corner, band contents from the band's top-left corner.
namespace docengine {

struct TTextRun {
  QString Text;
  TFontId Font = 0;
  TgtScript Script = TgtScript::Normal;
};

// A sub- or superscript inside a cell's text.
struct TScriptRange {
  int Start = 0;
  int Length = 0;
  TgtScript Script = TgtScript::Normal;
};
// The sub- and superscripts of a cell's text; none for most cells, which
// then carry only a null pointer through the layout.
using TScriptRanges = std::shared_ptr<const std::vector<TScriptRange>>;

// What a paragraph says and how it is formatted; shared by the pieces of a
// paragraph that continues on the next page.
struct TParagraphText {
  std::vector<TTextRun> Runs;
  TgtHAlignment Alignment = haLeft;  // as given; haGeneral is resolved per line
  double SpaceBefore = 0;
  TFontId Font = 0;       // the font when the paragraph was opened (sets an empty one)
  int OutlineLevel = -1;  // a heading's level; -1 for body text
  // Instead of text: a table-of-contents field showing this caption until
  // the reader updates it (RTF).
  std::optional<QString> ContentsCaption;
  // A line of a table-of-contents field's result (RTF): the text of the
  // heading it leads to, then the page that heading stands on, which the
  // writer learns only once it is written. Entries count from 0, in the
  // order of the headings that follow the contents; -1 for other text.
  int ContentsEntry = -1;
  bool LastContentsEntry = false;
  // After the text: the number of the page, as a field the word processor
  // keeps up to date (RTF headers and footers).
  bool PageNumberField = false;
  // Instead of text: a picture file embedded as it is (RTF).
  std::shared_ptr<const TgtPictureData> Picture;

  QString PlainText() const;
  // The bookmark of the entry-th heading after the contents (from 0), which
  // the entry links to; word processors know "_Toc" names as the contents'.
  static QByteArray ContentsBookmark(int entry);
  // Nothing to show: no text, field, contents line or picture (a paragraph
  // a word processor would draw as an empty line).
  bool IsEmpty() const {
    return !Picture && !ContentsCaption && ContentsEntry < 0 && !PageNumberField &&
           PlainText().isEmpty();
  }
};

// A piece of one run on a line.
struct TLinePiece {
  int Run = 0;
  int Start = 0;  // in the run's text
  int Length = 0;
  double X = 0;  // from the line's left edge
  double Width = 0;
};

struct TTextLine {
  double Left = 0;
  double Baseline = 0;
  double Width = 0;
  double Ascent = 0;
  double Descent = 0;
  std::vector<TLinePiece> Pieces;
};

struct TParagraphBlock {
  std::shared_ptr<const TParagraphText> Text;
  bool Continued = false;  // the rest of a paragraph begun on an earlier page
  std::vector<TTextLine> Lines;
};

// How a cell is drawn, after the cell-drawing event had its say.
struct TCellStyle {
  TgtPen Pen;
  TgtBrush Brush;
  TFontId Font = 0;
  TgtFrame Frame = AllFrameSides;
  TgtHAlignment Align = haLeft;  // resolved: never haGeneral
};

struct TTableCell {
  QString Text;
  TScriptRanges Scripts;
  std::shared_ptr<const TgtRasterImage> Image;  // instead of text
  double ImageWidth = 0;
  double ImageHeight = 0;
  TCellStyle Style;
  double ContentWidth = 0;  // of the text on one line, or of the image
  // Only for text wrapped to the column, or with sub- or superscripts: lines
  // from the cell's content box (inside the padding), baselines from the
  // row's top.
  std::vector<TTextLine> Lines;

  // The text as runs of its font: plain pieces and sub- and superscripts.
  std::vector<TTextRun> Runs() const;
};

struct TTableRow {
  int Index = 0;  // counted from 0 within the table
  // The title row shown again at the top of a page the table continues on
  // (the word processor repeats it by itself).
  bool Repeated = false;
  double Top = 0;
  double Height = 0;
  double Baseline = 0;  // of one-line cells, from the page's text area
  std::vector<TTableCell> Cells;
};

// The rows of a table that stand on one page.
struct TTableBlock {
  double Left = 0;
  bool TitleRowRepeats = false;  // row 0 is shown on every page of the table
  std::vector<double> ColumnWidths;
  TgtPadding Padding;
  std::vector<TTableRow> Rows;
};

struct TPictureBlock {
  TgtRect Rect;  // where the picture goes (already its natural size when not stretched)
  std::shared_ptr<const IgtPicture> Picture;
};

using TBlock = std::variant<TParagraphBlock, TTableBlock, TPictureBlock>;

// What a header or footer band shows.
struct TBand {
  std::vector<TParagraphBlock> Paragraphs;
  double Bottom = 0;  // below the last paragraph, from the band's top
  bool IsEmpty() const { return Paragraphs.empty(); }
};

struct TPageModel {
  int Number = 1;
  TgtPageSettings Page;        // the page settings it was made with
  std::vector<TBlock> Blocks;  // in the order they were written
  std::shared_ptr<const TBand> Header;
  std::shared_ptr<const TBand> Footer;
  bool EndsWithPageBreak = false;  // completed by StartNewPage, not by overflow or the end
};

}  // namespace docengine
