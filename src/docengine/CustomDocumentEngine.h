#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "docengine/EnginePageSettings.h"
#include "docengine/EnginePicture.h"
#include "docengine/EngineSettings.h"
#include "docengine/Graphics.h"
#include "docengine/RasterImage.h"
#include "docengine/RichText.h"
#include "docengine/TableColumns.h"

class TgtCustomDocumentEngine;

// The engine's inner parts, known to its own sources only.
namespace docengine {
class TDocumentWriter;
class TFontRegistry;
class TTextShaper;
struct TParagraphText;
}  // namespace docengine

// Called once for every cell when a table is laid out, with the row and
// column counted from 0 within the table and the pen, brush, font, frame and
// alignment the cell will be drawn with; the handler may change them.
using TgtOnCellDrawEvent =
    std::function<void(TgtCustomDocumentEngine& Sender, int Row, int Column, TgtPen& Pen,
                       TgtBrush& Brush, TgtFont& Font, TgtFrame& Frame, TgtHAlignment& Align)>;

// The operations of a document engine, the same for every output format, with
// the state both formats share and the layout they both need: calls become a
// model of laid-out pages that the format's writer turns into a file, page by
// page. Every length is in pixels (96 per inch); positions given here (a
// table's X and Y, a picture's rectangle) count from the text area's top-left
// corner.
class TgtCustomDocumentEngine {
 public:
  virtual ~TgtCustomDocumentEngine();
  TgtCustomDocumentEngine(const TgtCustomDocumentEngine&) = delete;
  TgtCustomDocumentEngine& operator=(const TgtCustomDocumentEngine&) = delete;

  TgtUnitType MeasurementUnit() const { return unit_; }
  void SetMeasurementUnit(TgtUnitType unit) { unit_ = unit; }
  TgtPageSettings& Page() { return page_; }
  TgtPreferences& Preferences() { return preferences_; }
  bool AutoPaginate() const { return autoPaginate_; }
  void SetAutoPaginate(bool on) { autoPaginate_ = on; }
  // Taken when the document is started.
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& fileName) { fileName_ = fileName; }
  TgtDocumentInfo& DocumentInfo() { return info_; }

  // The font of the text that follows.
  TgtFont& Font() { return font_; }
  void SetFont(const TgtFont& font) { font_ = font; }
  // The pen and brush table cells start from.
  TgtPen& Pen() { return pen_; }
  void SetPen(const TgtPen& pen) { pen_ = pen; }
  TgtBrush& Brush() { return brush_; }
  void SetBrush(const TgtBrush& brush) { brush_ = brush; }

  TgtTextFormatting& TextFormatting() { return formatting_; }
  TgtTableSettings& TableSettings() { return tableSettings_; }
  TgtImageSettings& ImageSettings() { return imageSettings_; }
  const TgtOnCellDrawEvent& OnCellDraw() const { return onCellDraw_; }
  void SetOnCellDraw(TgtOnCellDrawEvent handler) { onCellDraw_ = std::move(handler); }

  // The language that picks fonts for Han characters ("ja", "zh-cn"); empty:
  // the locale's.
  void SetLanguage(const QString& language);

  // Begins the document with its first page; creates the output file.
  void StartDocument();
  // Completes all pages and writes the file; EDocumentFileError when it cannot.
  void FinishDocument();
  // Completes the current page and continues on a new one.
  void StartNewPage();
  // The page being written, from 1.
  int CurrentPageNumber() const;

  // A paragraph at the current position, in the current paragraph formatting;
  // each WriteText appends text in the current font.
  void OpenParagraph();
  // A paragraph that is a heading of the given outline level (0 for the
  // top): word processors build their contents field from the headings.
  void OpenHeading(int outlineLevel);
  void WriteText(const QString& text);
  void WriteText(const TgtRichText& text);
  void CloseParagraph();

  // The size of text set on one line in font.
  TgtTextSize MeasureText(const QString& text, const TgtFont& font);
  // The same for text with sub- and superscripts, as drawn: they are
  // narrower, and the line keeps the height of the font.
  TgtTextSize MeasureText(const TgtRichText& text, const TgtFont& font);

  // Paragraphs written between open and close go to a band instead of the
  // page. A band is shown on the pages completed from then on.
  void OpenHeaderBand();
  void CloseHeaderBand();
  void ClearHeaderBand();
  void ClearFooterBand();
  void OpenFooterBand();
  void CloseFooterBand();

  // Starts a table of columnCount columns at (x, y) and returns its column
  // list, which stays valid until CloseTable; nullptr when no table can be
  // started (no document, a band open, no columns).
  TgtColumnList* OpenTable(int columnCount, double x, double y);
  void BeginTableRow();
  void WriteCellText(int column, const QString& text);
  void WriteCellText(int column, const TgtRichText& text);
  void DrawCellImage(int column, const TgtRasterImage& image, double width, double height);
  // Lays the table out and moves the current position below it.
  void CloseTable();

  // Places a picture at rect; the current position does not move.
  void DrawPicture(const TgtRect& rect, std::shared_ptr<const IgtPicture> picture);

  // The table cells cut at the paper's edge since the last call (see
  // CutCellsToPage).
  int TakeCutCells();

 protected:
  TgtCustomDocumentEngine();
  // The format's writer; set by the derived engine's constructor.
  void SetWriter(std::unique_ptr<docengine::TDocumentWriter> writer);
  docengine::TFontRegistry& Fonts();
  docengine::TTextShaper& Shaper();
  bool DocumentStarted() const;
  // The open paragraph, opened when there is none.
  docengine::TParagraphText& CurrentParagraph();
  // Set by a format whose pages are final (PDF): a cell of a table fitted to
  // its content that would run past the paper's edge is cut there and ends
  // with "…". The other formats keep every word for the program that shows
  // them.
  void CutCellsToPage() { cutCellsToPage_ = true; }

 private:
  struct TState;
  enum TTarget { tgBody, tgHeader, tgFooter };

  void requireStarted() const;
  void appendRun(const QString& text, TgtScript script);
  void layOutParagraph();
  void layOutTable(bool close);
  void openBand(TTarget target);
  void closeBand(TTarget target);
  void endDocument() noexcept;

  bool cutCellsToPage_ = false;
  int cutCells_ = 0;

  TgtUnitType unit_ = muPixels;
  TgtPageSettings page_;
  TgtPreferences preferences_;
  bool autoPaginate_ = true;
  QString fileName_;
  TgtDocumentInfo info_;
  TgtFont font_;
  TgtPen pen_;
  TgtBrush brush_;
  TgtTextFormatting formatting_;
  TgtTableSettings tableSettings_;
  TgtImageSettings imageSettings_;
  TgtOnCellDrawEvent onCellDraw_;

  std::unique_ptr<TState> d_;
};
