/*
 * Turns laid-out paragraphs, contents entries, tables and pictures into WordprocessingML, appended
 * to out_ in the order of the calls. Paragraphs are opened by paragraphProperties and closed by
 * the method that called it; their text goes through runs and run. Pictures are first stored in
 * media_, and drawing then refers to them by the relationship it returned. Fonts come from
 * styles_, as a paragraph style or as properties of a single run. ContentsEntry leaves a slot of
 * fixed size and returns its offset, so that the bytes of PageNumberRun can be written over it
 * once the page is known.
 */
#include "docengine/docx/DocxBlockWriter.h"

#include <algorithm>
#include <cmath>

#include "docengine/docx/DocxMedia.h"
#include "docengine/docx/DocxStyles.h"
#include "docengine/docx/XmlWriter.h"

namespace docengine {

namespace {

// Drawings are measured in EMU, 914400 to the inch; at 96 pixels to the inch that makes 9525 a
// pixel.
constexpr double kEmuPerPixel = 9525;

// A null result means that no w:jc element is to be written, so callers test it first.
const char* justification(TgtHAlignment alignment) {
  switch (alignment) {
    case haRight:
      return "right";
    case haCenter:
      return "center";
    case haJustify:
      return "both";
    default:
      return nullptr;  // left, the default
  }
}

const char* extensionOf(TgtPictureFormat format) {
  switch (format) {
    case TgtPictureFormat::Png:
      return "png";
    case TgtPictureFormat::PlaceableWmf:
    case TgtPictureFormat::Wmf:
      return "wmf";
    case TgtPictureFormat::Emf:
      return "emf";
  }
  // Reached only when format holds none of the enumerators.
  return "png";
}

const char* scriptProperties(TgtScript script) {
  switch (script) {
    case TgtScript::Subscript:
      return "<w:vertAlign w:val=\"subscript\"/>";
    case TgtScript::Superscript:
      return "<w:vertAlign w:val=\"superscript\"/>";
    default:
      return "";
  }
}

// Border widths are eighths of a point, from a quarter to twelve points.
int borderWidth(double pixels) {
  // At 96 pixels to the inch a pixel is 0.75 point, or 6 eighths: a pen of 1 pixel gives 6, one of
  // 0.1 rounds to 1 and is raised to 2, one of 20 gives 120 and is cut to 96.
  return std::clamp(static_cast<int>(std::lround(pixels * 6.0)), 2, 96);
}

QByteArray border(const char* side, const TgtPen* pen) {
  QByteArray out = "<w:";
  out += side;
  // A side without a pen is written as nil rather than left out, because a side left out would
  // take the border the table declares.
  if (pen == nullptr) return out + " w:val=\"nil\"/>";
  return out + " w:val=\"single\" w:sz=\"" + QByteArray::number(borderWidth(pen->Width)) +
         "\" w:space=\"0\" w:color=\"" + HexColor(pen->Color) + "\"/>";
}

// A field is begin, instruction, separate, result, end. The parts may lie in different paragraphs,
// but each begin needs its end, or the text that follows falls into the field.
constexpr char kFieldBegin[] = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
constexpr char kFieldSeparate[] = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
constexpr char kFieldEnd[] = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
constexpr char kContentsField[] =
    "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" \\h \\z \\u </w:instrText></w:r>";

}  // namespace

// A twip is a twentieth of a point, so a pixel is 1440 / 96 = 15 twips; 10.5 pixels give 157.5,
// rounded to 158.
int DocxTwips(double pixels) {
  return static_cast<int>(std::lround(pixels * 15.0));
}

QByteArray TDocxBlockWriter::PageNumberRun(int page) {
  QByteArray out = "<w:r><w:t>" + QByteArray::number(page) + "</w:t></w:r>";
  // Blanks bring the run up to kPageNumberSlot bytes, so that it covers the whole placeholder of
  // ContentsEntry and moves nothing behind it. Page 7 makes a run of 23 bytes, and blanks between
  // runs do not show in the document.
  out += QByteArray(std::max<qsizetype>(0, kPageNumberSlot - out.size()), ' ');
  return out;
}

// Leaves the paragraph open for its content; the caller writes the closing tag. The schema fixes
// the order of the children, so extra has its place between the page break and the spacing. An
// extra that holds its own w:spacing must come with a spaceBefore of 0, or the element would
// appear twice.
void TDocxBlockWriter::paragraphProperties(const QByteArray& style, bool breakBefore,
                                           double spaceBefore, TgtHAlignment alignment,
                                           const QByteArray& extra) {
  out_ << "<w:p><w:pPr><w:pStyle w:val=\"" << style << "\"/>";
  if (breakBefore) out_ << "<w:pageBreakBefore/>";
  out_ << extra;
  if (spaceBefore > 0) out_ << "<w:spacing w:before=\"" << DocxTwips(spaceBefore) << "\"/>";
  if (const char* jc = justification(alignment)) out_ << "<w:jc w:val=\"" << jc << "\"/>";
  out_ << "</w:pPr>";
}

void TDocxBlockWriter::run(QStringView text, const QByteArray& properties) {
  // Tabs and line breaks are elements of their own; a carriage return is
  // nothing, as in the other formats.
  out_ << "<w:r>";
  if (!properties.isEmpty()) out_ << "<w:rPr>" << properties << "</w:rPr>";
  qsizetype at = 0;
  const qsizetype n = text.size();
  // Each pass writes the text up to the next control character and then that character's element:
  // "a\tb" becomes a w:t, a w:tab and a w:t, while "\r\n" yields a single w:br.
  while (at < n) {
    qsizetype end = at;
    while (end < n && text[end] != u'\t' && text[end] != u'\n' && text[end] != u'\r')
      ++end;
    if (end > at) {
      const QStringView piece = text.mid(at, end - at);
      // Word drops blanks at the edges of a w:t unless told to preserve them: "Total: " before a
      // bold number would lose its last one.
      const bool blankEdge = piece.front().isSpace() || piece.back().isSpace();
      out_ << (blankEdge ? "<w:t xml:space=\"preserve\">" : "<w:t>");
      out_.Text(piece);
      out_ << "</w:t>";
    }
    if (end < n && text[end] != u'\r') out_ << (text[end] == u'\t' ? "<w:tab/>" : "<w:br/>");
    // Steps over the control character; after the last piece it makes at n + 1, which ends the
    // loop as well.
    at = end + 1;
  }
  out_ << "</w:r>";
}

// With direct set, each run that has text states its font, as needed under a style that sets none.
// Otherwise only runs whose font differs from paragraphFont do, which keeps the markup small.
void TDocxBlockWriter::runs(const std::vector<TTextRun>& textRuns, TFontId paragraphFont,
                            bool direct) {
  for (const TTextRun& r : textRuns) {
    if (r.Text.isEmpty()) continue;
    QByteArray properties;
    if (direct || r.Font != paragraphFont) properties = styles_.RunProperties(r.Font);
    properties += scriptProperties(r.Script);
    run(r.Text, properties);
  }
}

void TDocxBlockWriter::Paragraph(const TParagraphText& text, bool breakBefore, int bookmark) {
  // The first run's font stands for the whole paragraph, so a body paragraph in one font needs no
  // font properties on its runs.
  const TFontId font = text.Runs.empty() ? text.Font : text.Runs.front().Font;
  const bool heading = text.OutlineLevel >= 0;
  const QByteArray& style =
      heading ? TDocxStyles::HeadingStyle(text.OutlineLevel) : styles_.StyleOf(font);
  paragraphProperties(
      style, breakBefore, text.SpaceBefore,
      ResolveAlignment(text.Alignment, text.Picture ? QString() : text.PlainText()));
  if (text.ContentsCaption) {
    // A field that shows how to fill it until the reader updates it.
    out_ << kFieldBegin << kContentsField << kFieldSeparate;
    run(*text.ContentsCaption, {});
    out_ << kFieldEnd << "</w:p>";
    return;
  }
  // Without media_ there is nowhere to store the file, and the paragraph is written as text below.
  if (text.Picture && media_ != nullptr) {
    const TgtPictureData& picture = *text.Picture;
    // Only the shown size is scaled, not the data: 200 by 100 pixels at 50 percent are shown as
    // 100 by 50.
    const double scale = picture.ScalePercent / 100.0;
    drawing(media_->Add(picture.Data, extensionOf(picture.Format)), picture.Width * scale,
            picture.Height * scale);
    out_ << "</w:p>";
    return;
  }
  // ContentsEntry builds its link and PAGEREF from the same function, so a heading is found when
  // its bookmark number equals the entry's ContentsEntry. A negative number writes no bookmark.
  const QByteArray name = TParagraphText::ContentsBookmark(bookmark);
  if (bookmark >= 0)
    out_ << "<w:bookmarkStart w:id=\"" << bookmark << "\" w:name=\"" << name << "\"/>";
  // A heading's style sets no font: its runs carry their own.
  runs(text.Runs, font, heading);
  if (bookmark >= 0) out_ << "<w:bookmarkEnd w:id=\"" << bookmark << "\"/>";
  if (text.PageNumberField)
    out_ << "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
  out_ << "</w:p>";
}

// All entries together are the result of one TOC field: entry 0 opens it, the one marked last
// closes it, and those between lie inside. They must therefore be written in order and without
// gaps. Within each, a hyperlink holds the text, a tab and a nested PAGEREF field whose result is
// the slot.
qint64 TDocxBlockWriter::ContentsEntry(const TParagraphBlock& entry, double width,
                                       bool breakBefore) {
  const TParagraphText& text = *entry.Text;
  const TFontId font = text.Runs.empty() ? text.Font : text.Runs.front().Font;
  // The tallest line becomes an exact line height, so that the entry takes the height it was laid
  // out with: an ascent of 12 and a descent of 4 give 16 pixels, or 240 twips.
  double lineHeight = 0;
  for (const TTextLine& line : entry.Lines)
    lineHeight = std::max(lineHeight, line.Ascent + line.Descent);
  const QByteArray lineSpacing =
      "<w:spacing" +
      (text.SpaceBefore > 0 ? " w:before=\"" + QByteArray::number(DocxTwips(text.SpaceBefore)) + '"'
                            : QByteArray()) +
      " w:line=\"" + QByteArray::number(DocxTwips(lineHeight)) + "\" w:lineRule=\"exact\"/>";
  // The space before is passed as 0 because lineSpacing already carries it. The right tab at the
  // full width puts the page number at the far edge, behind the dots.
  paragraphProperties(styles_.StyleOf(font), breakBefore, 0, haLeft,
                      "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" +
                          QByteArray::number(DocxTwips(width)) + "\"/></w:tabs>" + lineSpacing);
  if (text.ContentsEntry == 0) out_ << kFieldBegin << kContentsField << kFieldSeparate;
  const QByteArray bookmark = TParagraphText::ContentsBookmark(text.ContentsEntry);
  out_ << "<w:hyperlink w:anchor=\"" << bookmark << "\" w:history=\"1\">";
  runs(text.Runs, font, false);
  out_ << "<w:r><w:tab/></w:r>" << kFieldBegin
       << "<w:r><w:instrText xml:space=\"preserve\"> PAGEREF " << bookmark
       << " \\h </w:instrText></w:r>" << kFieldSeparate;
  // Taken just before the placeholder, since this is where the page number will go. The comment's
  // own marks are 7 bytes long, so with kPageNumberSlot - 7 blanks it fills the slot exactly.
  const qint64 slot = out_.Offset();
  // Until the page is known: a comment of the slot's size.
  out_ << "<!--" << QByteArray(kPageNumberSlot - 7, ' ') << "-->";
  out_ << kFieldEnd << "</w:hyperlink>";
  // Ends the TOC field that entry 0 began, after this entry's own PAGEREF field has been closed.
  if (text.LastContentsEntry) out_ << kFieldEnd;
  out_ << "</w:p>";
  return slot;
}

// A paragraph one pixel high in a one-point font.
constexpr char kTinyParagraphStart[] =
    "<w:p><w:pPr><w:spacing w:line=\"15\" w:lineRule=\"exact\"/><w:rPr><w:sz "
    "w:val=\"2\"/></w:rPr></w:pPr>";

// A page break has to stand in a run of some paragraph; this one is kept tiny to take hardly any
// height from the page.
void TDocxBlockWriter::PageBreak() {
  out_ << kTinyParagraphStart
       << "<w:r><w:rPr><w:sz w:val=\"2\"/></w:rPr><w:br w:type=\"page\"/></w:r></w:p>";
}

void TDocxBlockWriter::TinyParagraph() {
  out_ << kTinyParagraphStart << "</w:p>";
}

// Table caches the result by style, so it may depend only on style and on what stays fixed
// throughout a table: tableBorders and tableStyle_. The latter counts only when tableBorders is
// true.
QByteArray TDocxBlockWriter::cellFormat(const TCellStyle& style, bool tableBorders) const {
  QByteArray xml;
  // Cells framed as the table draws its borders say nothing of them.
  const bool asTable =
      tableBorders && style.Pen == tableStyle_.Pen && style.Frame == tableStyle_.Frame;
  if (!asTable) {
    // An invisible pen turns all four sides to nil, whatever Frame says.
    const TgtPen* pen = style.Pen.Visible() ? &style.Pen : nullptr;
    xml += "<w:tcBorders>";
    xml += border("top", style.Frame & frTop ? pen : nullptr);
    xml += border("left", style.Frame & frLeft ? pen : nullptr);
    xml += border("bottom", style.Frame & frBottom ? pen : nullptr);
    xml += border("right", style.Frame & frRight ? pen : nullptr);
    xml += "</w:tcBorders>";
  }
  // Other brush styles leave the cell unshaded. The shading comes after the borders, as the schema
  // orders them.
  if (style.Brush.Style == bsSolid)
    xml +=
        "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + HexColor(style.Brush.Color) + "\"/>";
  return xml;
}

void TDocxBlockWriter::Table(const TTableBlock& table) {
  // Word takes no table without rows or columns for a document.
  if (table.ColumnWidths.empty() ||
      std::all_of(table.Rows.begin(), table.Rows.end(),
                  [](const TTableRow& row) { return row.Repeated || row.Cells.empty(); }))
    return;
  // The borders most cells have are the table's own; only the others say
  // what theirs are.
  struct TCount {
    // Points at the first cell found with this pen and frame; the rows outlive the count, so
    // nothing is copied.
    const TCellStyle* Style;
    std::size_t Cells;
  };
  // Only the first eight different pairs of pen and frame are counted, which bounds the search
  // made for each cell. Cells with a later pair are left out of the count and simply state their
  // own borders.
  std::vector<TCount> counts;
  for (const TTableRow& row : table.Rows)
    for (const TTableCell& cell : row.Cells) {
      auto same = std::find_if(counts.begin(), counts.end(), [&](const TCount& c) {
        return c.Style->Pen == cell.Style.Pen && c.Style->Frame == cell.Style.Frame;
      });
      if (same != counts.end())
        ++same->Cells;
      else if (counts.size() < 8)
        counts.push_back({&cell.Style, 1});
    }
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const TCount& a, const TCount& b) { return a.Cells < b.Cells; });
  // The table's borders below draw all outer sides and inner lines, so they fit only when the
  // commonest cell has a visible pen on all four sides. The test against end() comes first because
  // rows may hold no counted cell.
  const bool tableBorders =
      most != counts.end() && most->Style->Pen.Visible() && most->Style->Frame == AllFrameSides;
  // The cached formats were made against the previous table's borders and could be wrong for this
  // one.
  cellFormats_.Clear();
  if (tableBorders) tableStyle_ = *most->Style;

  double total = 0;
  for (double w : table.ColumnWidths)
    total += w;
  const TgtPadding& pad = table.Padding;
  out_ << "<w:tbl><w:tblPr><w:tblW w:w=\"" << DocxTwips(total)
       << "\" w:type=\"dxa\"/><w:tblInd w:w=\"" << DocxTwips(table.Left) << "\" w:type=\"dxa\"/>";
  if (tableBorders) {
    const TgtPen* pen = &tableStyle_.Pen;
    out_ << "<w:tblBorders>" << border("top", pen) << border("left", pen) << border("bottom", pen)
         << border("right", pen) << border("insideH", pen) << border("insideV", pen)
         << "</w:tblBorders>";
  }
  out_ << "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"" << DocxTwips(pad.Top)
       << "\" w:type=\"dxa\"/><w:left w:w=\"" << DocxTwips(pad.Left)
       << "\" w:type=\"dxa\"/><w:bottom w:w=\"" << DocxTwips(pad.Bottom)
       << "\" w:type=\"dxa\"/><w:right w:w=\"" << DocxTwips(pad.Right)
       << "\" w:type=\"dxa\"/></w:tblCellMar><w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
  // The opening markup of a cell is the same down a column, so it is built once here and not again
  // for each row.
  std::vector<QByteArray> cellStarts;
  for (double w : table.ColumnWidths) {
    const QByteArray twips = QByteArray::number(DocxTwips(w));
    out_ << "<w:gridCol w:w=\"" << twips << "\"/>";
    cellStarts.push_back("<w:tc><w:tcPr><w:tcW w:w=\"" + twips + "\" w:type=\"dxa\"/>");
  }
  out_ << "</w:tblGrid>";

  for (const TTableRow& row : table.Rows) {
    // A repeated row is no content of its own: the title row is written once and marked as a
    // header, and the word processor repeats it on later pages.
    if (row.Repeated || row.Cells.empty()) continue;
    // A row of one line each is exactly as high as laid out, so that the
    // word processor's pages are the program's; a row of wrapped text is at
    // least that high, in case the word processor wraps it into more lines.
    const bool wrapped = std::any_of(row.Cells.begin(), row.Cells.end(),
                                     [](const TTableCell& cell) { return cell.Lines.size() > 1; });
    out_ << "<w:tr><w:trPr><w:trHeight w:val=\"" << DocxTwips(row.Height) << "\" w:hRule=\""
         << (wrapped ? "atLeast" : "exact") << "\"/>";
    // Word repeats header rows only from the top of the table, hence the test for index 0.
    if (row.Index == 0 && table.TitleRowRepeats) out_ << "<w:tblHeader/>";
    out_ << "</w:trPr>";
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const TTableCell& cell = row.Cells[c];
      // A row with more cells than columns uses the last column's start for the extra ones.
      // ColumnWidths was found not empty above, so size() - 1 cannot wrap around.
      out_ << cellStarts[std::min(c, cellStarts.size() - 1)]
           << cellFormats_.Of(cell.Style,
                              [&](const TCellStyle& s) { return cellFormat(s, tableBorders); })
           << "</w:tcPr><w:p><w:pPr><w:pStyle w:val=\"" << styles_.StyleOf(cell.Style.Font)
           << "\"/>";
      if (const char* jc = justification(cell.Style.Align))
        out_ << "<w:jc w:val=\"" << jc << "\"/>";
      out_ << "</w:pPr>";
      // An image takes the place of the cell's text; without media_ the text is written instead.
      if (cell.Image && media_ != nullptr) {
        drawing(media_->Add(cell.Image->ToPng(), "png"), cell.ImageWidth, cell.ImageHeight);
      } else if (!cell.Scripts) {
        if (!cell.Text.isEmpty()) run(cell.Text, {});
      } else {
        const QStringView text(cell.Text);
        int at = 0;
        // The ranges must be in ascending order and not overlap, since at only moves on from one
        // to the next. For "H2O" with a subscript at 1 of length 1, H is written plain, 2 lowered,
        // and O by the line after the loop.
        for (const TScriptRange& script : *cell.Scripts) {
          if (script.Start > at) run(text.mid(at, script.Start - at), {});
          run(text.mid(script.Start, script.Length), scriptProperties(script.Script));
          at = script.Start + script.Length;
        }
        if (at < text.size()) run(text.mid(at), {});
      }
      // The paragraph is written for an empty cell too, because a w:tc must contain one.
      out_ << "</w:p></w:tc>";
    }
    out_ << "</w:tr>";
  }
  out_ << "</w:tbl>";
}

void TDocxBlockWriter::Picture(const TPictureBlock& picture, bool breakBefore) {
  // Drawn before any of its markup is written: a picture that cannot be
  // drawn leaves nothing half-written behind.
  QByteArray relationship;
  if (media_ != nullptr)
    relationship = media_->Add(PictureAsRaster(*picture.Picture).ToPng(), "png");
  paragraphProperties("Normal", breakBefore, 0, haLeft);
  // Without a relationship the paragraph stays empty, but it still carries the page break.
  if (!relationship.isEmpty()) drawing(relationship, picture.Rect.Width(), picture.Rect.Height());
  out_ << "</w:p>";
}

void TDocxBlockWriter::drawing(const QByteArray& relationship, double width, double height) {
  // Sizes under one pixel are raised to one, so that an extent is never 0: a width of 0 gives
  // 9525, one of 100 gives 952500.
  const QByteArray cx = QByteArray::number(std::llround(std::max(1.0, width) * kEmuPerPixel));
  const QByteArray cy = QByteArray::number(std::llround(std::max(1.0, height) * kEmuPerPixel));
  // The counter runs on across all drawings of this writer, so that each gets an id of its own,
  // starting one above the counter's initial value.
  const QByteArray id = QByteArray::number(++drawings_);
  out_ << "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent "
          "cx=\""
       << cx << "\" cy=\"" << cy << "\"/><wp:docPr id=\"" << id << "\" name=\"Picture " << id
       << "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/>"
          "</wp:cNvGraphicFramePr><a:graphic><a:graphicData "
          "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
          "<pic:nvPicPr><pic:cNvPr id=\""
       << id << "\" name=\"Picture " << id
       << "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" << relationship
       << "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" "
          "y=\"0\"/><a:ext cx=\""
       << cx << "\" cy=\"" << cy
       << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
          "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

}  // namespace docengine
