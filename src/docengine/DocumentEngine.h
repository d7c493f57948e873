#pragma once

#include <QString>
#include <memory>

#include "docengine/Graphics.h"
#include "docengine/Picture.h"
#include "docengine/RasterImage.h"
#include "docengine/RichText.h"
#include "docengine/TableColumns.h"

// The operations of a document engine, the same for every output format.
// Every length is in pixels (96 per inch); positions given here (a table's
// X and Y, a picture's rectangle) count from the text area's top-left corner.
class IgtDocumentEngine {
 public:
  virtual ~IgtDocumentEngine() = default;

  // Begins the document with its first page; creates the output file.
  virtual void StartDocument() = 0;
  // Completes all pages and writes the file; EDocumentFileError when it cannot.
  virtual void FinishDocument() = 0;
  // Completes the current page and continues on a new one.
  virtual void StartNewPage() = 0;
  // The page being written, from 1.
  virtual int CurrentPageNumber() const = 0;

  // A paragraph at the current position, in the current paragraph formatting;
  // each WriteText appends text in the current font.
  virtual void OpenParagraph() = 0;
  // A paragraph that is a heading of the given outline level (0 for the
  // top): word processors build their contents field from the headings.
  virtual void OpenHeading(int outlineLevel) = 0;
  virtual void WriteText(const QString& text) = 0;
  virtual void WriteText(const TgtRichText& text) = 0;
  virtual void CloseParagraph() = 0;

  // The size of text set on one line in font.
  virtual TgtTextSize MeasureText(const QString& text, const TgtFont& font) = 0;
  // The same for text with sub- and superscripts, as drawn: they are
  // narrower, and the line keeps the height of the font.
  virtual TgtTextSize MeasureText(const TgtRichText& text, const TgtFont& font) = 0;

  // Paragraphs written between open and close go to a band instead of the
  // page. A band is shown on the pages completed from then on.
  virtual void OpenHeaderBand() = 0;
  virtual void CloseHeaderBand() = 0;
  virtual void ClearHeaderBand() = 0;
  virtual void ClearFooterBand() = 0;
  virtual void OpenFooterBand() = 0;
  virtual void CloseFooterBand() = 0;

  // Starts a table of columnCount columns at (x, y) and returns its column
  // list, which stays valid until CloseTable; nullptr when no table can be
  // started (no document, a band open, no columns).
  virtual TgtColumnList* OpenTable(int columnCount, double x, double y) = 0;
  virtual void BeginTableRow() = 0;
  virtual void WriteCellText(int column, const QString& text) = 0;
  virtual void WriteCellText(int column, const TgtRichText& text) = 0;
  virtual void DrawCellImage(int column, const TgtRasterImage& image, double width,
                             double height) = 0;
  // Lays the table out and moves the current position below it.
  virtual void CloseTable() = 0;

  // Places a picture at rect; the current position does not move.
  virtual void DrawPicture(const TgtRect& rect, std::shared_ptr<const IgtPicture> picture) = 0;
};
