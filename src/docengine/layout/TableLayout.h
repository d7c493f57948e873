#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "docengine/EngineSettings.h"
#include "docengine/TableColumns.h"
#include "docengine/layout/PageFlow.h"
#include "docengine/model/DocumentModel.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

struct TPendingCell {
  QString Text;
  TScriptRanges Scripts;
  std::shared_ptr<const TgtRasterImage> Image;
  double ImageWidth = 0;
  double ImageHeight = 0;
  TFontId Font = 0;
};

struct TPendingRow {
  std::vector<TPendingCell> Cells;
};

// An open table: its column list, the rows written since it was last laid
// out, and where the next rows go.
struct TPendingTable {
  TgtColumnList Columns;
  double X = 0;
  double Y = 0;
  int RowsLaidOut = 0;
  std::vector<TPendingRow> Rows;
  std::optional<TTableRow> TitleRow;  // the first row as laid out, for ColumnTitleRow
  // Cells whose text reached past the paper's edge, each cut there with "…".
  int CutCells = 0;
};

// What laying out a table needs from the engine. StyleCell asks the
// cell-drawing event for the pen, brush, font, frame and alignment of a cell
// (row counted within the table), starting from the engine's.
struct TTableLayoutContext {
  TTextShaper& Shaper;
  const TgtTableSettings& Settings;
  std::function<TCellStyle(int row, int column, TFontId font, TgtHAlignment alignment)> StyleCell;
  // Cells that reach past the paper's right edge are cut there with "…"
  // (counted in CutCells), instead of running on where no one sees them.
  bool CutToPage = false;
};

// Lays out the rows written so far with the column list as it stands, puts
// them on the flow's pages (rows that would run into the footer band continue
// on a new page) and moves the cursor below them. The table stays open.
void LayOutTableRows(TPendingTable& table, TPageFlow& flow, const TTableLayoutContext& context);

}  // namespace docengine
