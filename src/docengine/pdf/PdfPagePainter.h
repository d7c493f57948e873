#pragma once

#include "docengine/model/DocumentModel.h"
#include "docengine/pdf/GlyphBatch.h"
#include "docengine/text/TextShaper.h"

#include <cairo.h>

namespace docengine {

// Draws a laid-out page onto a cairo context whose user units are pixels:
// header band, body blocks in the order written, footer band.
class TPdfPagePainter {
 public:
  TPdfPagePainter(cairo_t* cr, TTextShaper& shaper, const TFontRegistry& fonts, TGlyphBatch& batch)
      : cr_(cr), shaper_(shaper), fonts_(fonts), batch_(batch) {}

  void Paint(const TPageModel& page);

 private:
  void paintBand(const TBand* band, const TgtRect& area);
  void paintParagraph(const TParagraphBlock& block, double left, double top);
  void paintTable(const TTableBlock& table, double left, double top);
  void paintPicture(const TPictureBlock& block, double left, double top);
  // Text of one font at x on baseline, with its underline and strike-out.
  void paintText(QStringView text, TFontId font, double x, double baseline, double width);
  void paintLine(const std::vector<TTextRun>& runs, const TTextLine& line, double left, double top);
  void fillCells(const TTableBlock& table, const std::vector<double>& lefts, double top);
  void paintCellContents(const TTableBlock& table, const std::vector<double>& lefts, double top);

  cairo_t* cr_;
  TTextShaper& shaper_;
  const TFontRegistry& fonts_;
  TGlyphBatch& batch_;
};

}  // namespace docengine
