#include "docengine/layout/TableLayout.h"

#include <algorithm>

#include "docengine/text/LineBreaker.h"

namespace docengine {

namespace {

// A cell's text on one line, measured.
struct TCellExtent {
  double Ascent = 0;
  double Descent = 0;
};

class TRowsLayout {
 public:
  TRowsLayout(TPendingTable& table, const TTableLayoutContext& context)
      : table_(table), context_(context), padding_(context.Settings.CellPadding) {}

  // rows: the pending rows laid out. mostWidth: how far the columns of a
  // table fitted to its content may reach from its left edge (0: no limit).
  TTableBlock Build(std::vector<TTableRow>& rows, double mostWidth) {
    const std::size_t columns = table_.Columns.size();
    rows.reserve(table_.Rows.size());
    extents_.reserve(table_.Rows.size() * columns);
    int index = table_.RowsLaidOut;
    for (TPendingRow& pending : table_.Rows)
      rows.push_back(styleRow(pending, index++));

    TTableBlock block;
    block.Left = table_.X;
    block.Padding = padding_;
    block.ColumnWidths.resize(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      double width = std::max(table_.Columns[c].Width, 0.0);
      if (context_.Settings.ColumnsFitContent)
        for (const TTableRow& row : rows)
          width = std::max(width, padding_.Left + row.Cells[c].ContentWidth + padding_.Right);
      block.ColumnWidths[c] = width;
    }
    if (mostWidth > 0 && context_.Settings.ColumnsFitContent)
      cutColumnsToPage(block.ColumnWidths, mostWidth, rows);
    std::size_t e = 0;
    for (TTableRow& row : rows)
      sizeRow(row, block.ColumnWidths, e);
    return block;
  }

 private:
  TTableRow styleRow(TPendingRow& pending, int index) {
    TTableRow row;
    row.Index = index;
    row.Cells.resize(pending.Cells.size());
    for (std::size_t c = 0; c < pending.Cells.size(); ++c) {
      TPendingCell& source = pending.Cells[c];
      TTableCell& cell = row.Cells[c];
      cell.Style =
          context_.StyleCell(index, static_cast<int>(c), source.Font, table_.Columns[c].Alignment);
      cell.Style.Align = ResolveAlignment(cell.Style.Align, source.Text);
      if (source.Image) {
        cell.Image = std::move(source.Image);
        cell.ImageWidth = source.ImageWidth;
        cell.ImageHeight = source.ImageHeight;
        cell.ContentWidth = source.ImageWidth;
        extents_.push_back({});
      } else {
        cell.Text = std::move(source.Text);
        cell.Scripts = std::move(source.Scripts);
        const TTextExtent extent = measure(cell);
        cell.ContentWidth = extent.Width;
        extents_.push_back({extent.Ascent, extent.Descent});
      }
    }
    return row;
  }

  void sizeRow(TTableRow& row, const std::vector<double>& widths, std::size_t& e) {
    double ascent = 0;
    double descent = 0;
    double content = 0;
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      TTableCell& cell = row.Cells[c];
      const TCellExtent& extent = extents_[e++];
      if (cell.Image) {
        content = std::max(content, cell.ImageHeight);
        continue;
      }
      const double inner = widths[c] - padding_.Left - padding_.Right;
      const bool wraps =
          !context_.Settings.ColumnsFitContent && cell.ContentWidth > inner && !cell.Text.isEmpty();
      // A cell with sub- or superscripts is set as a line of its runs.
      if (wraps || cell.Scripts)
        content = std::max(content, wrap(cell, inner));
      else {
        ascent = std::max(ascent, extent.Ascent);
        descent = std::max(descent, extent.Descent);
      }
    }
    content = std::max(content, ascent + descent);
    row.Height = padding_.Top + content + padding_.Bottom;
    row.Baseline = padding_.Top + ascent;  // from the row's top until the row is placed
  }

  // The cell's text on one line: its sub- and superscripts as drawn, within
  // the line of the cell's font.
  TTextExtent measure(const TTableCell& cell) {
    TTextShaper& shaper = context_.Shaper;
    if (!cell.Scripts) return shaper.Measure(cell.Text, cell.Style.Font);
    TTextExtent extent = shaper.Measure(QStringView(), cell.Style.Font);
    for (const TTextRun& run : cell.Runs()) {
      const TTextExtent piece = shaper.Measure(run.Text, run.Font, run.Script);
      extent.Width += piece.Width;
      if (run.Script != TgtScript::Normal) continue;
      extent.Ascent = std::max(extent.Ascent, piece.Ascent);
      extent.Descent = std::max(extent.Descent, piece.Descent);
    }
    return extent;
  }

  // A row stays one line, so what reaches past the paper's edge would not be
  // seen: the columns end there, and a cell that does not fit its column
  // keeps what fits, ending with "…" (a cell left no room at all shows
  // nothing). Each such cell is counted in CutCells.
  void cutColumnsToPage(std::vector<double>& widths, double mostWidth,
                        std::vector<TTableRow>& rows) {
    double left = 0;
    for (double& width : widths) {
      width = std::clamp(mostWidth - left, 0.0, width);
      left += width;
    }
    for (TTableRow& row : rows)
      for (std::size_t c = 0; c < row.Cells.size(); ++c) {
        TTableCell& cell = row.Cells[c];
        const double inner = widths[c] - padding_.Left - padding_.Right;
        if (cell.Image || cell.Text.isEmpty() || cell.ContentWidth <= inner) continue;
        cutToWidth(cell, inner);
        ++table_.CutCells;
      }
  }

  // The cell's text cut to what fits in width with "…" after it. The text
  // is measured only around the cut, never whole: a cell may hold megabytes.
  void cutToWidth(TTableCell& cell, double width) {
    const QString ellipsis(QChar(0x2026));
    auto fits = [&](qsizetype length) {
      const QString text = cell.Text.left(length) + ellipsis;
      return context_.Shaper.Measure(text, cell.Style.Font).Width <= width;
    };
    qsizetype length = 0;
    if (fits(0)) {
      // A first guess from the cell's average character width, then a
      // character at a time to the last length that fits.
      length = std::clamp<qsizetype>(
          static_cast<qsizetype>(cell.Text.size() * width / cell.ContentWidth), 0,
          cell.Text.size());
      while (length > 0 && !fits(length))
        --length;
      while (length < cell.Text.size() && fits(length + 1))
        ++length;
      cell.Text = cell.Text.left(length).trimmed() + ellipsis;
    } else {
      cell.Text.clear();
    }
    cell.Scripts.reset();
    cell.ContentWidth = context_.Shaper.Measure(cell.Text, cell.Style.Font).Width;
  }

  // Breaks a cell's text to the column; returns the height of its lines.
  double wrap(TTableCell& cell, double inner) {
    const std::vector<TTextRun> runs = cell.Runs();
    cell.Lines =
        BreakLines(runs, cell.Style.Font, inner, cell.Style.Align == haJustify, context_.Shaper);
    double top = 0;
    for (TTextLine& line : cell.Lines) {
      if (cell.Style.Align == haRight)
        line.Left = inner - line.Width;
      else if (cell.Style.Align == haCenter)
        line.Left = (inner - line.Width) / 2;
      line.Baseline = padding_.Top + top + line.Ascent;
      top += line.Ascent + line.Descent;
    }
    return top;
  }

  TPendingTable& table_;
  const TTableLayoutContext& context_;
  TgtPadding padding_;
  std::vector<TCellExtent> extents_;
};

void place(TTableRow& row, double top) {
  row.Top = top;
  row.Baseline += top;
}

}  // namespace

void LayOutTableRows(TPendingTable& table, TPageFlow& flow, const TTableLayoutContext& context) {
  if (table.Rows.empty()) return;
  std::vector<TTableRow> rows;
  const double paperRight = flow.Page().Page.Width() - flow.Page().Page.TextArea().Left;
  TTableBlock shape =
      TRowsLayout(table, context).Build(rows, context.CutToPage ? paperRight - table.X : 0);
  table.RowsLaidOut += static_cast<int>(table.Rows.size());
  table.Rows.clear();

  auto newBlock = [&shape, &context] {
    TTableBlock block;
    block.Left = shape.Left;
    block.TitleRowRepeats = context.Settings.ColumnTitleRow;
    block.ColumnWidths = shape.ColumnWidths;
    block.Padding = shape.Padding;
    return block;
  };
  TTableBlock block = newBlock();
  double y = table.Y;
  for (TTableRow& row : rows) {
    if (y > 0 && y + row.Height > flow.AreaHeight()) {
      if (!block.Rows.empty()) flow.Page().Blocks.emplace_back(std::move(block));
      flow.CompletePage(false);
      block = newBlock();
      y = 0;
      if (context.Settings.ColumnTitleRow && table.TitleRow && row.Index != 0) {
        TTableRow title = *table.TitleRow;
        title.Repeated = true;
        const double shift = y - title.Top;
        title.Top += shift;
        title.Baseline += shift;
        y += title.Height;
        block.Rows.push_back(std::move(title));
      }
    }
    place(row, y);
    y += row.Height;
    if (row.Index == 0 && context.Settings.ColumnTitleRow) table.TitleRow = row;
    block.Rows.push_back(std::move(row));
  }
  if (!block.Rows.empty()) flow.Page().Blocks.emplace_back(std::move(block));
  table.Y = y;
  flow.SetCursor(y);
}

}  // namespace docengine
