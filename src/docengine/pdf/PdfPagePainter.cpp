#include "docengine/pdf/PdfPagePainter.h"

#include "docengine/pdf/GridLines.h"

namespace docengine {

namespace {

struct TFillRect {
  std::size_t FirstColumn;
  std::size_t EndColumn;
  TColor Color;
  double Top;
  double Bottom;
};

}  // namespace

void TPdfPagePainter::Paint(const TPageModel& page) {
  const TPageGeometry& g = page.Geometry;
  paintBand(page.Header.get(), g.HeaderBand);
  for (const TBlock& block : page.Blocks) {
    if (const auto* paragraph = std::get_if<TParagraphBlock>(&block))
      paintParagraph(*paragraph, g.TextArea.Left, g.TextArea.Top);
    else if (const auto* table = std::get_if<TTableBlock>(&block))
      paintTable(*table, g.TextArea.Left, g.TextArea.Top);
    else if (const auto* picture = std::get_if<TPictureBlock>(&block))
      paintPicture(*picture, g.TextArea.Left, g.TextArea.Top);
  }
  paintBand(page.Footer.get(), g.FooterBand);
  batch_.Flush(cr_);
}

void TPdfPagePainter::paintBand(const TBand* band, const TgtRect& area) {
  if (band == nullptr) return;
  for (const TParagraphBlock& paragraph : band->Paragraphs)
    paintParagraph(paragraph, area.Left, area.Top);
}

void TPdfPagePainter::paintParagraph(const TParagraphBlock& block, double left, double top) {
  for (const TTextLine& line : block.Lines)
    paintLine(block.Text->Runs, line, left, top);
}

void TPdfPagePainter::paintLine(const std::vector<TTextRun>& runs, const TTextLine& line,
                                double left, double top) {
  for (const TLinePiece& piece : line.Pieces) {
    const TTextRun& run = runs[static_cast<std::size_t>(piece.Run)];
    paintText(QStringView(run.Text).mid(piece.Start, piece.Length), run.Font,
              left + line.Left + piece.X, top + line.Baseline, piece.Width);
  }
}

void TPdfPagePainter::paintText(QStringView text, TFontId font, double x, double baseline,
                                double width) {
  const TFont& f = fonts_.Font(font);
  batch_.SetColor(f.Color);
  if (!shaper_.AppendGlyphs(text, font, x, baseline, batch_)) {
    SetSourceColor(cr_, f.Color);
    shaper_.DrawComplex(cr_, text, font, x, baseline);
  }
  if (!f.Underline() && !f.StrikeOut()) return;
  const TTextShaper::TDecoration d = shaper_.Decoration(font);
  SetSourceColor(cr_, f.Color);
  if (f.Underline())
    cairo_rectangle(cr_, x, baseline - d.UnderlinePosition, width, d.UnderlineThickness);
  if (f.StrikeOut())
    cairo_rectangle(cr_, x, baseline - d.StrikethroughPosition, width, d.StrikethroughThickness);
  cairo_fill(cr_);
}

void TPdfPagePainter::paintPicture(const TPictureBlock& block, double left, double top) {
  const TgtRect target{left + block.Rect.Left, top + block.Rect.Top, left + block.Rect.Right,
                       top + block.Rect.Bottom};
  cairo_save(cr_);
  block.Picture->Draw(cr_, target);
  cairo_restore(cr_);
}

void TPdfPagePainter::paintTable(const TTableBlock& table, double left, double top) {
  std::vector<double> lefts{left + table.Left};
  for (double width : table.ColumnWidths)
    lefts.push_back(lefts.back() + width);
  fillCells(table, lefts, top);
  StrokeGridLines(cr_, table, lefts, top);
  paintCellContents(table, lefts, top);
}

// Neighbouring cells of one fill become one rectangle, across a row and then
// down the rows, so that a page of shaded cells costs a few rectangles.
void TPdfPagePainter::fillCells(const TTableBlock& table, const std::vector<double>& lefts,
                                double top) {
  std::vector<TFillRect> rects;
  std::vector<std::size_t> previousRow;
  std::vector<std::size_t> thisRow;
  for (const TTableRow& row : table.Rows) {
    thisRow.clear();
    const double rowTop = top + row.Top;
    const double rowBottom = rowTop + row.Height;
    std::size_t c = 0;
    while (c < row.Cells.size()) {
      const TgtBrush& brush = row.Cells[c].Style.Brush;
      std::size_t end = c + 1;
      while (end < row.Cells.size() && row.Cells[end].Style.Brush == brush)
        ++end;
      if (brush.Style == bsSolid) {
        bool extended = false;
        for (std::size_t i : previousRow) {
          TFillRect& r = rects[i];
          if (r.FirstColumn == c && r.EndColumn == end && r.Color == brush.Color &&
              r.Bottom == rowTop) {
            r.Bottom = rowBottom;
            thisRow.push_back(i);
            extended = true;
            break;
          }
        }
        if (!extended) {
          rects.push_back({c, end, brush.Color, rowTop, rowBottom});
          thisRow.push_back(rects.size() - 1);
        }
      }
      c = end;
    }
    std::swap(previousRow, thisRow);
  }
  std::vector<bool> done(rects.size(), false);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (done[i]) continue;
    for (std::size_t j = i; j < rects.size(); ++j) {
      if (done[j] || rects[j].Color != rects[i].Color) continue;
      const TFillRect& r = rects[j];
      cairo_rectangle(cr_, lefts[r.FirstColumn], r.Top, lefts[r.EndColumn] - lefts[r.FirstColumn],
                      r.Bottom - r.Top);
      done[j] = true;
    }
    SetSourceColor(cr_, rects[i].Color);
    cairo_fill(cr_);
  }
}

void TPdfPagePainter::paintCellContents(const TTableBlock& table, const std::vector<double>& lefts,
                                        double top) {
  const TgtPadding& pad = table.Padding;
  for (const TTableRow& row : table.Rows) {
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const TTableCell& cell = row.Cells[c];
      const double innerLeft = lefts[c] + pad.Left;
      const double innerWidth = lefts[c + 1] - pad.Right - innerLeft;
      double x = innerLeft;
      if (cell.Style.Align == haRight)
        x = innerLeft + innerWidth - cell.ContentWidth;
      else if (cell.Style.Align == haCenter)
        x = innerLeft + (innerWidth - cell.ContentWidth) / 2;
      if (cell.Image) {
        const double contentHeight = row.Height - pad.Top - pad.Bottom;
        const double y = top + row.Top + pad.Top + (contentHeight - cell.ImageHeight) / 2;
        DrawRasterImage(cr_, *cell.Image, {x, y, x + cell.ImageWidth, y + cell.ImageHeight});
      } else if (!cell.Lines.empty()) {
        const std::vector<TTextRun> runs{{cell.Text, cell.Style.Font}};
        for (const TTextLine& line : cell.Lines)
          paintLine(runs, line, innerLeft, top + row.Top);
      } else if (!cell.Text.isEmpty()) {
        paintText(cell.Text, cell.Style.Font, x, top + row.Baseline, cell.ContentWidth);
      }
    }
  }
}

}  // namespace docengine
