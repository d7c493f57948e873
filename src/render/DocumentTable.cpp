#include "render/DocumentTable.h"

#include <algorithm>

#include "content/TableData.h"
#include "content/WorkControl.h"
#include "render/AlignmentRow.h"
#include "render/DocumentRenderEngine.h"
#include "render/EngineValues.h"
#include "render/Markup.h"

namespace {

constexpr int kSmallestTableFont = 2;
constexpr double kColumnGap = 5;
constexpr int kSwatchSize = 16;

// The header row's cell i; a table without rows has an empty header.
QString headerCell(const TTableData& table, int i) {
  return table.RowCount() > 0 ? table.Row(0).Cell(i) : QString();
}

TgtRasterImage swatch(int red, int green, int blue) {
  // red + 256 × green + 65536 × blue, red in the lowest byte, as a COLORREF.
  const auto color =
      static_cast<TColor>(static_cast<quint32>(red) + 256u * static_cast<quint32>(green) +
                          65536u * static_cast<quint32>(blue));
  TgtRasterImage image(kSwatchSize, kSwatchSize);
  image.Fill(color & 0xFFFFFF);
  return image;
}

}  // namespace

void TDocumentTable::FitTableFont() {
  TgtCustomDocumentEngine& engine = report_.Engine();
  const TgtPadding padding = engine.TableSettings().CellPadding;
  const double usable = report_.ContentWidth();
  for (;;) {
    double total = 0;
    for (int i = 0; i < table_.ColumnCount(); ++i) {
      const double w = std::max(report_.MeasureText(table_.LongestCell(i), engine.Font()).Width,
                                report_.MeasureText(headerCell(table_, i), engine.Font()).Width);
      total = padding.Left + (total + kColumnGap) + padding.Right + w;
    }
    if (total > usable && engine.Font().Size > kSmallestTableFont)
      engine.Font().Size -= 1;
    else
      return;
  }
}

void TDocumentTable::SetupColumns(TgtColumnList& columns) {
  TgtCustomDocumentEngine& engine = report_.Engine();
  const TgtPadding padding = engine.TableSettings().CellPadding;
  engine.BeginTableRow();
  TgtFont regular = engine.Font();
  regular.Bold = regular.Italic = regular.Underline = regular.StrikeOut = false;
  TgtFont bold = regular;
  bold.Bold = true;
  const int count = std::min(table_.ColumnCount(), static_cast<int>(columns.size()));
  if (widths_.empty() || !(widthsFont_ == engine.Font())) {
    widthsFont_ = engine.Font();
    widths_.clear();
    for (int i = 0; i < count; ++i)
      widths_.push_back(std::max(report_.MeasureText(table_.LongestCell(i), regular).Width,
                                 report_.MeasureText(headerCell(table_, i), bold).Width));
  }
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const QString header = headerCell(table_, i);
    if (!header.isEmpty()) report_.WriteCellText(i, header);
    TgtColumn& column = columns[static_cast<std::size_t>(i)];
    column.Alignment = haCenter;
    column.Width =
        padding.Left + (widths_[static_cast<std::size_t>(i)] + kColumnGap) + padding.Right;
    sum += column.Width;
  }
  const double contentWidth = report_.ContentWidth();
  if (contentWidth - sum > 0)
    for (TgtColumn& column : columns)
      column.Width = contentWidth * column.Width / sum;
}

void TDocumentTable::fitAfterPageBreak() {
  TgtCustomDocumentEngine& engine = report_.Engine();
  engine.SetFont(EngineFont(report_.Model().ContentFont));
  if (sizeAfterBreak_) {
    engine.Font().Size = *sizeAfterBreak_;
    return;
  }
  FitTableFont();
  sizeAfterBreak_ = engine.Font().Size;
}

bool TDocumentTable::Draw(TTableProgress& progress) {
  TgtCustomDocumentEngine& engine = report_.Engine();
  const TReportModel& model = report_.Model();
  double& posY = report_.PosY;
  // The alignment row goes first: the font is fitted to the header and the
  // cells that are shown.
  aligned_ = ReadAlignmentRow(table_, alignments_);
  engine.SetFont(EngineFont(model.ContentFont));
  FitTableFont();
  if (model.TableSettings.Border == 0) engine.Pen().Color = clWhite;
  const TgtPadding padding = engine.TableSettings().CellPadding;
  const double rh =
      padding.Top + engine.MeasureText(QStringLiteral("W"), engine.Font()).Height + padding.Bottom;
  posY += report_.TableGap(rh);
  TgtColumnList* columns = engine.OpenTable(table_.ColumnCount(), 0, posY);
  if (!columns) return true;
  progress.Rows = std::max(0, table_.RowCount() - 1);
  report_.Work()
      .CallEventsHookSoon();  // the drawing has begun: a progress display shows it at once
  SetupColumns(*columns);
  posY += 2 * rh;
  for (int r = 1; r < table_.RowCount(); ++r) {
    // A stop ends the table after the rows drawn so far.
    if (!report_.Work().ProcessPendingEvents()) return false;
    if (rh + posY > report_.ContentHeight) {
      // The program's own page break: the header row is repeated on the new page.
      engine.CloseTable();
      report_.BeforeTablePageBreak();
      report_.WriteFooter();
      engine.StartNewPage();
      posY = rh;
      fitAfterPageBreak();
      columns = engine.OpenTable(table_.ColumnCount(), 0, 0);
      if (!columns) return true;
      SetupColumns(*columns);
    }
    engine.BeginTableRow();
    const TRow& row = table_.Row(r);
    for (int c = 0; c < row.CellCount(); ++c) {
      const QString text = row.Cell(c);
      // The engine applies a column's last alignment to all its cells.
      (*columns)[static_cast<std::size_t>(c)].Alignment =
          aligned_ ? alignments_[static_cast<std::size_t>(c)] : (IsNumber(text) ? haRight : haLeft);
      int red = 0, green = 0, blue = 0;
      if (MatchColourCell(text, red, green, blue))
        engine.DrawCellImage(c, swatch(red, green, blue), kSwatchSize, kSwatchSize);
      else
        report_.WriteCellText(c, text);
    }
    posY += rh;
    progress.RowsDrawn = r;
  }
  return true;
}
