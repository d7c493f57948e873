#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "content/ChapterData.h"
#include "render/GeneratorThreadState.h"

class TReportModel;
class TRenderEngine;
class TWorkControl;

// Owns the chapters of the report and makes it: the opening pages, then every
// chapter in index order with progress before each, and the removal of the
// content directory after success. It also gives the page and size
// estimates the main window shows. There is no thread: the desktop program
// posts Start to its event loop, and the user interface is serviced where
// the work lets pending events through (TWorkControl: before each
// chapter, each table cell read, each table row drawn and between the
// records of a picture rendered for HTML).
//
// A stop takes effect at the next of those points. The report then holds
// every chapter before the one being rendered, and that chapter as far as
// it came: its table ends after the rows drawn so far, or it keeps only its
// title when the stop came while its table was read or its picture drawn.
// A stop before the first chapter, or while the pages of an HTML report are
// written at the end, writes no report at all. StopPoint says which.
class TGeneratorThread {
 public:
  // work is the pace and the stop of the runs: Stop marks it stopped, and
  // the run lets pending events through it.
  TGeneratorThread(TReportModel& model, TWorkControl& work);
  ~TGeneratorThread();
  TGeneratorThread(const TGeneratorThread&) = delete;
  TGeneratorThread& operator=(const TGeneratorThread&) = delete;

  // Reads the content index into Chapters; false (Chapters unchanged) when
  // there is no index file. Errors of the index reader propagate; what the
  // reader went on without is kept in LoadWarnings.
  bool LoadChapters();
  // Whether LoadChapters has read an index.
  bool ChaptersLoaded() const { return chaptersLoaded_; }
  QStringList LoadWarnings;
  // What the run went on without: a table file that was removed or replaced
  // while the run went on. Such a run keeps the content directory. With
  // StrictContent the first one ends the run instead, writing no report.
  QStringList RunWarnings;
  // What the report shows otherwise than its content says (cells cut to a
  // page); neither bad input nor a reason to keep the content directory.
  QStringList LayoutWarnings;
  bool StrictContent = false;
  // The chapters whose file cannot be read now (missing, no regular file,
  // unreadable, outside the content directory), in index order.
  QList<TUnreadableChapter> UnreadableChapters() const;
  // Chapters the run renders with their title only: the user chose to go
  // without their files. A run with any keeps the content directory.
  QSet<int> SkippedChapters;
  // The chapters whose table went missing while the run went on (the
  // chapters of RunWarnings).
  QList<TUnreadableChapter> LostChapters;
  int ChapterCount() const { return Chapters.Count(); }
  int EstimatePages();
  double EstimateSize();

  // Asks a running report to stop (see above). A generator stopped before
  // Start does none of its work.
  void Stop();
  // Stops the run as Stop does, and writes no report of what was rendered
  // (the batch tool's second Ctrl+C). A report already being written when
  // the RTF or PDF document is completed stays.
  void Abandon();
  bool Terminated() const { return terminated_; }
  // Where the stopped run ended (spNotStopped while it was not stopped).
  const TStopPoint& StopPoint() const { return stopPoint_; }
  // The table of the chapter being rendered, for progress within it.
  TTableProgress TableProgress() const;

  // Runs GenerateReport once (unless stopped before) and reports the end
  // through OnTerminate. An error that ends the run is kept in FatalError;
  // it is never taken for a finished report.
  void Start();
  // The run itself; errors other than exhausted memory propagate.
  void GenerateReport();

  TChapterList Chapters;
  std::function<void(TGeneratorThread& sender)> OnProgress;
  // Before a stopped run writes the report it has cut short: false writes
  // none. The owner may move the report to another name here (the model's
  // ReportFileName is read again), so that it replaces no earlier report.
  std::function<bool(TGeneratorThread& sender)> OnCutReport;
  // Once the report is written whole, before anything else happens (the
  // content directory is removed only later): the owner puts it in its
  // place. An exception thrown here fails the run.
  std::function<void(TGeneratorThread& sender)> OnReportWritten;
  std::function<void(TGeneratorThread& sender)> OnTerminate;
  const TChapterData* CurrentChapter = nullptr;
  int CurrentIndex = -1;
  TRenderEngine* RenderEngine() const { return renderEngine_.get(); }
  // False when the run ended for lack of memory or system resources.
  bool Succeeded = true;
  // The error that ended the run early (empty after a complete run).
  QString FatalError;
  // The error of the removal of the content directory after a complete run.
  QString CleanupError;
  // Whether a successful run removes the content directory (the batch tool
  // decides for itself and calls CleanUpContent).
  bool RemoveContent = true;
  // Removes the content directory, keeping the report when it lies inside;
  // a failure is kept in CleanupError.
  void CleanUpContent();

 private:
  void renderChapters();
  bool stoppedAt(TStopPoint::TPhase phase, int chapter);
  bool cutShort() const;  // stopped with chapters missing or cut
  void writeReport();

  TReportModel& model_;
  TWorkControl& work_;
  std::unique_ptr<TRenderEngine> renderEngine_;
  const TChapterData* failedChapter_ = nullptr;  // the chapter being rendered
  bool chaptersLoaded_ = false;
  bool terminated_ = false;
  bool started_ = false;
  bool writing_ = false;
  bool abandoned_ = false;
  TStopPoint stopPoint_;
  QSet<int> missingAtStart_;  // chapters whose file was missing when loaded
};
