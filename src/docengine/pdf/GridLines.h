#pragma once

#include "docengine/model/DocumentModel.h"
#include "docengine/pdf/DisplayList.h"

namespace docengine {

// The cell lines of a table block, as strokes. Each cell outlines the sides of
// its frame with its pen; where two cells share a side the later cell's line
// wins. Lines that cannot be seen (a line inside the table in the colour of
// the fill on both sides) are left out, and neighbouring pieces with the same
// pen are joined into one line, so a page of cells costs a few dozen lines.
// columnLefts has one entry more than there are columns (the right edge).
void AppendGridLines(std::vector<TDisplayOp>& ops, const TTableBlock& table,
                     const std::vector<double>& columnLefts, double top);

}  // namespace docengine
