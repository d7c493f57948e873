#include "docengine/rtf/RtfBlockWriter.h"

#include "docengine/rtf/RtfContentsField.h"
#include "docengine/rtf/RtfPicture.h"
#include "docengine/rtf/RtfText.h"

#include <algorithm>

namespace docengine {

namespace {

const QString kContentsMarker = QStringLiteral("#TOC#");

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

// The picture of a block as PNG: raster pictures as they are, anything else
// drawn at its natural size.
TgtRasterImage rasterOf(const IgtPicture& picture) {
  if (const auto* raster = dynamic_cast<const TgtRasterPicture*>(&picture)) return raster->Image();
  constexpr double kLargest = 4096;
  const double w = std::clamp(picture.NaturalWidth(), 1.0, kLargest);
  const double h = std::clamp(picture.NaturalHeight(), 1.0, kLargest);
  return RasterizePicture(picture, static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

void TRtfBlockWriter::appendThroughCallback(QByteArray& out, const QByteArray& rtf) {
  if (callback_ && rtf.contains('#'))
    out += RtfBytes(callback_(QString::fromLatin1(rtf)));
  else
    out += rtf;
}

void TRtfBlockWriter::Paragraph(QByteArray& out, const TParagraphText& text) {
  const QString plain = text.PlainText();
  if (plain == kContentsMarker) {
    out += kContentsFieldStart;
    AppendRtfText(out, contentsCaption_);
    out += kContentsFieldEnd;
    out += '\n';
    return;
  }
  out += "\\pard\\plain";
  out += alignmentWord(ResolveAlignment(text.Alignment, plain));
  if (text.SpaceBefore > 0) out += "\\sb" + QByteArray::number(Twips(text.SpaceBefore));
  if (IsPictureMarker(plain)) {
    AppendMarkerPicture(out, plain);
    out += "\\par\n";
    return;
  }
  const std::vector<TTextRun>& runs = text.Runs;
  out += tables_.CharacterFormat(runs.empty() ? text.Font : runs.front().Font);
  QByteArray body;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) body += "{\\plain" + tables_.CharacterFormat(runs[i].Font);
    AppendRtfText(body, runs[i].Text);
    if (i > 0) body += '}';
  }
  appendThroughCallback(out, body);
  out += "\\par\n";
}

void TRtfBlockWriter::border(QByteArray& out, const char* side, const TgtPen& pen) {
  out += "\\clbrdr";
  out += side;
  out += "\\brdrs\\brdrw" + QByteArray::number(std::clamp(Twips(pen.Width), 1, 75)) + "\\brdrcf" +
         QByteArray::number(tables_.ColorIndex(pen.Color));
}

const QByteArray& TRtfBlockWriter::cellFormat(const TCellStyle& style) {
  for (const TCellFormat& format : cellFormats_)
    if (format.Pen == style.Pen && format.Brush == style.Brush && format.Frame == style.Frame)
      return format.Rtf;
  constexpr std::size_t kRemembered = 32;
  if (cellFormats_.size() == kRemembered) cellFormats_.clear();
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
  cellFormats_.push_back({style.Pen, style.Brush, style.Frame, rtf});
  return cellFormats_.back().Rtf;
}

void TRtfBlockWriter::cellDefinition(QByteArray& out, const TTableCell& cell, int right) {
  out += cellFormat(cell.Style);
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
  double x = table.Left;
  for (double width : table.ColumnWidths)
    rights.push_back(Twips(x += width));

  QByteArray rtf;
  for (const TTableRow& row : table.Rows) {
    if (row.Repeated) continue;
    rtf += rowStart;
    if (row.Index == 0 && table.TitleRowRepeats) rtf += "\\trhdr";
    rtf += "\\trrh";
    rtf += QByteArray::number(Twips(row.Height));
    for (std::size_t c = 0; c < row.Cells.size(); ++c)
      cellDefinition(rtf, row.Cells[c], rights[c]);
    rtf += '\n';
    for (const TTableCell& cell : row.Cells) {
      rtf += "\\pard\\plain\\intbl";
      rtf += alignmentWord(cell.Style.Align);
      if (cell.Image) {
        AppendPngPicture(rtf, cell.Image->ToPng(), cell.Image->Width(), cell.Image->Height(),
                         cell.ImageWidth, cell.ImageHeight);
      } else {
        rtf += tables_.CharacterFormat(cell.Style.Font);
        AppendRtfText(rtf, cell.Text);
      }
      rtf += "\\cell\n";
    }
    rtf += "\\row\n";
  }
  appendThroughCallback(out, rtf);
}

void TRtfBlockWriter::Picture(QByteArray& out, const TPictureBlock& picture) {
  const TgtRasterImage image = rasterOf(*picture.Picture);
  out += "\\pard\\plain\\ql ";
  AppendPngPicture(out, image.ToPng(), image.Width(), image.Height(), picture.Rect.Width(),
                   picture.Rect.Height());
  out += "\\par\n";
}

}  // namespace docengine
