/*
 * Turns paragraphs, tables and pictures of the document model into RTF appended to the caller's
 * buffer. Fonts, colours and field styles are written as numbers obtained from the shared tables_,
 * which grows along the way; the document's tables can therefore be emitted only after the last
 * block has been written. A table goes out row by row, with the definitions of a row's cells
 * before their contents.
 */
#include "docengine/rtf/RtfBlockWriter.h"

#include <algorithm>

#include "docengine/rtf/RtfContents.h"
#include "docengine/rtf/RtfPicture.h"
#include "docengine/rtf/RtfText.h"

namespace docengine {

namespace {

const char* alignmentWord(TgtHAlignment alignment) {
  switch (alignment) {
    case haRight:
      return "\\qr";
    case haCenter:
      return "\\qc";
    case haJustify:
      return "\\qj";
    default:
      return "\\ql";
  }
}

}  // namespace

void TRtfBlockWriter::Paragraph(QByteArray& out, const TParagraphText& text,
                                const QByteArray& bookmark) {
  // The field pieces bring their own \par, so nothing is written around them.
  if (text.ContentsCaption) {
    out += kContentsFieldStart;
    AppendRtfText(out, *text.ContentsCaption);
    out += kContentsFieldEnd;
    out += '\n';
    return;
  }
  out += "\\pard\\plain";
  // The style number comes from the tables, which also register the font for the style sheet.
  if (text.PageNumberField)
    out += "\\s" + QByteArray::number(tables_.FieldParagraphStyle(text.Font));
  out +=
      alignmentWord(ResolveAlignment(text.Alignment, text.Picture ? QString() : text.PlainText()));
  if (text.SpaceBefore > 0) out += "\\sb" + QByteArray::number(Twips(text.SpaceBefore));
  // A picture paragraph ends here: it gets no character format, outline level or bookmark.
  if (text.Picture) {
    AppendEmbeddedPicture(out, *text.Picture);
    out += "\\par\n";
    return;
  }
  const std::vector<TTextRun>& runs = text.Runs;
  out += tables_.CharacterFormat(runs.empty() ? text.Font : runs.front().Font);
  // Level 0 is a heading as well; only a negative level writes nothing. The blank ends the number,
  // so that text starting with a digit does not run into it.
  if (text.OutlineLevel >= 0) out += "\\outlinelevel" + QByteArray::number(text.OutlineLevel) + ' ';
  // The contents entries refer to the heading by this name, in their hyperlink and their page
  // reference.
  if (!bookmark.isEmpty()) out += "{\\*\\bkmkstart " + bookmark + '}';
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // A run in another font than the one before it is a group of its own.
    const bool group = i > 0 && runs[i].Font != runs[i - 1].Font;
    if (group) out += "{\\plain" + tables_.CharacterFormat(runs[i].Font);
    AppendRtfScript(out, runs[i].Text, runs[i].Script);
    if (group) out += '}';
  }
  if (!bookmark.isEmpty()) out += "{\\*\\bkmkend " + bookmark + '}';
  // The 1 is only the field's stored result, which stands until the word processor works out the
  // page number.
  if (text.PageNumberField) out += "{\\field{\\*\\fldinst  PAGE }{\\fldrslt 1}}";
  out += "\\par\n";
}

void TRtfBlockWriter::border(QByteArray& out, const char* side, const TgtPen& pen) {
  out += "\\clbrdr";
  out += side;
  // The width is kept within 1 to 75 twips: a pen of 1 pixel gives 15, one of 8 pixels gives 75
  // instead of 120, and one of width 0 still gives 1.
  out += "\\brdrs\\brdrw" + QByteArray::number(std::clamp(Twips(pen.Width), 1, 75)) + "\\brdrcf" +
         QByteArray::number(tables_.ColorIndex(pen.Color));
}

QByteArray TRtfBlockWriter::cellFormat(const TCellStyle& style) {
  QByteArray rtf;
  if (style.Pen.Visible()) {
    if (style.Frame & frTop) border(rtf, "t", style.Pen);
    if (style.Frame & frLeft) border(rtf, "l", style.Pen);
    if (style.Frame & frBottom) border(rtf, "b", style.Pen);
    if (style.Frame & frRight) border(rtf, "r", style.Pen);
  }
  if (style.Brush.Style == bsSolid) {
    rtf += "\\clcbpat";
    rtf += QByteArray::number(tables_.ColorIndex(style.Brush.Color));
  }
  return rtf;
}

// Order matters: \cellx ends the definition of a cell, so its borders and background have to stand
// before it. The value right is the cell's right edge in twips, not its width.
void TRtfBlockWriter::cellDefinition(QByteArray& out, const TTableCell& cell, int right) {
  out += cellFormats_.Of(cell.Style, [this](const TCellStyle& s) { return cellFormat(s); });
  out += "\\cellx";
  out += QByteArray::number(right);
}

void TRtfBlockWriter::Table(QByteArray& out, const TTableBlock& table) {
  const TgtPadding& pad = table.Padding;
  const QByteArray rowStart =
      "\\trowd\\trgaph0\\trleft" + QByteArray::number(Twips(table.Left)) + "\\trpaddl" +
      QByteArray::number(Twips(pad.Left)) + "\\trpaddt" + QByteArray::number(Twips(pad.Top)) +
      "\\trpaddr" + QByteArray::number(Twips(pad.Right)) + "\\trpaddb" +
      QByteArray::number(Twips(pad.Bottom)) + "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3";
  std::vector<int> rights;
  // The running position is rounded, not each width, so that errors do not add up. With Left 0 and
  // three columns of 10.03 pixels the edges are 150, 301 and 451 twips; widths rounded one by one
  // would end at 450.
  double x = table.Left;
  for (double width : table.ColumnWidths)
    rights.push_back(Twips(x += width));

  for (const TTableRow& row : table.Rows) {
    // Rows marked as repeated are left out: the word processor itself repeats the row that carries
    // \trhdr.
    if (row.Repeated) continue;
    out += rowStart;
    if (row.Index == 0 && table.TitleRowRepeats) out += "\\trhdr";
    // A row of one line each is exactly as high as laid out (a negative
    // height): word processors then keep a page of rows within the page the
    // program counted for them. A row of wrapped text is at least that high,
    // in case the word processor wraps it into more lines.
    const bool wrapped = std::any_of(row.Cells.begin(), row.Cells.end(),
                                     [](const TTableCell& cell) { return cell.Lines.size() > 1; });
    out += wrapped ? "\\trrh" : "\\trrh-";
    out += QByteArray::number(Twips(row.Height));
    // A row may not have more cells than the table has column widths, as rights is indexed
    // unchecked.
    for (std::size_t c = 0; c < row.Cells.size(); ++c)
      cellDefinition(out, row.Cells[c], rights[c]);
    out += '\n';
    for (const TTableCell& cell : row.Cells) {
      // Each cell starts from reset formatting, so nothing carries over from the cell before it;
      // \intbl keeps the paragraph inside the table.
      out += "\\pard\\plain\\intbl";
      out += alignmentWord(cell.Style.Align);
      // An image takes the place of the cell's text, which is then not written.
      if (cell.Image) {
        AppendPngPicture(out, cell.Image->ToPng(), cell.Image->Width(), cell.Image->Height(),
                         cell.ImageWidth, cell.ImageHeight);
      } else {
        out += tables_.CharacterFormat(cell.Style.Font);
        appendCellText(out, cell);
      }
      out += "\\cell\n";
    }
    out += "\\row\n";
  }
}

// Writes the text in pieces, plain up to each script range and then the range in its own group.
// The ranges must be in ascending order and must not overlap, since at only moves forward. For
// "H2O" with a subscript at 1 of length 1 the pieces are "H", "2" in \sub, and "O".
void TRtfBlockWriter::appendCellText(QByteArray& out, const TTableCell& cell) {
  const QStringView text(cell.Text);
  int at = 0;
  if (!cell.Scripts) {
    AppendRtfText(out, text);
    return;
  }
  for (const TScriptRange& script : *cell.Scripts) {
    AppendRtfText(out, text.mid(at, script.Start - at));
    AppendRtfScript(out, text.mid(script.Start, script.Length), script.Script);
    at = script.Start + script.Length;
  }
  AppendRtfText(out, text.mid(at));
}

void TRtfBlockWriter::Picture(QByteArray& out, const TPictureBlock& picture) {
  // The picture is written as a bitmap: the image gives the pixel counts, the block's rectangle
  // the size it is shown at.
  const TgtRasterImage image = PictureAsRaster(*picture.Picture);
  out += "\\pard\\plain\\ql ";
  AppendPngPicture(out, image.ToPng(), image.Width(), image.Height(), picture.Rect.Width(),
                   picture.Rect.Height());
  out += "\\par\n";
}

}  // namespace docengine
