/*
 * Turns the cell frames of a table into strokes. The grid records an optional pen for each cell
 * edge and clears those that would not show; AppendGridLines then joins equal neighbours into
 * lines and groups them by pen. Clearing comes before joining, since a cleared edge ends a line.
 */
#include "docengine/pdf/GridLines.h"

#include <optional>

namespace docengine {

namespace {

using TEdge = std::optional<TgtPen>;

class TGrid {
 public:
  // Neighbouring cells share one slot per edge: 2 rows of 3 columns give 3 * 3 = 9 horizontal and
  // 2 * 4 = 8 vertical edges. Cells claim row by row, so a later cell overwrites the pen its
  // neighbour set.
  TGrid(const TTableBlock& table)
      : table_(table),
        rows_(table.Rows.size()),
        columns_(table.ColumnWidths.size()),
        horizontal_((rows_ + 1) * columns_),
        vertical_(rows_ * (columns_ + 1)) {
    for (std::size_t r = 0; r < rows_; ++r)
      for (std::size_t c = 0; c < columns_; ++c)
        claim(r, c);
  }

  // Horizontal edge above row r (r == rows: below the last row) of column c.
  TEdge& H(std::size_t r, std::size_t c) { return horizontal_[r * columns_ + c]; }
  // Vertical edge left of column c (c == columns: right of the last) in row r.
  TEdge& V(std::size_t r, std::size_t c) { return vertical_[r * (columns_ + 1) + c]; }

  // The outer border is skipped because an edge there has a cell on one side only.
  void DropHidden() {
    for (std::size_t r = 1; r < rows_; ++r)
      for (std::size_t c = 0; c < columns_; ++c)
        if (hidden(H(r, c), cellAt(r - 1, c), cellAt(r, c))) H(r, c).reset();
    for (std::size_t r = 0; r < rows_; ++r)
      for (std::size_t c = 1; c < columns_; ++c)
        if (hidden(V(r, c), cellAt(r, c - 1), cellAt(r, c))) V(r, c).reset();
  }

  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }

 private:
  // Each row must hold at least as many cells as the table has column widths; the index is not
  // checked.
  const TTableCell& cellAt(std::size_t r, std::size_t c) const { return table_.Rows[r].Cells[c]; }

  static bool hidden(const TEdge& edge, const TTableCell& a, const TTableCell& b) {
    if (!edge) return true;
    auto filledWith = [&edge](const TTableCell& cell) {
      return cell.Style.Brush.Style == bsSolid && cell.Style.Brush.Color == edge->Color;
    };
    return filledWith(a) && filledWith(b);
  }

  void claim(std::size_t r, std::size_t c) {
    const TCellStyle& style = cellAt(r, c).Style;
    // A cell without a visible pen leaves the edges its neighbours claimed as they are.
    if (!style.Pen.Visible()) return;
    if (style.Frame & frTop) H(r, c) = style.Pen;
    if (style.Frame & frBottom) H(r + 1, c) = style.Pen;
    if (style.Frame & frLeft) V(r, c) = style.Pen;
    if (style.Frame & frRight) V(r, c + 1) = style.Pen;
  }

  const TTableBlock& table_;
  std::size_t rows_;
  std::size_t columns_;
  std::vector<TEdge> horizontal_;
  std::vector<TEdge> vertical_;
};

void addLine(std::vector<TStrokeOp>& byPen, const TgtPen& pen, TLine line) {
  for (TStrokeOp& group : byPen)
    if (group.Pen == pen) {
      group.Lines.push_back(line);
      return;
    }
  byPen.push_back({pen, {line}});
}

}  // namespace

void AppendGridLines(std::vector<TDisplayOp>& ops, const TTableBlock& table,
                     const std::vector<double>& columnLefts, double top) {
  if (table.Rows.empty() || table.ColumnWidths.empty()) return;
  TGrid grid(table);
  grid.DropHidden();
  const std::size_t rows = grid.Rows();
  const std::size_t columns = grid.Columns();
  auto rowTop = [&](std::size_t r) {
    // With top 100 and a last row at 40 that is 20 high, the index one past the last row gives
    // 160, the table's bottom.
    return r < rows ? top + table.Rows[r].Top
                    : top + table.Rows[rows - 1].Top + table.Rows[rows - 1].Height;
  };

  std::vector<TStrokeOp> byPen;
  for (std::size_t r = 0; r <= rows; ++r) {
    std::size_t c = 0;
    while (c < columns) {
      const TEdge& edge = grid.H(r, c);
      std::size_t end = c + 1;
      // Two empty edges also compare equal, so a gap is passed over in one step. Pens A, A, none,
      // A give two lines: from columnLefts[0] to [2] and from [3] to [4].
      while (end < columns && grid.H(r, end) == edge)
        ++end;
      if (edge) addLine(byPen, *edge, {columnLefts[c], rowTop(r), columnLefts[end], rowTop(r)});
      c = end;
    }
  }
  for (std::size_t c = 0; c <= columns; ++c) {
    std::size_t r = 0;
    while (r < rows) {
      const TEdge& edge = grid.V(r, c);
      std::size_t end = r + 1;
      while (end < rows && grid.V(end, c) == edge)
        ++end;
      if (edge) addLine(byPen, *edge, {columnLefts[c], rowTop(r), columnLefts[c], rowTop(end)});
      r = end;
    }
  }

  for (TStrokeOp& group : byPen)
    ops.emplace_back(std::move(group));
}

}  // namespace docengine
