#include "docengine/CustomDocumentEngine.h"

#include "docengine/DocumentError.h"
#include "docengine/layout/ParagraphLayout.h"

#include <QProcess>

using namespace docengine;

TgtCustomDocumentEngine::TgtCustomDocumentEngine()
    : shaper_(fonts_),
      flow_([this](std::unique_ptr<TPageModel> page) { pageCompleted(std::move(page)); },
            [this] { return geometry(); }) {}

TgtCustomDocumentEngine::~TgtCustomDocumentEngine() {
  // A document that was never finished leaves no file behind.
  if (writer_ && flow_.Started()) writer_->Discard();
}

TPageGeometry TgtCustomDocumentEngine::geometry() const {
  TPageGeometry g;
  g.Width = page_.Width();
  g.Height = page_.Height();
  g.Landscape = page_.Orientation() == TgtOrientation::Landscape;
  g.LeftMargin = page_.LeftMargin();
  g.RightMargin = page_.RightMargin();
  g.TopMargin = page_.TopMargin();
  g.BottomMargin = page_.BottomMargin();
  g.HeaderBand = page_.HeaderBand();
  g.FooterBand = page_.FooterBand();
  g.TextArea = page_.TextArea();
  return g;
}

void TgtCustomDocumentEngine::requireStarted() const {
  if (!flow_.Started())
    throw EDocumentEngineError(QStringLiteral("The document has not been started."));
}

void TgtCustomDocumentEngine::StartDocument() {
  if (flow_.Started())
    throw EDocumentEngineError(QStringLiteral("The document has already been started."));
  if (fileName_.isEmpty())
    throw EDocumentEngineError(QStringLiteral("The document has no file name."));
  writer_->Open(fileName_, info_);
  outputName_ = fileName_;
  retained_.clear();
  flow_.SetHeader(header_);
  flow_.SetFooter(footer_);
  flow_.Begin();
}

void TgtCustomDocumentEngine::pageCompleted(std::unique_ptr<TPageModel> page) {
  if (!preferences_.ProcessAfterEachPage) {
    retained_.push_back(std::move(page));
    return;
  }
  for (std::unique_ptr<TPageModel>& earlier : retained_)
    writer_->WritePage(*earlier);
  retained_.clear();
  writer_->WritePage(*page);
}

void TgtCustomDocumentEngine::endDocument() noexcept {
  paragraph_.reset();
  table_.reset();
  retained_.clear();
  if (target_ != tgBody) bandDraft_ = TBand{};
  target_ = tgBody;
  flow_.Reset();
}

void TgtCustomDocumentEngine::FinishDocument() {
  requireStarted();
  try {
    if (target_ != tgBody) closeBand(target_);
    layOutParagraph();
    layOutTable(true);
    flow_.End();
    for (std::unique_ptr<TPageModel>& page : retained_)
      writer_->WritePage(*page);
    retained_.clear();
    writer_->Close();
  } catch (...) {
    writer_->Discard();
    endDocument();
    throw;
  }
  endDocument();
  if (preferences_.OpenAfterCreate)
    QProcess::startDetached(QStringLiteral("xdg-open"), {outputName_});
}

void TgtCustomDocumentEngine::StartNewPage() {
  requireStarted();
  layOutParagraph();
  // An open table stays open: its rows so far go on this page, the next ones
  // start at the top of the new page.
  layOutTable(false);
  flow_.CompletePage(true);
  if (table_) table_->Y = 0;
}

void TgtCustomDocumentEngine::OpenParagraph() {
  if (target_ == tgBody) {
    requireStarted();
    layOutTable(true);
  }
  layOutParagraph();
  TParagraphText text;
  text.Alignment = formatting_.ParagraphAlignment;
  text.SpaceBefore = formatting_.SpaceBefore;
  text.Font = fonts_.Intern(font_);
  paragraph_ = std::move(text);
}

void TgtCustomDocumentEngine::OpenHeading(int outlineLevel) {
  OpenParagraph();
  paragraph_->OutlineLevel = outlineLevel;
}

TParagraphText& TgtCustomDocumentEngine::CurrentParagraph() {
  if (!paragraph_) OpenParagraph();
  return *paragraph_;
}

void TgtCustomDocumentEngine::appendRun(const QString& text, TgtScript script) {
  const TFontId font = fonts_.Intern(font_);
  std::vector<TTextRun>& runs = CurrentParagraph().Runs;
  // A sub- or superscript stays a run of its own, even an empty one.
  if (script == TgtScript::Normal && !runs.empty() && runs.back().Font == font &&
      runs.back().Script == TgtScript::Normal)
    runs.back().Text += text;
  else
    runs.push_back({text, font, script});
}

void TgtCustomDocumentEngine::WriteText(const QString& text) {
  appendRun(text, TgtScript::Normal);
}

void TgtCustomDocumentEngine::WriteText(const TgtRichText& text) {
  CurrentParagraph();
  for (const TgtTextSpan& span : text)
    appendRun(span.Text, span.Script);
}

void TgtCustomDocumentEngine::CloseParagraph() {
  if (!paragraph_) return;
  layOutParagraph();
}

void TgtCustomDocumentEngine::layOutParagraph() {
  if (!paragraph_) return;
  auto text = std::make_shared<const TParagraphText>(std::move(*paragraph_));
  paragraph_.reset();
  if (target_ == tgBody)
    FlowParagraph(text, flow_, shaper_, autoPaginate_);
  else
    PlaceInBand(text, bandDraft_, bandDraft_.Bottom, page_.TextArea().Width(), shaper_);
}

TgtTextSize TgtCustomDocumentEngine::MeasureText(const QString& text, const TgtFont& font) {
  const TTextExtent extent = shaper_.Measure(text, fonts_.Intern(font));
  return {extent.Width, extent.Height()};
}

void TgtCustomDocumentEngine::openBand(TTarget target) {
  if (target_ != tgBody) closeBand(target_);
  layOutParagraph();
  target_ = target;
  const std::shared_ptr<const TBand>& current = target == tgHeader ? header_ : footer_;
  bandDraft_ = current ? *current : TBand{};
}

void TgtCustomDocumentEngine::closeBand(TTarget target) {
  if (target_ != target) return;
  layOutParagraph();
  auto band = std::make_shared<const TBand>(std::move(bandDraft_));
  bandDraft_ = TBand{};
  target_ = tgBody;
  if (target == tgHeader) {
    header_ = band;
    flow_.SetHeader(band);
  } else {
    footer_ = band;
    flow_.SetFooter(band);
  }
}

void TgtCustomDocumentEngine::OpenHeaderBand() {
  openBand(tgHeader);
}

void TgtCustomDocumentEngine::CloseHeaderBand() {
  closeBand(tgHeader);
}

void TgtCustomDocumentEngine::ClearHeaderBand() {
  if (target_ == tgHeader) bandDraft_ = TBand{};
  header_.reset();
  flow_.SetHeader(nullptr);
}

void TgtCustomDocumentEngine::OpenFooterBand() {
  openBand(tgFooter);
}

void TgtCustomDocumentEngine::CloseFooterBand() {
  closeBand(tgFooter);
}

void TgtCustomDocumentEngine::ClearFooterBand() {
  if (target_ == tgFooter) bandDraft_ = TBand{};
  footer_.reset();
  flow_.SetFooter(nullptr);
}

TgtColumnList* TgtCustomDocumentEngine::OpenTable(int columnCount, double x, double y) {
  if (!flow_.Started() || target_ != tgBody || columnCount < 1) return nullptr;
  layOutParagraph();
  layOutTable(true);
  TPendingTable table;
  table.X = x;
  table.Y = y;
  table.Columns.assign(static_cast<std::size_t>(columnCount),
                       TgtColumn{flow_.AreaWidth() / columnCount, haGeneral});
  table_ = std::move(table);
  return &table_->Columns;
}

void TgtCustomDocumentEngine::BeginTableRow() {
  if (!table_) throw EDocumentEngineError(QStringLiteral("No table is open."));
  TPendingRow row;
  row.Cells.resize(table_->Columns.size());
  const TFontId font = fonts_.Intern(font_);
  for (TPendingCell& c : row.Cells)
    c.Font = font;
  table_->Rows.push_back(std::move(row));
}

TPendingCell& TgtCustomDocumentEngine::cell(int column) {
  if (!table_) throw EDocumentEngineError(QStringLiteral("No table is open."));
  if (column < 0 || column >= static_cast<int>(table_->Columns.size()))
    throw EDocumentEngineError(QStringLiteral("Column %1 is outside the table of %2 columns.")
                                   .arg(column)
                                   .arg(table_->Columns.size()));
  if (table_->Rows.empty()) BeginTableRow();
  return table_->Rows.back().Cells[static_cast<std::size_t>(column)];
}

void TgtCustomDocumentEngine::WriteCellText(int column, const QString& text) {
  TPendingCell& c = cell(column);
  c.Text = text;
  c.Scripts.clear();
  c.Image.reset();
  c.Font = fonts_.Intern(font_);
}

void TgtCustomDocumentEngine::WriteCellText(int column, const TgtRichText& text) {
  TPendingCell& c = cell(column);
  c.Text.clear();
  c.Scripts.clear();
  for (const TgtTextSpan& span : text) {
    if (span.Script != TgtScript::Normal)
      c.Scripts.push_back(
          {static_cast<int>(c.Text.size()), static_cast<int>(span.Text.size()), span.Script});
    c.Text += span.Text;
  }
  c.Image.reset();
  c.Font = fonts_.Intern(font_);
}

void TgtCustomDocumentEngine::DrawCellImage(int column, const TgtRasterImage& image, double width,
                                            double height) {
  TPendingCell& c = cell(column);
  c.Text.clear();
  c.Scripts.clear();
  c.Image = std::make_shared<const TgtRasterImage>(image);
  c.ImageWidth = width;
  c.ImageHeight = height;
  c.Font = fonts_.Intern(font_);
}

TCellStyle TgtCustomDocumentEngine::styleCell(int row, int column, TFontId font,
                                              TgtHAlignment alignment) {
  TCellStyle style;
  style.Pen = pen_;
  style.Brush = brush_;
  style.Align = alignment;
  if (!onCellDraw_) {
    style.Font = font;
    return style;
  }
  TgtFont cellFont = fonts_.Font(font);
  onCellDraw_(*this, row, column, style.Pen, style.Brush, cellFont, style.Frame, style.Align);
  style.Font = fonts_.Intern(cellFont);
  return style;
}

void TgtCustomDocumentEngine::layOutTable(bool close) {
  if (!table_) return;
  const TTableLayoutContext context{
      shaper_, tableSettings_, [this](int row, int column, TFontId font, TgtHAlignment alignment) {
        return styleCell(row, column, font, alignment);
      }};
  try {
    LayOutTableRows(*table_, flow_, context);
  } catch (...) {
    table_.reset();
    throw;
  }
  if (close) table_.reset();
}

void TgtCustomDocumentEngine::CloseTable() {
  layOutTable(true);
}

void TgtCustomDocumentEngine::DrawPicture(const TgtRect& rect,
                                          std::shared_ptr<const IgtPicture> picture) {
  requireStarted();
  if (!picture) return;
  TgtRect target = rect;
  if (!imageSettings_.StretchImages) {
    target.Right = target.Left + picture->NaturalWidth();
    target.Bottom = target.Top + picture->NaturalHeight();
  }
  flow_.Page().Blocks.emplace_back(TPictureBlock{target, std::move(picture)});
}
