// Tables of the RTF and PDF report: the font fitted to the page width,
// columns widened to the content width, the program's own page breaks with
// the header row repeated, and the cell shading of the table style.

#include <algorithm>

#include "content/ChapterData.h"
#include "content/ProcessEvents.h"
#include "content/TableData.h"
#include "docengine/CustomDocumentEngine.h"
#include "render/AlignmentRow.h"
#include "render/EngineValues.h"
#include "render/Markup.h"
#include "render/RenderEngine.h"

namespace {

constexpr TColor kSilver = RGBColor(0xC0, 0xC0, 0xC0);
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

void TRenderEngine::installCellDrawHandler() {
  using namespace std::placeholders;
  switch (model_.TableSettings.Colors) {
    case ccAlternatingRows:
      engine_->SetOnCellDraw(
          std::bind(&TRenderEngine::CellDrawRows, this, _1, _2, _3, _4, _5, _6, _7, _8));
      break;
    case ccAlternatingColumns:
      engine_->SetOnCellDraw(
          std::bind(&TRenderEngine::CellDrawColumns, this, _1, _2, _3, _4, _5, _6, _7, _8));
      break;
    default:
      engine_->SetOnCellDraw(
          std::bind(&TRenderEngine::CellDrawPlain, this, _1, _2, _3, _4, _5, _6, _7, _8));
      break;
  }
}

void TRenderEngine::cellDrawCommon(int row, TgtPen& pen, TgtBrush& brush, TgtFont& font) {
  font.Bold = row == 0;
  if (model_.TableSettings.Border == 0) {
    // Without borders the cell lines take the fill colour.
    engine_->Pen().Color = brush.Color;
    pen.Color = brush.Color;
  }
}

void TRenderEngine::CellDrawRows(TgtCustomDocumentEngine&, int row, int, TgtPen& pen,
                                 TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  brush.Color = row % 2 == 0 ? kSilver : clWhite;
  cellDrawCommon(row, pen, brush, font);
}

void TRenderEngine::CellDrawColumns(TgtCustomDocumentEngine&, int row, int column, TgtPen& pen,
                                    TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  brush.Color = column % 2 == 0 ? kSilver : clWhite;
  cellDrawCommon(row, pen, brush, font);
}

void TRenderEngine::CellDrawPlain(TgtCustomDocumentEngine&, int row, int, TgtPen& pen,
                                  TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  cellDrawCommon(row, pen, brush, font);
}

void TRenderEngine::FitTableFont() {
  TgtCustomDocumentEngine& engine = *engine_;
  const TgtPageSettings& page = engine.Page();
  const TgtPadding padding = engine.TableSettings().CellPadding;
  const double usable = page.Width() - page.LeftMargin() - page.RightMargin();
  for (;;) {
    double total = 0;
    for (int i = 0; i < table_->ColumnCount(); ++i) {
      const double w = std::max(engine.MeasureText(table_->LongestCell(i), engine.Font()).Width,
                                engine.MeasureText(headerCell(*table_, i), engine.Font()).Width);
      total = padding.Left + (total + kColumnGap) + padding.Right + w;
    }
    if (total > usable && engine.Font().Size > kSmallestTableFont)
      engine.Font().Size -= 1;
    else
      return;
  }
}

void TRenderEngine::SetupColumns(TgtColumnList& columns) {
  TgtCustomDocumentEngine& engine = *engine_;
  const TgtPadding padding = engine.TableSettings().CellPadding;
  engine.BeginTableRow();
  TgtFont regular = engine.Font();
  regular.Bold = regular.Italic = regular.Underline = regular.StrikeOut = false;
  TgtFont bold = regular;
  bold.Bold = true;
  double sum = 0;
  for (int i = 0; i < table_->ColumnCount() && i < static_cast<int>(columns.size()); ++i) {
    const QString header = headerCell(*table_, i);
    if (!header.isEmpty()) writeCellText(i, header);
    TgtColumn& column = columns[static_cast<std::size_t>(i)];
    column.Alignment = haCenter;
    const double w = std::max(engine.MeasureText(table_->LongestCell(i), regular).Width,
                              engine.MeasureText(header, bold).Width);
    column.Width = padding.Left + (w + kColumnGap) + padding.Right;
    sum += column.Width;
  }
  const double contentWidth = model_.PageSettings.ContentWidth();
  if (contentWidth - sum > 0)
    for (TgtColumn& column : columns)
      column.Width = contentWidth * column.Width / sum;
}

void TRenderEngine::RenderTable(const TChapterData& chapter) {
  table_ = std::make_unique<TTableData>();
  bool loaded = false;
  try {
    if (WorkStopped()) table_->Cancel();
    loaded = table_->LoadFromFile(chapter.FileName());
    if (!loaded && table_->Cancelled()) cut_ = ctTableUnread;
    if (loaded) drawLoadedTable();
  } catch (...) {
    if (loaded) {
      try {
        engine_->CloseTable();
        WriteFooterIfRtf();
      } catch (...) {  // the first error is the one to report
      }
    }
    table_.reset();
    throw;
  }
  if (loaded) {
    engine_->CloseTable();
    WriteFooterIfRtf();
  }
  table_.reset();
}

void TRenderEngine::drawLoadedTable() {
  TgtCustomDocumentEngine& engine = *engine_;
  engine.SetFont(EngineFont(model_.ContentFont));
  FitTableFont();
  if (model_.TableSettings.Border == 0) engine.Pen().Color = clWhite;
  const TgtPadding padding = engine.TableSettings().CellPadding;
  const double rh =
      padding.Top + engine.MeasureText(QStringLiteral("W"), engine.Font()).Height + padding.Bottom;
  if (exportType_ == etPDF) PosY += rh;
  TgtColumnList* columns = engine.OpenTable(table_->ColumnCount(), 0, PosY);
  if (!columns) return;
  aligned_ = ReadAlignmentRow(*table_, alignments_);
  progress_.Rows = std::max(0, table_->RowCount() - 1);
  SetupColumns(*columns);
  PosY += 2 * rh;
  for (int r = 1; r < table_->RowCount(); ++r) {
    // A stop ends the table after the rows drawn so far.
    if (!ProcessPendingEvents()) {
      cut_ = ctTableCut;
      return;
    }
    if (rh + PosY > ContentHeight) {
      // The program's own page break: the header row is repeated on the new page.
      engine.CloseTable();
      if (exportType_ == etRTF) {
        engine.OpenParagraph();
        engine.WriteText(QString());
        engine.CloseParagraph();
      }
      WriteFooter();
      engine.StartNewPage();
      PosY = rh;
      engine.SetFont(EngineFont(model_.ContentFont));
      FitTableFont();
      columns = engine.OpenTable(table_->ColumnCount(), 0, 0);
      if (!columns) return;
      SetupColumns(*columns);
    }
    engine.BeginTableRow();
    const TRow& row = table_->Row(r);
    for (int c = 0; c < row.CellCount(); ++c) {
      const QString text = row.Cell(c);
      // The engine applies a column's last alignment to all its cells.
      (*columns)[static_cast<std::size_t>(c)].Alignment =
          aligned_ ? alignments_[static_cast<std::size_t>(c)] : (IsNumber(text) ? haRight : haLeft);
      int red = 0, green = 0, blue = 0;
      if (MatchColourCell(text, red, green, blue))
        engine.DrawCellImage(c, swatch(red, green, blue), kSwatchSize, kSwatchSize);
      else
        writeCellText(c, text);
    }
    PosY += rh;
    progress_.RowsDrawn = r;
  }
}
