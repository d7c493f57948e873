#pragma once

#include <memory>
#include <vector>

#include "docengine/Alignment.h"
#include "docengine/Graphics.h"
#include "docengine/TableColumns.h"
#include "render/GeneratorThreadState.h"
#include "settings/Models.h"

class IgtDocumentEngine;
class TgtCustomDocumentEngine;
class THTMLEngine;
class TTableData;
class TChapterData;

// Renders the chapters into the report of one export type: the RTF or PDF
// document through the document engine, the HTML report through the HTML
// engine. The generator calls, in this order: Setup, BeginDocument,
// WriteHeader, WriteFooterIfRtf, WriteTitlePage, WriteContents (not for
// PDF), then RenderChapter and NewPage per chapter, and Finish.
class TRenderEngine {
 public:
  // EInvalidExportType for a type other than RTF, PDF or HTML.
  TRenderEngine(TExportType exportType, TReportModel& model);
  ~TRenderEngine();
  TRenderEngine(const TRenderEngine&) = delete;
  TRenderEngine& operator=(const TRenderEngine&) = delete;

  void Setup();
  void BeginDocument();
  void WriteHeader();
  void WriteFooter();
  void WriteFooterIfRtf();
  void WriteTitlePage();
  void WriteContents();
  void RenderChapter(const TChapterData& chapter);
  void NewPage();
  void Finish();
  // Stops the loading of the table being read, if any. The drawing of a
  // table or picture stops on its own once the work is marked as stopped
  // (SetWorkStopped), at the next row or the next records.
  void Cancel();
  // What a stop left unfinished of the chapter rendered last.
  TChapterCut Cut() const { return cut_; }
  // The table of the chapter being rendered (or rendered last).
  TTableProgress TableProgress() const;

  // Tables and pictures of the RTF and PDF report.
  void RenderTable(const TChapterData& chapter);
  void FitTableFont();
  void SetupColumns(TgtColumnList& columns);
  void CellDrawRows(TgtCustomDocumentEngine& sender, int row, int column, TgtPen& pen,
                    TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment& align);
  void CellDrawColumns(TgtCustomDocumentEngine& sender, int row, int column, TgtPen& pen,
                       TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment& align);
  void CellDrawPlain(TgtCustomDocumentEngine& sender, int row, int column, TgtPen& pen,
                     TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment& align);
  void RenderPicture(const TChapterData& chapter);
  void RenderPng(const QString& fileName);
  void RenderMetafile(const QString& fileName);

  TExportType ExportType() const { return exportType_; }
  double ContentHeight = 0;
  double PosY = 0;

 private:
  // HTML report
  void setupHtml();
  void renderHtmlChapter(const TChapterData& chapter);
  void writeHtmlTable(const TChapterData& chapter);
  void writeHtmlRow(int row);

  // RTF and PDF document
  void createDocumentEngine();
  void setupDocument();
  void installCellDrawHandler();
  void drawLoadedTable();
  void renderPictureFile(const QString& fileName, bool metafile);
  // Text of the document: the RTF report reads its markup, the PDF report
  // shows it as written.
  void writeText(const QString& text);
  void writeCellText(int column, const QString& text);
  void cellDrawCommon(int row, TgtPen& pen, TgtBrush& brush, TgtFont& font);
  void writeDocumentTitlePage();
  void writeRtfContents();
  void renderDocumentChapter(const TChapterData& chapter);

  TReportModel& model_;
  TExportType exportType_;
  std::unique_ptr<TgtCustomDocumentEngine> engine_;
  IgtDocumentEngine* document_ = nullptr;
  std::unique_ptr<THTMLEngine> htmlEngine_;
  std::unique_ptr<TTableData> table_;
  std::vector<TgtHAlignment> alignments_;
  bool aligned_ = false;
  TChapterCut cut_ = ctWhole;
  TTableProgress progress_;
};
