#pragma once

#include <cstdint>

#include "docengine/CustomDocumentEngine.h"
#include "settings/Models.h"

// The cell-drawing handlers of the RTF and PDF report's tables: the header
// row bold, the rows or the columns shaded silver and white alternately (or
// not at all), and without borders the cell lines in the fill colour, so
// that they vanish. border is the table style's Border.
void CellDrawRows(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int column,
                  TgtPen& pen, TgtBrush& brush, TgtFont& font, TgtFrame& frame,
                  TgtHAlignment& align);
void CellDrawColumns(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int column,
                     TgtPen& pen, TgtBrush& brush, TgtFont& font, TgtFrame& frame,
                     TgtHAlignment& align);
void CellDrawPlain(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int column,
                   TgtPen& pen, TgtBrush& brush, TgtFont& font, TgtFrame& frame,
                   TgtHAlignment& align);

// The handler the table style chooses: rows, columns, or plain.
TgtOnCellDrawEvent CellDrawHandler(const TTableSettings& style);
