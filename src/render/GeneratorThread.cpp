/*
 * Reads the content index into a chapter list, estimates the size of the report, and drives a
 * render engine through opening pages, chapters and writing. LoadChapters fills the list that the
 * estimates and the run work on, so it comes first. Start runs GenerateReport at most once and
 * turns an escaping error into FatalError. Stop and Abandon set flags and mark the shared work
 * control; the run notices at its checks between chapters and records the place in stopPoint_.
 * That stop point then decides whether a report is written and whether the content directory may
 * go.
 */
#include "render/GeneratorThread.h"

#include <QFileInfo>
#include <cmath>
#include <exception>
#include <limits>
#include <new>

#include "content/ChapterFiles.h"
#include "content/ContentCleanup.h"
#include "content/WorkControl.h"
#include "content/XMLParser.h"
#include "render/RenderEngine.h"
#include "settings/Models.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

// Title page and contents, which renderChapters writes before the first chapter.
constexpr int kOpeningPages = 2;
constexpr int kRowSpacingPoints = 5;

// Keeps the trailing slash: "a/b.xml" gives "a/". A bare file name gives "./", so CleanUpContent
// names the current directory instead of an empty path.
QString directoryOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QStringLiteral("./") : path.left(slash + 1);
}

}  // namespace

TGeneratorThread::TGeneratorThread(TReportModel& model, TWorkControl& work)
    : model_(model), work_(work) {}

TGeneratorThread::~TGeneratorThread() = default;

bool TGeneratorThread::LoadChapters() {
  if (!QFileInfo(model_.ContentFile).isFile()) return false;
  TXMLParser parser;
  parser.ReadIndex(model_.ContentFile, model_.ExportType);
  // Assigned only after ReadIndex has returned, so an index that fails to parse leaves the earlier
  // chapters in place.
  Chapters.Assign(parser.Chapters());
  LoadWarnings = parser.Warnings();
  chaptersLoaded_ = true;
  // A chapter that had no readable file already is told by LoadWarnings; the
  // run tells only what went missing after this.
  missingAtStart_.clear();
  for (int i = 0; i < Chapters.Count(); ++i)
    if (!QFileInfo(Chapters.Items(i).FileName()).isFile()) missingAtStart_.insert(i);
  return true;
}

QList<TUnreadableChapter> TGeneratorThread::UnreadableChapters() const {
  QList<TUnreadableChapter> unreadable;
  for (int i = 0; i < Chapters.Count(); ++i) {
    const TChapterData& chapter = Chapters.Items(i);
    // The place of the file is judged first; one outside the content directory is reported as such
    // without ChapterFileProblem being asked.
    const TFileProblem problem = IsRefusedChapterFile(model_.ContentFile, chapter.FileName())
                                     ? TFileProblem::OutsideContent
                                     : ChapterFileProblem(chapter.FileName());
    if (problem != TFileProblem::None)
      unreadable.append({i, chapter.Description(), chapter.FileName(), problem});
  }
  return unreadable;
}

// Adds at least one page per chapter to the opening pages. With a fixed 50 rows per page, 120 rows
// give 120 / 50 + 1 = 3 pages.
int TGeneratorThread::EstimatePages() {
  const TPageSettings& page = model_.PageSettings;
  // The height left for rows once the header line and twice the chapter font size are taken off;
  // small paper or large fonts can make it zero or negative.
  const double h = page.ContentHeight() - model_.HeaderFont.Size - 2.0 * model_.ChapterFont.Size;

  const TExportFormat& format = ExportFormat(model_.ExportType);
  long long pages = kOpeningPages;
  for (const auto& chapter : Chapters) {
    const long long rows = chapter->RowEstimate();
    if (format.RowsPerPage > 0) {
      pages += rows / format.RowsPerPage + 1;
    } else {
      // 100 rows of size 10 with h = 500 give 100 * 15 / 500 = 3, plus one, so 4 pages. An h of
      // zero makes this infinite or not a number, hence the range test before the value is rounded
      // to an integer.
      const double share = rows * (model_.MainFont.Size + kRowSpacingPoints) / h;
      // No room on the page (h not positive): one page per row.
      pages +=
          (std::isfinite(share) && share >= 0 && share < 1e15 ? RoundHalfEven(share) : rows) + 1;
    }
  }
  pages += format.ExtraPages;
  // The sum is kept in 64 bits and capped here, so a huge row estimate cannot wrap to a negative
  // page count.
  return static_cast<int>(std::min<long long>(pages, std::numeric_limits<int>::max()));
}

double TGeneratorThread::EstimateSize() {
  const TExportFormat& format = ExportFormat(model_.ExportType);
  double total = 0.0;
  for (const auto& chapter : Chapters) {
    const double v = chapter->SizeEstimate() * format.SizeFactor;
    // Drops negative estimates and not-a-number values alike, since both fail the comparison.
    if (v > 0) total += v;
  }
  if (format.BytesPerPage > 0) total += EstimatePages() * format.BytesPerPage;
  return total;
}

void TGeneratorThread::Stop() {
  // A repeated stop does nothing, so a second one while the document is being completed does not
  // disturb the writing.
  if (terminated_) return;
  if (renderEngine_) renderEngine_->Cancel();
  terminated_ = true;
  // Once every chapter is rendered, a document's last page and trailer take
  // a moment and are completed; the pages of a folder report are written one
  // by one, and a stop there abandons them.
  if (renderEngine_ && (!writing_ || ExportFormat(model_.ExportType).StopAbandonsWriting))
    work_.SetWorkStopped(true);
}

void TGeneratorThread::Abandon() {
  abandoned_ = true;
  Stop();
  // Stop may have returned early or spared a document being written, so the mark is set here
  // regardless of both.
  if (renderEngine_) work_.SetWorkStopped(true);
}

TTableProgress TGeneratorThread::TableProgress() const {
  return renderEngine_ ? renderEngine_->TableProgress() : TTableProgress();
}

void TGeneratorThread::Start() {
  if (started_) return;
  started_ = true;
  // Stopped before it began: GenerateReport is not entered, but OnTerminate is still called below,
  // so the owner learns of the end either way.
  if (terminated_) {
    stopPoint_.Phase = TStopPoint::spBeforeChapters;
  } else {
    try {
      GenerateReport();
    } catch (const std::exception& e) {
      const QString message = QString::fromUtf8(e.what());
      // failedChapter_ is set only while a chapter is rendered, so errors from setup or writing
      // carry the bare message.
      FatalError = failedChapter_ ? QStringLiteral("chapter \"%1\" (%2): %3")
                                        .arg(failedChapter_->Description(),
                                             failedChapter_->FileName(), message)
                                  : message;
    }
  }
  // Repeated here because an exception leaving GenerateReport skips the same resets at its end.
  writing_ = false;
  work_.SetWorkStopped(false);
  if (OnTerminate) OnTerminate(*this);
}

void TGeneratorThread::GenerateReport() {
  std::exception_ptr failure;
  stopPoint_ = TStopPoint();
  RunWarnings.clear();
  LostChapters.clear();
  LayoutWarnings.clear();
  work_.SetWorkStopped(false);
  try {
    renderEngine_ = TRenderEngine::Create(model_.ExportType, model_, work_);
    renderEngine_->Setup();
    renderEngine_->BeginDocument();
    try {
      renderChapters();
    } catch (...) {
      // Held back instead of passed on, so that the engine is released first. It is rethrown
      // inside the outer try, where exhausted memory during rendering still meets the handlers
      // below.
      failure = std::current_exception();
    }
    // A complete or stopped run writes its document. A failed one leaves it
    // unwritten: half a report must neither replace an earlier report nor
    // pass for a finished one. Nor is a report of the opening pages alone
    // written when the run was stopped before its first chapter.
    if (!failure && abandoned_) stopPoint_.Phase = TStopPoint::spAbandoned;
    // The owner is asked only about a report with chapters missing or cut; without a handler such
    // a report is written.
    if (!failure && stopPoint_.ReportWritten() && cutShort() && OnCutReport && !OnCutReport(*this))
      stopPoint_.Phase = TStopPoint::spAbandoned;
    if (!failure && stopPoint_.ReportWritten()) writeReport();
    renderEngine_.reset();
    if (failure) std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    // Exhausted memory or resources end here with a message and Succeeded false; nothing is
    // rethrown, so FatalError stays empty.
    Succeeded = false;
  } catch (const EOutOfMemory&) {
    Succeeded = false;
  } catch (const EOutOfResources&) {
    Succeeded = false;
  }
  writing_ = false;
  work_.SetWorkStopped(false);
  renderEngine_.reset();
  if (!Succeeded) {
    ShowErrorMessage(TranslateText(QStringLiteral("This report is to big. Try selecting less "
                                                  "options. The application will close now.")),
                     TranslateText(QStringLiteral("Generating report...")));
    return;
  }
  // A lost or skipped chapter keeps the content directory, since the report then lacks something
  // the user may still want to restore.
  if (RemoveContent && stopPoint_.ReportWritten() && RunWarnings.isEmpty() &&
      SkippedChapters.isEmpty())
    CleanUpContent();
}

void TGeneratorThread::writeReport() {
  // While this is set, Stop marks the work stopped only for formats whose writing a stop abandons.
  writing_ = true;
  // What was rendered before a stop is written whole.
  work_.SetWorkStopped(false);
  try {
    renderEngine_->Finish();
    // Reached only when Finish has returned, so the owner never gets a report whose writing was
    // stopped.
    if (OnReportWritten) OnReportWritten(*this);
  } catch (const EWorkStopped&) {
    stopPoint_.Phase = abandoned_ ? TStopPoint::spAbandoned : TStopPoint::spWriting;
    stopPoint_.Chapter = ChapterCount() - 1;
  }
  writing_ = false;
  // A stop that came after the last chapter left the report complete.
  if (terminated_ && stopPoint_.Phase == TStopPoint::spNotStopped) {
    // With three chapters Chapter becomes 2, the last index, which stands for a complete report.
    stopPoint_.Phase = TStopPoint::spAfterChapter;
    stopPoint_.Chapter = ChapterCount() - 1;
  }
}

// Of five chapters, a stop after index 3 lacks one and is cut short; after index 4 nothing is
// missing.
bool TGeneratorThread::cutShort() const {
  switch (stopPoint_.Phase) {
    case TStopPoint::spAfterChapter:
      return stopPoint_.Chapter < ChapterCount() - 1;
    case TStopPoint::spInChapter:
      return true;
    default:
      return false;
  }
}

// Records a pending stop and tells renderChapters to return. Before the first chapter it is called
// with -1, which becomes spBeforeChapters, so no report is written.
bool TGeneratorThread::stoppedAt(TStopPoint::TPhase phase, int chapter) {
  if (!terminated_) return false;
  stopPoint_.Chapter = chapter;
  if (phase == TStopPoint::spAfterChapter && chapter < 0) phase = TStopPoint::spBeforeChapters;
  if (phase == TStopPoint::spInChapter) {
    // Cut and progress are copied now, because GenerateReport destroys the engine before the owner
    // reads StopPoint.
    stopPoint_.Cut = renderEngine_->Cut();
    stopPoint_.Table = renderEngine_->TableProgress();
    // The stop came too late to cut this chapter, so it counts as finished.
    if (stopPoint_.Cut == ctWhole) phase = TStopPoint::spAfterChapter;
  }
  stopPoint_.Phase = phase;
  return true;
}

void TGeneratorThread::renderChapters() {
  renderEngine_->WriteTitlePage();
  QStringList titles;
  for (int i = 0; i < ChapterCount(); ++i)
    titles << Chapters.Items(i).Description();
  renderEngine_->WriteContents(titles);
  for (int i = 0; i < ChapterCount(); ++i) {
    CurrentIndex = i;
    CurrentChapter = &Chapters.Items(i);
    // The handler may call Stop, which the check right after it catches before the next chapter is
    // begun.
    if (OnProgress) OnProgress(*this);
    if (stoppedAt(TStopPoint::spAfterChapter, i - 1)) return;
    // The page break comes before the next chapter, so that a stopped run
    // ends with the chapter just rendered, not with an empty page after it.
    if (i > 0) renderEngine_->NewPage();
    // Stays set if anything below throws, the StrictContent error included, so that Start can name
    // the chapter.
    failedChapter_ = CurrentChapter;
    const bool skipped = SkippedChapters.contains(i);
    renderEngine_->RenderChapter(*CurrentChapter, !skipped);
    if (renderEngine_->TableMissing() && !missingAtStart_.contains(i) && !skipped) {
      // The file is examined again for the reason. If it is readable by now, Unreadable is
      // recorded all the same, because this run went without it.
      const TFileProblem problem = ChapterFileProblem(CurrentChapter->FileName());
      LostChapters.append({i, CurrentChapter->Description(), CurrentChapter->FileName(),
                           problem == TFileProblem::None ? TFileProblem::Unreadable : problem});
      RunWarnings << QStringLiteral(
                         "chapter %1 \"%2\": the table file \"%3\" is gone or no regular file "
                         "any more; the chapter has no table")
                         .arg(i + 1)
                         .arg(CurrentChapter->Description(), CurrentChapter->FileName());
      if (StrictContent) throw EReportError(RunWarnings.back());
    }
    if (const int cut = renderEngine_->CutCells(); cut > 0)
      LayoutWarnings << QStringLiteral(
                            "chapter %1 \"%2\": %3 %4 past the paper's edge, cut there and "
                            "ending with \"…\"")
                            .arg(i + 1)
                            .arg(CurrentChapter->Description())
                            .arg(cut)
                            .arg(cut == 1 ? QStringLiteral("cell reaches")
                                          : QStringLiteral("cells reach"));
    failedChapter_ = nullptr;
    if (stoppedAt(TStopPoint::spInChapter, i)) return;
  }
}

void TGeneratorThread::CleanUpContent() {
  const QString directory = directoryOf(model_.ContentFile);
  if (CleanupRefused(directory)) {
    CleanupError = QStringLiteral(
                       "The content directory \"%1\" was not removed: a file-system "
                       "root, a folder anyone may write to or the home directory is never "
                       "removed.")
                       .arg(directory);
    return;
  }
  // The report itself may lie inside the content directory: it stays.
  try {
    // False means that something was left behind; an EReportError is told with its own reason
    // below.
    if (!RemoveContentDirectory(directory, {model_.ReportFileName()}))
      CleanupError = QStringLiteral("The content directory \"%1\" could not be removed completely.")
                         .arg(directory);
  } catch (const EReportError& e) {
    CleanupError = QStringLiteral("The content directory \"%1\" was not removed: %2")
                       .arg(directory, e.Message());
  }
}
