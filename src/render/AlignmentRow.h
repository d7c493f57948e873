#pragma once

#include <vector>

#include "docengine/Alignment.h"

class TTableData;

// Reads the table's alignment row, a first row whose first cell begins with
// "$ALIGN_": one alignment per column ("$ALIGN_LEFT$", "$ALIGN_RIGHT$",
// "$ALIGN_CENTER$", "$ALIGN_JUSTIFY$", anything else haGeneral), and deletes
// it. alignments always gets ColumnCount entries (haLeft without such a
// row). The column figures of the table keep the deleted row's tokens.
bool ReadAlignmentRow(TTableData& table, std::vector<TgtHAlignment>& alignments);
