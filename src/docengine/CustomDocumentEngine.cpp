/*
 * Collects paragraphs, tables, bands and pictures, has them laid out on pages and passes finished
 * pages to the format's writer. Text gathers in one pending paragraph and cells in one pending
 * table; opening the next item, a page break or FinishDocument lays them out. The target in TState
 * decides whether a paragraph flows into the body or into the header or footer draft. Finished
 * pages come back through pageCompleted, which writes them or keeps them until the end. A writer
 * must be set before StartDocument, and body content needs a started document.
 */
#include "docengine/CustomDocumentEngine.h"

#include <optional>
#include <utility>
#include <vector>

#include "docengine/DocumentError.h"
#include "docengine/layout/PageFlow.h"
#include "docengine/layout/ParagraphLayout.h"
#include "docengine/layout/TableLayout.h"
#include "docengine/model/DocumentWriter.h"
#include "docengine/model/FontRegistry.h"
#include "docengine/text/TextShaper.h"

using namespace docengine;

// What the engine keeps while it makes a document: the fonts and the text
// shaper, the format's writer, the page being filled and the paragraph,
// table and band being written.
struct TgtCustomDocumentEngine::TState {
  // The callbacks capture this, so the state must stay at one address; the engine holds it through
  // a unique_ptr. The page settings are read each time the flow asks for them.
  explicit TState(TgtCustomDocumentEngine& owner)
      : engine(owner),
        shaper(fonts),
        flow([this](std::unique_ptr<TPageModel> page) { pageCompleted(std::move(page)); },
             [this] { return engine.page_; }) {}

  void pageCompleted(std::unique_ptr<TPageModel> page);
  TPendingCell& cell(int column);
  TCellStyle styleCell(int row, int column, TFontId font, TgtHAlignment alignment);

  TgtCustomDocumentEngine& engine;
  // Must stay declared ahead of shaper, which is constructed from it.
  TFontRegistry fonts;
  TTextShaper shaper;
  std::unique_ptr<TDocumentWriter> writer;
  TPageFlow flow;
  std::vector<std::unique_ptr<TPageModel>> retained;
  TTarget target = tgBody;
  std::optional<TParagraphText> paragraph;
  std::optional<TPendingTable> table;
  TBand bandDraft;
  // Closed bands are const and are replaced as a whole, so a holder of the old one does not see it
  // change.
  std::shared_ptr<const TBand> header;
  std::shared_ptr<const TBand> footer;
  QString outputName;
};

void TgtCustomDocumentEngine::TState::pageCompleted(std::unique_ptr<TPageModel> page) {
  if (!engine.preferences_.ProcessAfterEachPage) {
    retained.push_back(std::move(page));
    return;
  }
  // Pages can be waiting here if the preference was switched on during the run. With pages 1 and 2
  // retained, the completion of page 3 writes 1, 2, 3 in that order.
  for (std::unique_ptr<TPageModel>& earlier : retained)
    writer->WritePage(*earlier);
  retained.clear();
  writer->WritePage(*page);
}
TPendingCell& TgtCustomDocumentEngine::TState::cell(int column) {
  if (!table) throw EDocumentEngineError(QStringLiteral("No table is open."));
  if (column < 0 || column >= static_cast<int>(table->Columns.size()))
    throw EDocumentEngineError(QStringLiteral("Column %1 is outside the table of %2 columns.")
                                   .arg(column)
                                   .arg(table->Columns.size()));
  // Writing to a cell before any BeginTableRow starts the first row by itself.
  if (table->Rows.empty()) engine.BeginTableRow();
  return table->Rows.back().Cells[static_cast<std::size_t>(column)];
}
TCellStyle TgtCustomDocumentEngine::TState::styleCell(int row, int column, TFontId font,
                                                      TgtHAlignment alignment) {
  TCellStyle style;
  style.Pen = engine.pen_;
  style.Brush = engine.brush_;
  style.Align = alignment;
  if (!engine.onCellDraw_) {
    style.Font = font;
    return style;
  }
  // The handler gets a copy of the font, and what it leaves there is interned for this cell alone;
  // the registry entry behind font stays as it was.
  TgtFont cellFont = fonts.Font(font);
  engine.onCellDraw_(engine, row, column, style.Pen, style.Brush, cellFont, style.Frame,
                     style.Align);
  style.Font = fonts.Intern(cellFont);
  return style;
}

TgtCustomDocumentEngine::TgtCustomDocumentEngine() : d_(std::make_unique<TState>(*this)) {}

void TgtCustomDocumentEngine::SetWriter(std::unique_ptr<TDocumentWriter> writer) {
  d_->writer = std::move(writer);
}

TFontRegistry& TgtCustomDocumentEngine::Fonts() {
  return d_->fonts;
}

TTextShaper& TgtCustomDocumentEngine::Shaper() {
  return d_->shaper;
}

bool TgtCustomDocumentEngine::DocumentStarted() const {
  return d_->flow.Started();
}

int TgtCustomDocumentEngine::CurrentPageNumber() const {
  return d_->flow.Started() ? d_->flow.PageNumber() : 0;
}

void TgtCustomDocumentEngine::SetLanguage(const QString& language) {
  d_->shaper.SetLanguage(language);
}

TgtCustomDocumentEngine::~TgtCustomDocumentEngine() {
  // A document that was never finished leaves no file behind.
  if (d_->writer && d_->flow.Started()) d_->writer->Discard();
}

void TgtCustomDocumentEngine::requireStarted() const {
  if (!d_->flow.Started())
    throw EDocumentEngineError(QStringLiteral("The document has not been started."));
}

void TgtCustomDocumentEngine::StartDocument() {
  if (d_->flow.Started())
    throw EDocumentEngineError(QStringLiteral("The document has already been started."));
  if (fileName_.isEmpty())
    throw EDocumentEngineError(QStringLiteral("The document has no file name."));
  // Opened before the flow begins, so if this throws the document does not count as started.
  d_->writer->Open(fileName_, info_);
  d_->outputName = fileName_;
  d_->retained.clear();
  // endDocument keeps header and footer, so bands closed before the start, or left from an earlier
  // document, are handed over here.
  d_->flow.SetHeader(d_->header);
  d_->flow.SetFooter(d_->footer);
  d_->flow.Begin();
}

// Runs after success and after failure alike, so it must not throw. A band still open is dropped
// along with its draft, while closed bands and fonts remain.
void TgtCustomDocumentEngine::endDocument() noexcept {
  d_->paragraph.reset();
  d_->table.reset();
  d_->retained.clear();
  if (d_->target != tgBody) d_->bandDraft = TBand{};
  d_->target = tgBody;
  d_->flow.Reset();
}

void TgtCustomDocumentEngine::FinishDocument() {
  requireStarted();
  try {
    // The band goes first because its last paragraph belongs to it; the target is then the body
    // again for the steps that follow.
    if (d_->target != tgBody) closeBand(d_->target);
    layOutParagraph();
    layOutTable(true);
    d_->flow.End();
    for (std::unique_ptr<TPageModel>& page : d_->retained)
      d_->writer->WritePage(*page);
    d_->retained.clear();
    // The name may have changed since the start: a stopped run that must not
    // replace an earlier report is given another.
    d_->writer->Close(fileName_);
    d_->outputName = fileName_;
  } catch (...) {
    // Discards the output and resets the state before passing the error on, so that a new document
    // can be started on the same engine.
    d_->writer->Discard();
    endDocument();
    throw;
  }
  endDocument();
}

void TgtCustomDocumentEngine::StartNewPage() {
  requireStarted();
  layOutParagraph();
  // An open table stays open: its rows so far go on this page, the next ones
  // start at the top of the new page.
  layOutTable(false);
  d_->flow.CompletePage(true);
  if (d_->table) d_->table->Y = 0;
}

void TgtCustomDocumentEngine::OpenParagraph() {
  // Band text needs no started document, so headers and footers can be written before
  // StartDocument. In the body, a new paragraph closes an open table.
  if (d_->target == tgBody) {
    requireStarted();
    layOutTable(true);
  }
  layOutParagraph();
  // Alignment and spacing are fixed here; changing formatting_ later affects the next paragraph
  // only.
  TParagraphText text;
  text.Alignment = formatting_.ParagraphAlignment;
  text.SpaceBefore = formatting_.SpaceBefore;
  text.Font = d_->fonts.Intern(font_);
  d_->paragraph = std::move(text);
}

void TgtCustomDocumentEngine::OpenHeading(int outlineLevel) {
  OpenParagraph();
  d_->paragraph->OutlineLevel = outlineLevel;
}

TParagraphText& TgtCustomDocumentEngine::CurrentParagraph() {
  if (!d_->paragraph) OpenParagraph();
  return *d_->paragraph;
}

void TgtCustomDocumentEngine::appendRun(const QString& text, TgtScript script) {
  const TFontId font = d_->fonts.Intern(font_);
  // Opens a paragraph if none is pending. Writing "ab" and then "c" in one font leaves a single
  // run "abc"; a change of font starts a new run.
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
  // Opens the paragraph even when text has no spans, as the loop would then do nothing.
  CurrentParagraph();
  for (const TgtTextSpan& span : text)
    appendRun(span.Text, span.Script);
}

void TgtCustomDocumentEngine::CloseParagraph() {
  if (!d_->paragraph) return;
  layOutParagraph();
}

void TgtCustomDocumentEngine::layOutParagraph() {
  if (!d_->paragraph) return;
  auto text = std::make_shared<const TParagraphText>(std::move(*d_->paragraph));
  // Emptied before the layout starts, so a layout that throws does not leave the same paragraph to
  // be laid out again.
  d_->paragraph.reset();
  if (d_->target == tgBody)
    FlowParagraph(text, d_->flow, d_->shaper, autoPaginate_);
  else
    PlaceInBand(text, d_->bandDraft, d_->bandDraft.Bottom, page_.TextArea().Width(), d_->shaper);
}

TgtTextSize TgtCustomDocumentEngine::MeasureText(const QString& text, const TgtFont& font) {
  const TTextExtent extent = d_->shaper.Measure(text, d_->fonts.Intern(font));
  return {extent.Width, extent.Height()};
}

TgtTextSize TgtCustomDocumentEngine::MeasureText(const TgtRichText& text, const TgtFont& font) {
  const TFontId id = d_->fonts.Intern(font);
  double width = 0;
  QString plain;  // neighbouring plain pieces are measured together
  QString whole;
  for (const TgtTextSpan& span : text) {
    whole += span.Text;
    if (span.Script == TgtScript::Normal) {
      plain += span.Text;
      continue;
    }
    // For the plain spans "x" and "y", a superscript "2" and a plain "z", the width is that of
    // "xy" plus the raised "2" plus "z".
    width +=
        d_->shaper.Measure(plain, id).Width + d_->shaper.Measure(span.Text, id, span.Script).Width;
    plain.clear();
  }
  width += d_->shaper.Measure(plain, id).Width;
  // The line is as high as the same text without sub- and superscripts.
  return {width, d_->shaper.Measure(whole, id).Height()};
}

void TgtCustomDocumentEngine::openBand(TTarget target) {
  if (d_->target != tgBody) closeBand(d_->target);
  // Must come before the target changes, or a pending body paragraph would end up in the band.
  layOutParagraph();
  d_->target = target;
  const std::shared_ptr<const TBand>& current = target == tgHeader ? d_->header : d_->footer;
  // Starts from a copy of the current band, so reopening it adds below what is there. To begin
  // afresh, clear the band first.
  d_->bandDraft = current ? *current : TBand{};
}

void TgtCustomDocumentEngine::closeBand(TTarget target) {
  if (d_->target != target) return;
  // The last paragraph is placed into bandDraft, so this must precede the move out of it.
  layOutParagraph();
  auto band = std::make_shared<const TBand>(std::move(d_->bandDraft));
  d_->bandDraft = TBand{};
  d_->target = tgBody;
  if (target == tgHeader) {
    d_->header = band;
    d_->flow.SetHeader(band);
  } else {
    d_->footer = band;
    d_->flow.SetFooter(band);
  }
}

void TgtCustomDocumentEngine::OpenHeaderBand() {
  openBand(tgHeader);
}

void TgtCustomDocumentEngine::CloseHeaderBand() {
  closeBand(tgHeader);
}

void TgtCustomDocumentEngine::ClearHeaderBand() {
  // The band stays open with an empty draft, and a paragraph still pending will be placed into
  // that draft.
  if (d_->target == tgHeader) d_->bandDraft = TBand{};
  d_->header.reset();
  d_->flow.SetHeader(nullptr);
}

void TgtCustomDocumentEngine::OpenFooterBand() {
  openBand(tgFooter);
}

void TgtCustomDocumentEngine::CloseFooterBand() {
  closeBand(tgFooter);
}

void TgtCustomDocumentEngine::ClearFooterBand() {
  if (d_->target == tgFooter) d_->bandDraft = TBand{};
  d_->footer.reset();
  d_->flow.SetFooter(nullptr);
}

// Returns null instead of throwing when no table can be opened here. The list belongs to the
// pending table, so the pointer is valid only until that table is closed, which a new body
// paragraph also does.
TgtColumnList* TgtCustomDocumentEngine::OpenTable(int columnCount, double x, double y) {
  if (!d_->flow.Started() || d_->target != tgBody || columnCount < 1) return nullptr;
  layOutParagraph();
  layOutTable(true);
  TPendingTable table;
  table.X = x;
  table.Y = y;
  // The columns start out equally wide: an area width of 480 and 4 columns give 120 each.
  table.Columns.assign(static_cast<std::size_t>(columnCount),
                       TgtColumn{d_->flow.AreaWidth() / columnCount, haGeneral});
  d_->table = std::move(table);
  return &d_->table->Columns;
}

void TgtCustomDocumentEngine::BeginTableRow() {
  if (!d_->table) throw EDocumentEngineError(QStringLiteral("No table is open."));
  TPendingRow row;
  // The row is sized by the current columns, and cell() checks indexes against those columns, so
  // their number must not change once a row exists.
  row.Cells.resize(d_->table->Columns.size());
  const TFontId font = d_->fonts.Intern(font_);
  for (TPendingCell& c : row.Cells)
    c.Font = font;
  d_->table->Rows.push_back(std::move(row));
}

void TgtCustomDocumentEngine::WriteCellText(int column, const QString& text) {
  TPendingCell& c = d_->cell(column);
  c.Text = text;
  // A cell holds either text or an image, so each write clears what the other kind left behind.
  c.Scripts.reset();
  c.Image.reset();
  c.Font = d_->fonts.Intern(font_);
}

void TgtCustomDocumentEngine::WriteCellText(int column, const TgtRichText& text) {
  TPendingCell& c = d_->cell(column);
  c.Text.clear();
  c.Scripts.reset();
  std::vector<TScriptRange> scripts;
  for (const TgtTextSpan& span : text) {
    // The start is taken before the span is appended. For "H", a lowered "2" and "O" the text is
    // "H2O" with one range of start 1 and length 1, counted in UTF-16 units.
    if (span.Script != TgtScript::Normal)
      scripts.push_back(
          {static_cast<int>(c.Text.size()), static_cast<int>(span.Text.size()), span.Script});
    c.Text += span.Text;
  }
  if (!scripts.empty())
    c.Scripts = std::make_shared<const std::vector<TScriptRange>>(std::move(scripts));
  c.Image.reset();
  c.Font = d_->fonts.Intern(font_);
}

void TgtCustomDocumentEngine::DrawCellImage(int column, const TgtRasterImage& image, double width,
                                            double height) {
  TPendingCell& c = d_->cell(column);
  c.Text.clear();
  c.Scripts.reset();
  c.Image = std::make_shared<const TgtRasterImage>(image);
  c.ImageWidth = width;
  c.ImageHeight = height;
  c.Font = d_->fonts.Intern(font_);
}

void TgtCustomDocumentEngine::layOutTable(bool close) {
  if (!d_->table) return;
  const TTableLayoutContext context{
      d_->shaper, tableSettings_,
      [this](int row, int column, TFontId font, TgtHAlignment alignment) {
        // Pen, brush and cell handler are read when the layout asks for the style, not when the
        // cell was written; the font is the one passed in.
        return d_->styleCell(row, column, font, alignment);
      },
      cutCellsToPage_};
  try {
    LayOutTableRows(*d_->table, d_->flow, context);
  } catch (...) {
    // Drops the table so that a later call does not lay out the same rows again.
    d_->table.reset();
    throw;
  }
  // Reset to 0 because a table kept open over a page break is laid out more than once. With 2
  // cells cut before the break and 1 after it, the sum is 3, not 5.
  cutCells_ += std::exchange(d_->table->CutCells, 0);
  if (close) d_->table.reset();
}

int TgtCustomDocumentEngine::TakeCutCells() {
  return std::exchange(cutCells_, 0);
}

void TgtCustomDocumentEngine::CloseTable() {
  layOutTable(true);
}

void TgtCustomDocumentEngine::DrawPicture(const TgtRect& rect,
                                          std::shared_ptr<const IgtPicture> picture) {
  requireStarted();
  if (!picture) return;
  TgtRect target = rect;
  // Without stretching only the top left corner of rect counts: Left 10 and a natural width of 200
  // give Right 210.
  if (!imageSettings_.StretchImages) {
    target.Right = target.Left + picture->NaturalWidth();
    target.Bottom = target.Top + picture->NaturalHeight();
  }
  // Goes onto the current page at once, without laying out a pending paragraph or table first.
  d_->flow.Page().Blocks.emplace_back(TPictureBlock{target, std::move(picture)});
}
