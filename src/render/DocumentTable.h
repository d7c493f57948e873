#pragma once

#include <optional>
#include <vector>

#include "docengine/Alignment.h"
#include "docengine/Graphics.h"
#include "docengine/TableColumns.h"
#include "render/GeneratorThreadState.h"

class TDocumentRenderEngine;
class TTableData;

// One table chapter of the RTF or PDF report: the font lowered until the
// table fits the page width, the columns sized and widened to the content
// width, the header row written and written again after each of the
// program's own page breaks, the body rows below it.
class TDocumentTable {
 public:
  TDocumentTable(TDocumentRenderEngine& report, TTableData& table)
      : report_(report), table_(table) {}

  // Draws the table, its rows counted in progress; false when a stop ended
  // it after the rows drawn so far. The caller closes the table.
  bool Draw(TTableProgress& progress);

  void FitTableFont();
  void SetupColumns(TgtColumnList& columns);

 private:
  TDocumentRenderEngine& report_;
  TTableData& table_;
  // Every page after the first fits the same texts again: the font size
  // and the column widths of those pages are measured once.
  void fitAfterPageBreak();
  std::optional<int> sizeAfterBreak_;
  TgtFont widthsFont_;
  std::vector<double> widths_;

  std::vector<TgtHAlignment> alignments_;
  bool aligned_ = false;
};
