/*
 * Turns a page model into a list of drawing operations whose order is the painting order. The
 * paint methods add fills, images and callbacks straight to ops_, while glyphs gather in batch_
 * and reach the list when MoveTo() is called, so the places of those calls decide what lies over
 * the text. drawn_ records the areas used so far on the page, which tells a table whether its
 * white fills would show. Setting drawings_ switches complex text and pictures from cairo
 * callbacks to glyphs, images and forms.
 */
#include "docengine/pdf/PdfPagePainter.h"

#include <QString>
#include <algorithm>

#include "docengine/pdf/GridLines.h"

namespace docengine {

namespace {

// The columns are half open, and EndColumn is also the index of the right edge in lefts:
// FirstColumn 1 and EndColumn 3 span lefts[1] to lefts[3].
struct TFillRect {
  std::size_t FirstColumn;
  std::size_t EndColumn;
  TgtColor Color;
  double Top;
  double Bottom;
};

}  // namespace

TDisplayList TPdfPagePainter::Paint(const TPageModel& page) {
  TDisplayList list;
  const TgtPageSettings& settings = page.Page;
  list.Width = settings.Width();
  list.Height = settings.Height();
  // Points into the local list, so it holds for this call only and is reset before the return.
  ops_ = &list.Ops;
  drawn_.clear();
  const TgtRect text = settings.TextArea();
  paintBand(page.Header.get(), settings.HeaderBand());
  for (const TBlock& block : page.Blocks) {
    if (const auto* paragraph = std::get_if<TParagraphBlock>(&block))
      paintParagraph(*paragraph, text.Left, text.Top);
    else if (const auto* table = std::get_if<TTableBlock>(&block))
      paintTable(*table, text.Left, text.Top);
    else if (const auto* picture = std::get_if<TPictureBlock>(&block))
      paintPicture(*picture, text.Left, text.Top);
  }
  paintBand(page.Footer.get(), settings.FooterBand());
  // Glyphs still waiting would otherwise be missing from this page and stay behind in the batch,
  // which outlives the call.
  batch_.MoveTo(list.Ops);
  ops_ = nullptr;
  return list;
}

void TPdfPagePainter::paintBand(const TBand* band, const TgtRect& area) {
  if (band == nullptr) return;
  for (const TParagraphBlock& paragraph : band->Paragraphs)
    paintParagraph(paragraph, area.Left, area.Top);
}

// The comparisons are strict, so areas that merely share an edge do not overlap: a table that
// starts exactly where a line ends is still on blank paper. The area is recorded whatever the
// answer.
bool TPdfPagePainter::claim(const TgtRect& area) {
  const bool blank = std::none_of(drawn_.begin(), drawn_.end(), [&area](const TgtRect& r) {
    return r.Left < area.Right && area.Left < r.Right && r.Top < area.Bottom && area.Top < r.Bottom;
  });
  drawn_.push_back(area);
  return blank;
}

void TPdfPagePainter::paintParagraph(const TParagraphBlock& block, double left, double top) {
  for (const TTextLine& line : block.Lines) {
    paintLine(block.Text->Runs, line, left, top);
    // The answer is not needed here; the line is recorded so that a table overlapping it keeps its
    // white fills.
    claim({left + line.Left, top + line.Baseline - line.Ascent, left + line.Left + line.Width,
           top + line.Baseline + line.Descent});
  }
}

void TPdfPagePainter::paintLine(const std::vector<TTextRun>& runs, const TTextLine& line,
                                double left, double top) {
  for (const TLinePiece& piece : line.Pieces) {
    const TTextRun& run = runs[static_cast<std::size_t>(piece.Run)];
    paintText(QStringView(run.Text).mid(piece.Start, piece.Length), run.Font,
              left + line.Left + piece.X, top + line.Baseline, piece.Width, run.Script);
  }
}

void TPdfPagePainter::paintText(QStringView text, TFontId font, double x, double lineBaseline,
                                double width, TgtScript script) {
  const TgtFont& f = fonts_.Font(font);
  // y grows downwards, so a positive rise is subtracted to move the text up.
  const double baseline = lineBaseline - shaper_.Rise(font, script);
  batch_.SetColor(f.Color);
  // False means the text is still to be set: as complex glyphs when the list may hold no
  // callbacks, otherwise by a callback at replay.
  if (shaper_.AppendGlyphs(text, font, x, baseline, batch_, script)) {
    // set by the fast path
  } else if (drawings_ != nullptr) {
    shaper_.AppendComplexGlyphs(text, font, x, baseline, batch_, script);
  } else {
    // Pango sets it, on the thread that owns pango.
    ops_->emplace_back(TCallOp{[shaper = &shaper_, copy = text.toString(), font, x, baseline,
                                script, color = f.Color](cairo_t* cr) {
      // Runs at replay, when the view and the font reference may no longer hold, hence the copied
      // string and colour. The shaper is held by pointer and must outlive the list.
      SetSourceColor(cr, color);
      shaper->DrawComplex(cr, copy, font, x, baseline, script);
    }});
  }
  if (!f.Underline && !f.StrikeOut) return;
  const TTextShaper::TDecoration d = shaper_.Decoration(font, script);
  TFillOp lines{f.Color, {}};
  if (f.Underline) {
    // The position counts upwards from the baseline: baseline 100, position -2 and thickness 1
    // give a line from 102 to 103.
    const double top = baseline - d.UnderlinePosition;
    lines.Rects.push_back({x, top, x + width, top + d.UnderlineThickness});
  }
  if (f.StrikeOut) {
    const double top = baseline - d.StrikethroughPosition;
    lines.Rects.push_back({x, top, x + width, top + d.StrikethroughThickness});
  }
  ops_->emplace_back(std::move(lines));
}

void TPdfPagePainter::paintPicture(const TPictureBlock& block, double left, double top) {
  const TgtRect target{left + block.Rect.Left, top + block.Rect.Top, left + block.Rect.Right,
                       top + block.Rect.Bottom};
  batch_.MoveTo(*ops_);  // text written before the picture stays under it
  claim(target);
  if (drawings_ != nullptr) {
    // A bitmap keeps its own pixels; a drawing stays a drawing, made by
    // cairo as it would draw it on a page.
    if (const TgtRasterImage* own = block.Picture->OwnPixels())
      ops_->emplace_back(TImageOp{{block.Picture, own}, target, block.Picture->SmoothsOwnPixels()});
    else
      ops_->emplace_back(
          TFormOp{drawings_->Add(*block.Picture, target.Width(), target.Height()), target});
    return;
  }
  // Captures the picture and the target rather than the block, which need not live until the
  // replay.
  ops_->emplace_back(
      TCallOp{[picture = block.Picture, target](cairo_t* cr) { picture->Draw(cr, target); }});
}

void TPdfPagePainter::paintTable(const TTableBlock& table, double left, double top) {
  // Column edges as running sums, one more than there are columns: a left of 10 with widths 50 and
  // 30 gives 10, 60, 90.
  std::vector<double> lefts{left + table.Left};
  for (double width : table.ColumnWidths)
    lefts.push_back(lefts.back() + width);
  // Must come before front() and back(), which need at least one row.
  if (table.Rows.empty()) return;
  const TTableRow& last = table.Rows.back();
  const bool blank = claim(
      {lefts.front(), top + table.Rows.front().Top, lefts.back(), top + last.Top + last.Height});
  // The order is the layering: fills at the bottom, grid lines over them, cell contents on top.
  // The claim comes earlier, since its answer decides about the white fills.
  fillCells(table, lefts, top, blank);
  AppendGridLines(*ops_, table, lefts, top);
  paintCellContents(table, lefts, top);
  // Puts the cells' glyphs behind the fills and lines in the list, so that they are painted over
  // them, and ahead of what later blocks add.
  batch_.MoveTo(*ops_);
}

// Neighbouring cells of one fill become one rectangle, across a row and then
// down the rows, so that a page of shaded cells costs a few rectangles. On
// blank paper a white fill changes nothing and is left out.
void TPdfPagePainter::fillCells(const TTableBlock& table, const std::vector<double>& lefts,
                                double top, bool onBlankPaper) {
  std::vector<TFillRect> rects;
  // Both row lists hold indexes into rects, not pointers, because rects may move its elements as
  // it grows.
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
      // White is left out only on blank paper; over something already drawn it has to cover.
      if (brush.Style == bsSolid && !(onBlankPaper && brush.Color == kWhite)) {
        bool extended = false;
        for (std::size_t i : previousRow) {
          TFillRect& r = rects[i];
          // A rectangle grows down only if columns, colour and edge match exactly. Two rows shaded
          // alike at 0 to 20 and 20 to 40 become one from 0 to 40; a gap or an unshaded row
          // between them starts a new one, as previousRow knows just the row before.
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
  // One operation per colour, in order of first appearance: red, blue, red gives a red one with
  // two rectangles and a blue one. The regrouping does not show as long as rows do not overlap.
  std::vector<bool> done(rects.size(), false);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (done[i]) continue;
    TFillOp fill{rects[i].Color, {}};
    for (std::size_t j = i; j < rects.size(); ++j) {
      if (done[j] || rects[j].Color != rects[i].Color) continue;
      const TFillRect& r = rects[j];
      fill.Rects.push_back({lefts[r.FirstColumn], r.Top, lefts[r.EndColumn], r.Bottom});
      done[j] = true;
    }
    ops_->emplace_back(std::move(fill));
  }
}

void TPdfPagePainter::paintCellContents(const TTableBlock& table, const std::vector<double>& lefts,
                                        double top) {
  const TgtPadding& pad = table.Padding;
  for (const TTableRow& row : table.Rows) {
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const TTableCell& cell = row.Cells[c];
      const double innerLeft = lefts[c] + pad.Left;
      // Reads the edge to the right of the cell, so a row must not have more cells than the table
      // has columns.
      const double innerWidth = lefts[c + 1] - pad.Right - innerLeft;
      double x = innerLeft;
      // For a cell from 10 to 110 with padding 5 and content 40 wide, the inner width is 90: x is
      // 65 when right-aligned, 40 when centred and 15 otherwise.
      if (cell.Style.Align == haRight)
        x = innerLeft + innerWidth - cell.ContentWidth;
      else if (cell.Style.Align == haCenter)
        x = innerLeft + (innerWidth - cell.ContentWidth) / 2;
      // A cell shows one kind of content: an image goes before lines, and lines before plain text.
      if (cell.Image) {
        const double contentHeight = row.Height - pad.Top - pad.Bottom;
        const double y = top + row.Top + pad.Top + (contentHeight - cell.ImageHeight) / 2;
        ops_->emplace_back(TImageOp{cell.Image, {x, y, x + cell.ImageWidth, y + cell.ImageHeight}});
      } else if (!cell.Lines.empty()) {
        const std::vector<TTextRun> runs = cell.Runs();
        // Lines start from innerLeft, not from the aligned x, because paintLine() adds each line's
        // own Left.
        for (const TTextLine& line : cell.Lines)
          paintLine(runs, line, innerLeft, top + row.Top);
      } else if (!cell.Text.isEmpty()) {
        paintText(cell.Text, cell.Style.Font, x, top + row.Baseline, cell.ContentWidth);
      }
    }
  }
}

}  // namespace docengine
