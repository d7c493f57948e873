#include "render/RenderEngine.h"

#include "content/TableData.h"
#include "docengine/CustomDocumentEngine.h"
#include "render/HTMLEngine.h"
#include "settings/ReportExceptions.h"
#include "sharelib/Translate/Translate.h"

TRenderEngine::TRenderEngine(TExportType exportType, TReportModel& model)
    : model_(model), exportType_(exportType) {
  switch (exportType) {
    case etHTML:
      htmlEngine_ = std::make_unique<THTMLEngine>(model);
      break;
    case etRTF:
    case etPDF:
      createDocumentEngine();
      break;
    default:
      throw EInvalidExportType();
  }
}

TRenderEngine::~TRenderEngine() = default;

void TRenderEngine::Setup() {
  if (exportType_ == etHTML)
    setupHtml();
  else
    setupDocument();
}

void TRenderEngine::BeginDocument() {
  if (document_) document_->StartDocument();
}

void TRenderEngine::WriteFooterIfRtf() {
  if (model_.ExportType == etRTF) WriteFooter();
}

void TRenderEngine::WriteTitlePage() {
  if (exportType_ == etHTML)
    htmlEngine_->TitlePage(TranslateText(QStringLiteral("VORLAN Report")));
  else
    writeDocumentTitlePage();
}

void TRenderEngine::WriteContents() {
  if (exportType_ == etHTML)
    htmlEngine_->StartIndex();
  else if (exportType_ == etRTF)
    writeRtfContents();
}

void TRenderEngine::RenderChapter(const TChapterData& chapter) {
  cut_ = ctWhole;
  progress_ = TTableProgress();
  if (exportType_ == etHTML)
    renderHtmlChapter(chapter);
  else
    renderDocumentChapter(chapter);
}

void TRenderEngine::NewPage() {
  if (document_) document_->StartNewPage();
}

void TRenderEngine::Finish() {
  if (exportType_ == etHTML)
    htmlEngine_->Finish();
  else
    document_->FinishDocument();
}

void TRenderEngine::Cancel() {
  if (table_) table_->Cancel();
}

TTableProgress TRenderEngine::TableProgress() const {
  TTableProgress progress = progress_;
  if (table_ && progress.Rows < 0) progress.RowsRead = table_->RowCount();
  return progress;
}
