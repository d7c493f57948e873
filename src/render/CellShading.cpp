/*
 * Sets fill, font and line colours for a table cell just before it is drawn. CellDrawHandler picks
 * one of three handlers; each settles the fill first and then calls shadeCommon, which copies that
 * fill to the lines when there is no border.
 */
#include "render/CellShading.h"

#include <functional>

namespace {

constexpr TColor kSilver = RGBColor(0xC0, 0xC0, 0xC0);

void shadeCommon(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, TgtPen& pen,
                 TgtBrush& brush, TgtFont& font) {
  // Assigned for every row, so bold does not carry over from the header.
  font.Bold = row == 0;
  if (border == 0) {
    // Without borders the cell lines take the fill colour.
    sender.Pen().Color = brush.Color;
    pen.Color = brush.Color;
  }
}

}  // namespace

void CellDrawRows(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int, TgtPen& pen,
                  TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  // Must precede shadeCommon, which reads brush.Color. Row 0 is silver, row 1 white.
  brush.Color = row % 2 == 0 ? kSilver : clWhite;
  shadeCommon(border, sender, row, pen, brush, font);
}

void CellDrawColumns(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int column,
                     TgtPen& pen, TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  brush.Color = column % 2 == 0 ? kSilver : clWhite;
  shadeCommon(border, sender, row, pen, brush, font);
}

void CellDrawPlain(std::uint8_t border, TgtCustomDocumentEngine& sender, int row, int, TgtPen& pen,
                   TgtBrush& brush, TgtFont& font, TgtFrame&, TgtHAlignment&) {
  // The fill stays as the caller set it.
  shadeCommon(border, sender, row, pen, brush, font);
}

TgtOnCellDrawEvent CellDrawHandler(const TTableSettings& style) {
  using namespace std::placeholders;
  // Border is bound by value, so later changes to style do not reach the handler.
  switch (style.Colors) {
    case ccAlternatingRows:
      return std::bind(&CellDrawRows, style.Border, _1, _2, _3, _4, _5, _6, _7, _8);
    case ccAlternatingColumns:
      return std::bind(&CellDrawColumns, style.Border, _1, _2, _3, _4, _5, _6, _7, _8);
    default:
      return std::bind(&CellDrawPlain, style.Border, _1, _2, _3, _4, _5, _6, _7, _8);
  }
}
