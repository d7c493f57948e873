#include "render/DocumentRenderEngine.h"

#include <algorithm>

#include "content/ChapterFiles.h"
#include "pictures/PictureError.h"
#include "render/CellShading.h"
#include "render/DocumentTable.h"
#include "render/EngineValues.h"
#include "render/Markup.h"
#include "render/TitlePageText.h"
#include "settings/PageSettings.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

constexpr int kTitlePageFontSize = 24;
constexpr double kBandExtraHeight = 10;
constexpr double kSpaceBefore = 2;
constexpr double kTitlePageSpaceBefore = 12;
constexpr TgtPadding kCellPadding{2, 5, 5, 5};

// Text without a "#" has no markup: it goes to the engine as it is. Most
// cells have none, and are short: a plain loop finds out soonest.
bool mayHoldMarkup(QStringView text) {
  return std::find(text.begin(), text.end(), QLatin1Char('#')) != text.end();
}

}  // namespace

void TDocumentRenderEngine::Setup() {
  TgtCustomDocumentEngine& engine = Engine();
  engine.SetMeasurementUnit(muPixels);
  engine.SetOnCellDraw(CellDrawHandler(model_.TableSettings));
  engine.Preferences().ProcessAfterEachPage = true;

  // The one page model of the report: every width comes from it.
  engine.Page() = EnginePage(model_.PageSettings);
  TgtPageSettings& page = engine.Page();
  contentWidth_ = page.TextArea().Width();

  engine.SetFileName(model_.ReportFileName());
  engine.DocumentInfo().Title =
      model_.Description.isEmpty() ? model_.ProjectFileName : model_.Description;
  engine.DocumentInfo().Creator = QStringLiteral("VORLAN Report Generator");
  engine.DocumentInfo().CreatorVersion = QStringLiteral(REPORTGEN_VERSION);
  engine.DocumentInfo().Created = madeAt_;
  const double bandHeight =
      engine.MeasureText(model_.Description, EngineFont(model_.HeaderFont)).Height +
      kBandExtraHeight;
  page.SetHeaderHeight(bandHeight);
  page.SetFooterHeight(page.HeaderHeight());

  engine.SetAutoPaginate(true);
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().ColumnTitleRow = false;
  engine.TableSettings().CellPadding = kCellPadding;
  engine.ImageSettings().StretchImages = true;

  ContentHeight = page.Height() - page.TopMargin() - page.BottomMargin() - page.HeaderHeight() -
                  3 * engine.MeasureText(QStringLiteral("W"), EngineFont(model_.MainFont)).Height;
  engine.TextFormatting().SpaceBefore = kSpaceBefore;
}

void TDocumentRenderEngine::WriteText(const QString& text) {
  if (mayHoldMarkup(text))
    Engine().WriteText(MarkupSegments(text));
  else
    Engine().WriteText(text);
}

void TDocumentRenderEngine::WriteCellText(int column, const QString& text) {
  if (mayHoldMarkup(text))
    Engine().WriteCellText(column, MarkupSegments(text));
  else
    Engine().WriteCellText(column, text);
}

TgtTextSize TDocumentRenderEngine::MeasureText(const QString& text, const TgtFont& font) {
  return mayHoldMarkup(text) ? Engine().MeasureText(MarkupSegments(text), font)
                             : Engine().MeasureText(text, font);
}

void TDocumentRenderEngine::BeginDocument() {
  TgtCustomDocumentEngine& engine = Engine();
  engine.StartDocument();
  // Every page carries the description at its top right.
  engine.TextFormatting().ParagraphAlignment = haRight;
  engine.SetFont(EngineFont(model_.HeaderFont));
  engine.OpenHeaderBand();
  engine.OpenParagraph();
  WriteText(headerLine(model_.Description));
  engine.CloseParagraph();
  engine.CloseHeaderBand();
  WriteFooterIfRtf();
}

QString TDocumentRenderEngine::headerLine(QString description) {
  // The band is measured for one line: a description that would wrap would
  // print over the page's text. It is cut where the line ends (the
  // document's properties and the title page keep it whole).
  return CutToWidth(OneLine(std::move(description)), EngineFont(model_.HeaderFont), HeaderRoom());
}

QString TDocumentRenderEngine::CutToWidth(const QString& text, const TgtFont& font, double room) {
  if (MeasureText(text, font).Width <= room) return text;
  const QString ellipsis(QChar(0x2026));
  qsizetype fits = 0;
  qsizetype tooLong = text.size();
  while (tooLong - fits > 1) {
    qsizetype middle = (fits + tooLong) / 2;
    if (text[middle - 1].isHighSurrogate()) --middle;
    if (middle <= fits) break;
    if (MeasureText(text.left(middle) + ellipsis, font).Width <= room)
      fits = middle;
    else
      tooLong = middle;
  }
  return text.left(fits).trimmed() + ellipsis;
}

void TDocumentRenderEngine::WriteFooter() {
  TgtCustomDocumentEngine& engine = Engine();
  engine.SetFont(EngineFont(model_.HeaderFont));
  engine.ClearFooterBand();
  engine.OpenFooterBand();
  WriteFooterParagraph();
  engine.CloseFooterBand();
}

void TDocumentRenderEngine::WriteTitlePage() {
  TgtCustomDocumentEngine& engine = Engine();
  engine.TextFormatting().ParagraphAlignment = haCenter;
  TgtFont font = EngineFont(model_.ChapterFont);
  font.Size = kTitlePageFontSize;
  engine.SetFont(font);
  engine.OpenParagraph();
  WriteText(TranslateText(QStringLiteral("VORLAN Report")));
  engine.CloseParagraph();
  // Below it, smaller: the whole description, a paragraph per line, and the
  // date the report was made.
  TgtFont descriptionFont = EngineFont(model_.ChapterFont);
  descriptionFont.Bold = false;
  engine.SetFont(descriptionFont);
  engine.TextFormatting().SpaceBefore = kTitlePageSpaceBefore;
  for (const QString& line : DescriptionLines(model_.Description)) {
    engine.OpenParagraph();
    WriteText(line);
    engine.CloseParagraph();
  }
  engine.SetFont(EngineFont(model_.MainFont));
  engine.OpenParagraph();
  engine.WriteText(ReportDateText(madeAt_));
  engine.CloseParagraph();
  engine.TextFormatting().SpaceBefore = kSpaceBefore;
  engine.StartNewPage();
  engine.TextFormatting().ParagraphAlignment = haLeft;
}

void TDocumentRenderEngine::WriteChapterTitle(const QString& title) {
  TgtCustomDocumentEngine& engine = Engine();
  engine.SetFont(EngineFont(model_.ChapterFont));
  engine.TextFormatting().ParagraphAlignment = haLeft;
  WriteTitleParagraph(title);
  // The height the title takes: one line more than its width alone needs.
  const TgtTextSize size = MeasureText(title, EngineFont(model_.ChapterFont));
  PosY = static_cast<double>(RoundHalfEven((size.Width / ContentWidth() + 1.0) * size.Height));
  engine.SetFont(EngineFont(model_.HeaderFont));
  engine.TextFormatting().ParagraphAlignment = haGeneral;
}

TTableReading TDocumentRenderEngine::TableReading() const {
  // A column narrower than a pixel cannot be drawn, so the text area's width
  // in whole pixels is the most columns a page can show.
  const int columns = std::max(1, static_cast<int>(contentWidth_));
  return {.MaxColumns = columns,
          .MaxColumnsReason =
              QStringLiteral("the page's text area is %1 pixels wide and shows at most %1 columns")
                  .arg(columns)};
}

void TDocumentRenderEngine::WriteTable(TTableData& table) {
  TDocumentTable drawn(*this, table);
  try {
    if (!drawn.Draw(progress_)) cut_ = ctTableCut;
  } catch (...) {
    try {
      Engine().CloseTable();
      WriteFooterIfRtf();
    } catch (...) {  // the first error is the one to report
    }
    throw;
  }
  Engine().CloseTable();
  cutCells_ += Engine().TakeCutCells();
  WriteFooterIfRtf();
}

void TDocumentRenderEngine::WritePicture(const QString& fileName) {
  if (IsPngFile(fileName))
    RenderPng(fileName);
  else
    RenderMetafile(fileName);
  Engine().SetFont(EngineFont(model_.HeaderFont));
}

void TDocumentRenderEngine::RenderPng(const QString& fileName) {
  renderPictureFile(fileName, false);
}

void TDocumentRenderEngine::RenderMetafile(const QString& fileName) {
  renderPictureFile(fileName, true);
}

void TDocumentRenderEngine::renderPictureFile(const QString& fileName, bool metafile) {
  TPicture picture;
  picture.LoadFromFile(fileName, static_cast<int>(ScreenPixelsPerInch()));
  if (metafile && !picture.IsMetafile())
    throw PictureError(QStringLiteral("Cannot load the metafile"), fileName,
                       QStringLiteral("the file is not a Windows metafile"));
  if (picture.Width() <= 0 || picture.Height() <= 0)
    throw PictureError(QStringLiteral("Cannot place the picture"), fileName,
                       QStringLiteral("it has no size"));
  const TPicturePlacement placement =
      PlacePicture(picture.Width(), picture.Height(), ContentWidth(), ContentHeight, PosY,
                   Engine().MeasureText(QStringLiteral("W"), Engine().Font()).Height);
  PosY = placement.PosY;
  WritePlacedPicture(std::move(picture), placement);
}

void TDocumentRenderEngine::EndChapter() {
  WriteFooter();
  PosY = 0;
}

void TDocumentRenderEngine::NewPage() {
  Engine().StartNewPage();
}

void TDocumentRenderEngine::Finish() {
  // The name may have changed since the start (a cut report that must not
  // replace an earlier one).
  Engine().SetFileName(model_.ReportFileName());
  Engine().FinishDocument();
}
