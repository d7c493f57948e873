#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "content/TableData.h"
#include "render/GeneratorThreadState.h"
#include "settings/Models.h"

class TChapterData;
class TWorkControl;

// Writes the report of one export type: one implementation per format (RTF,
// PDF, HTML), created by Create. The generator calls, in this order: Setup,
// BeginDocument, WriteTitlePage, WriteContents, then per chapter NewPage
// (before every chapter but the first) and RenderChapter, and Finish.
class TRenderEngine {
 public:
  // The writer of the export type; EInvalidExportType for a type other than
  // RTF, PDF or HTML.
  static std::unique_ptr<TRenderEngine> Create(TExportType exportType, TReportModel& model,
                                               TWorkControl& work);
  virtual ~TRenderEngine();
  TRenderEngine(const TRenderEngine&) = delete;
  TRenderEngine& operator=(const TRenderEngine&) = delete;

  // The document's settings: page, fonts, table style, file name.
  virtual void Setup() = 0;
  // Begins the document, with the page header and footer of every page.
  virtual void BeginDocument() = 0;
  virtual void WriteTitlePage() = 0;
  // The contents page (the PDF report has its outline instead), listing
  // the titles of the chapters to come.
  virtual void WriteContents(const QStringList& chapterTitles) = 0;
  // The chapter's title, then (withBody) its table or picture; a table file
  // is one whose extension is ".txt" in any letter case. The chapter is
  // closed (footer, position) also when its body fails.
  void RenderChapter(const TChapterData& chapter, bool withBody = true);
  // Continues on a new page: every chapter starts on one.
  virtual void NewPage() = 0;
  // Writes the report.
  virtual void Finish() = 0;

  // Stops the loading of the table being read, if any. The drawing of a
  // table or picture stops on its own once the work is marked as stopped
  // (TWorkControl::SetWorkStopped), at the next row or the next records.
  void Cancel();
  // What a stop left unfinished of the chapter rendered last.
  TChapterCut Cut() const { return cut_; }
  // Whether the chapter rendered last went without its table: the file was
  // gone, or no longer a regular file, when its turn came.
  bool TableMissing() const { return tableMissing_; }
  // How many cells of the chapter rendered last reached past the paper's
  // edge and were cut there ending with "…" (PDF; the other formats keep
  // every word).
  int CutCells() const { return cutCells_; }
  // The table of the chapter being rendered (or rendered last).
  TTableProgress TableProgress() const;
  // The pace and the stop of the run the report is made in.
  TWorkControl& Work() { return work_; }

 protected:
  TRenderEngine(TReportModel& model, TWorkControl& work);

  virtual void WriteChapterTitle(const QString& title) = 0;
  // What the format needs of a table it is to show: how many columns it can
  // show at most, and whether the longest cells are collected.
  virtual TTableReading TableReading() const = 0;
  // A table read from its file, its alignment row (if any) still in it.
  virtual void WriteTable(TTableData& table) = 0;
  virtual void WritePicture(const QString& fileName) = 0;
  // After the chapter's body, or after it failed.
  virtual void EndChapter() = 0;

  TReportModel& model_;
  TWorkControl& work_;
  // When the report is made: the title page's date and the document's.
  const QDateTime madeAt_;
  TChapterCut cut_ = ctWhole;
  bool tableMissing_ = false;
  int cutCells_ = 0;
  TTableProgress progress_;

 private:
  void renderTable(const QString& fileName);

  std::unique_ptr<TTableData> table_;
};
