#include "render/RenderEngine.h"

#include <QFileInfo>

#include "content/ChapterData.h"
#include "content/TableData.h"
#include "content/WorkControl.h"
#include "content/XMLParser.h"
#include "docengine/DocumentTime.h"
#include "docengine/DocxEngine.h"
#include "docengine/RtfEngine.h"
#include "render/HtmlRenderEngine.h"
#include "render/PdfRenderEngine.h"
#include "render/TitlePageText.h"
#include "render/WordProcessorRenderEngine.h"
#include "settings/ReportExceptions.h"

namespace {

// Word processors take a table row of a few thousand cells in seconds, but
// one of tens of thousands in minutes, or not at all; Word shows no table of
// more than 63 columns.
constexpr int kMaxRtfColumns = 4000;
constexpr int kMaxDocxColumns = 63;

bool isTableFile(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::unique_ptr<TRenderEngine> TRenderEngine::Create(TExportType exportType, TReportModel& model,
                                                     TWorkControl& work) {
  switch (exportType) {
    case etRTF:
      return std::make_unique<TWordProcessorRenderEngine>(
          model, work, std::make_unique<TgtRTFEngine>(),
          TWordProcessorRenderEngine::TColumnLimit{
              kMaxRtfColumns, QStringLiteral("word processors open table rows of at most %1 cells")
                                  .arg(kMaxRtfColumns)});
    case etDOCX:
      return std::make_unique<TWordProcessorRenderEngine>(
          model, work, std::make_unique<TgtDOCXEngine>(),
          TWordProcessorRenderEngine::TColumnLimit{
              kMaxDocxColumns,
              QStringLiteral("Word shows tables of at most %1 columns").arg(kMaxDocxColumns)});
    case etPDF:
      return std::make_unique<TPdfRenderEngine>(model, work);
    case etHTML:
      return std::make_unique<THtmlRenderEngine>(model, work);
  }
  throw EInvalidExportType();
}

TRenderEngine::TRenderEngine(TReportModel& model, TWorkControl& work)
    : model_(model), work_(work), madeAt_(DocumentTime()) {}

TRenderEngine::~TRenderEngine() = default;

void TRenderEngine::RenderChapter(const TChapterData& chapter, bool withBody) {
  cut_ = ctWhole;
  tableMissing_ = false;
  cutCells_ = 0;
  progress_ = TTableProgress();
  WriteChapterTitle(chapter.Description());
  // A file outside the content directory was told when the index was read:
  // the report goes on without it, the chapter keeps its title. So does a
  // chapter the user chose to go without.
  if (!withBody || IsRefusedChapterFile(model_.ContentFile, chapter.FileName())) {
    EndChapter();
    return;
  }
  try {
    if (isTableFile(chapter.FileName()))
      renderTable(chapter.FileName());
    else
      WritePicture(chapter.FileName());
  } catch (...) {
    try {
      EndChapter();
    } catch (...) {  // the body's error is the one to report
    }
    throw;
  }
  EndChapter();
}

void TRenderEngine::renderTable(const QString& fileName) {
  table_ = std::make_unique<TTableData>();
  struct TTableReset {
    std::unique_ptr<TTableData>& table;
    ~TTableReset() { table.reset(); }
  } reset{table_};
  // A progress display shows at once that the reading has begun.
  work_.CallEventsHookSoon();
  if (work_.WorkStopped()) table_->Cancel();
  // A missing file, or a stop while it is read: the chapter keeps its title.
  TTableReading reading = TableReading();
  reading.Work = &work_;
  if (!table_->LoadFromFile(fileName, reading)) {
    if (table_->Cancelled())
      cut_ = ctTableUnread;
    else
      tableMissing_ = true;
    return;
  }
  WriteTable(*table_);
}

void TRenderEngine::Cancel() {
  if (table_) table_->Cancel();
}

TTableProgress TRenderEngine::TableProgress() const {
  TTableProgress progress = progress_;
  if (table_ && progress.Rows < 0) {
    progress.Reading = true;
    progress.RowsRead = table_->RowCount();
  }
  return progress;
}
