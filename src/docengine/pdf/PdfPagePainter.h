#pragma once

#include "docengine/model/DocumentModel.h"
#include "docengine/pdf/DisplayList.h"
#include "docengine/pdf/GlyphBatch.h"
#include "docengine/pdf/PdfDrawings.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// Turns a laid-out page into drawing operations in pixels: header band, body
// blocks in the order written, footer band. Runs on the engine's thread
// (it asks the shaper for glyphs); the list it makes can be replayed on any.
class TPdfPagePainter {
 public:
  TPdfPagePainter(TTextShaper& shaper, const TFontRegistry& fonts, TGlyphBatch& batch)
      : shaper_(shaper), fonts_(fonts), batch_(batch) {}

  TDisplayList Paint(const TPageModel& page);

  // Complex text as glyphs, bitmaps as images and drawn pictures as pages
  // of drawings, placed as forms, so that the list holds no cairo drawing
  // to replay (for the writer that writes PDF operators itself).
  void SetOperationsOnly(TPdfDrawings& drawings) { drawings_ = &drawings; }

 private:
  void paintBand(const TBand* band, const TgtRect& area);
  void paintParagraph(const TParagraphBlock& block, double left, double top);
  void paintTable(const TTableBlock& table, double left, double top);
  void paintPicture(const TPictureBlock& block, double left, double top);
  // Text of one font at x on the line's baseline (a script above or below
  // it), with its underline and strike-out.
  void paintText(QStringView text, TFontId font, double x, double baseline, double width,
                 TgtScript script = TgtScript::Normal);
  void paintLine(const std::vector<TTextRun>& runs, const TTextLine& line, double left, double top);
  void fillCells(const TTableBlock& table, const std::vector<double>& lefts, double top,
                 bool onBlankPaper);
  // Marks an area as drawn on; true when nothing was drawn there before.
  bool claim(const TgtRect& area);
  void paintCellContents(const TTableBlock& table, const std::vector<double>& lefts, double top);

  TTextShaper& shaper_;
  const TFontRegistry& fonts_;
  TGlyphBatch& batch_;
  std::vector<TDisplayOp>* ops_ = nullptr;
  std::vector<TgtRect> drawn_;        // areas of the page drawn on so far
  TPdfDrawings* drawings_ = nullptr;  // set: operations only
};

}  // namespace docengine
