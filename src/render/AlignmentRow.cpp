/*
 * Turns the marker tokens of a table's first row into column alignments and removes that row, so
 * that it does not remain among the data.
 */
#include "render/AlignmentRow.h"

#include "content/TableData.h"

namespace {

TgtHAlignment alignmentOf(QStringView token) {
  if (token == u"$ALIGN_LEFT$") return haLeft;
  if (token == u"$ALIGN_RIGHT$") return haRight;
  if (token == u"$ALIGN_CENTER$") return haCenter;
  if (token == u"$ALIGN_JUSTIFY$") return haJustify;
  return haGeneral;
}

}  // namespace

bool ReadAlignmentRow(TTableData& table, std::vector<TgtHAlignment>& alignments) {
  alignments.assign(static_cast<std::size_t>(table.ColumnCount()), haLeft);
  if (table.RowCount() == 0 || !IsAlignmentRow(table.Row(0))) return false;
  const TRow& row = table.Row(0);
  // Columns beyond the end of a short marker row become haGeneral.
  for (int i = 0; i < table.ColumnCount(); ++i)
    alignments[static_cast<std::size_t>(i)] =
        i < row.CellCount() ? alignmentOf(row.CellView(i)) : haGeneral;
  // Deletion comes after the loop, which still reads this row.
  table.DeleteRow(0);
  return true;
}
