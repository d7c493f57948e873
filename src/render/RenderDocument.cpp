// The RTF and PDF side of the render engine: document set-up, page header
// and footer, title page, contents page and chapter titles.

#include <QFileInfo>

#include "content/ChapterData.h"
#include "content/TableData.h"
#include "docengine/PdfEngine.h"
#include "docengine/RtfEngine.h"
#include "render/EngineValues.h"
#include "render/Markup.h"
#include "render/RenderEngine.h"
#include "sharelib/Components/VorFormat.h"
#include "sharelib/Translate/Translate.h"

namespace {

constexpr double kTitlePageFontSize = 24;
constexpr double kBandExtraHeight = 10;
constexpr double kSpaceBefore = 2;
constexpr TgtPadding kCellPadding{2, 5, 5, 5};

// Only what follows the last dot counts: "a.TXT" is a table, "a.txt.png" is not.
bool isTableFile(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Any export type but RTF gets the PDF engine here. engine_ owns it and document_ only points at
// it, so the two must be set together.
void TRenderEngine::createDocumentEngine() {
  if (exportType_ == etRTF)
    engine_ = std::make_unique<TgtRTFEngine>();
  else
    engine_ = std::make_unique<TgtPDFEngine>();
  document_ = engine_.get();
}

// Needs createDocumentEngine to have run, as engine_ is used unchecked. The order inside matters
// too: the unit comes before the sizes, and the page's sizes before the heights worked out from
// them.
void TRenderEngine::setupDocument() {
  TgtCustomDocumentEngine& engine = *engine_;
  engine.SetMeasurementUnit(muPixels);
  installCellDrawHandler();
  engine.Preferences().ProcessAfterEachPage = true;

  TPageSettings& settings = model_.PageSettings;
  // With engine and settings both in pixels, the margins and the page size below are copied as
  // they are.
  settings.SetMeasureUnit(umPixels);
  TgtPageSettings& page = engine.Page();
  page.SetLeftMargin(settings.Margins().Left());
  page.SetRightMargin(settings.Margins().Right());
  page.SetTopMargin(settings.Margins().Top());
  page.SetBottomMargin(settings.Margins().Bottom());
  page.SetPaperSize(TgtPaperSize::Custom);
  page.SetWidth(settings.PageSize().Width);
  page.SetHeight(settings.PageSize().Height);
  page.SetOrientation(EngineOrientation(settings.Orientation()));

  engine.SetFileName(model_.ReportFileName());
  engine.DocumentInfo().Title =
      model_.Description.isEmpty() ? model_.ProjectFileName : model_.Description;
  engine.DocumentInfo().Creator = QStringLiteral("VORLAN Report Generator");
  // The band is as high as the description set in the header font, plus a fixed extra: a text 16
  // pixels high gives 26, and the footer band takes the same height.
  const double bandHeight =
      engine.MeasureText(model_.Description, EngineFont(model_.HeaderFont)).Height +
      kBandExtraHeight;
  page.SetHeaderHeight(bandHeight);
  page.SetFooterHeight(page.HeaderHeight());

  engine.Preferences().OpenAfterCreate = false;
  engine.Preferences().ShowSetupDialog = false;
  engine.SetAutoPaginate(true);
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().ColumnTitleRow = false;
  engine.TableSettings().CellPadding = kCellPadding;
  engine.ImageSettings().StretchImages = true;

  // What a page has left for a chapter, with three lines of the main font kept free. A page 1000
  // high with margins of 50, a header of 26 and lines of 15 leaves 1000 - 100 - 26 - 45 = 829.
  // Page size, margins and header height must be set by now.
  ContentHeight = page.Height() - page.TopMargin() - page.BottomMargin() - page.HeaderHeight() -
                  3 * engine.MeasureText(QStringLiteral("W"), EngineFont(model_.MainFont)).Height;
  engine.TextFormatting().SpaceBefore = kSpaceBefore;
}

// Only the RTF engine gets the text cut into segments; the PDF engine is handed the string with
// its markers still in it. Cells go the same two ways in writeCellText.
void TRenderEngine::writeText(const QString& text) {
  if (exportType_ == etRTF)
    engine_->WriteText(MarkupSegments(text));
  else
    engine_->WriteText(text);
}

void TRenderEngine::writeCellText(int column, const QString& text) {
  if (exportType_ == etRTF)
    engine_->WriteCellText(column, MarkupSegments(text));
  else
    engine_->WriteCellText(column, text);
}

// Without a document engine there is no band to write. Font and right alignment stay set
// afterwards, so whoever writes next sets its own, as the title page and the chapters do.
void TRenderEngine::WriteHeader() {
  if (!engine_) return;
  TgtCustomDocumentEngine& engine = *engine_;
  engine.TextFormatting().ParagraphAlignment = haRight;
  engine.SetFont(EngineFont(model_.HeaderFont));
  engine.OpenHeaderBand();
  engine.OpenParagraph();
  writeText(model_.Description);
  engine.CloseParagraph();
  engine.CloseHeaderBand();
}

void TRenderEngine::WriteFooter() {
  if (!engine_) return;
  TgtCustomDocumentEngine& engine = *engine_;
  engine.SetFont(EngineFont(model_.HeaderFont));
  // The footer is written anew after each chapter, so the band's former content has to go first.
  engine.ClearFooterBand();
  engine.OpenFooterBand();
  engine.OpenParagraph();
  // The number is plain digits, taken at the moment the footer is written; the RTF footer stays an
  // empty paragraph.
  if (exportType_ == etPDF) engine.WriteText(QString::number(engine.CurrentPageNumber()));
  engine.CloseParagraph();
  engine.CloseFooterBand();
}

void TRenderEngine::writeDocumentTitlePage() {
  TgtCustomDocumentEngine& engine = *engine_;
  engine.TextFormatting().ParagraphAlignment = haCenter;
  // A copy, so that the larger size of the title page does not reach the chapter titles.
  TgtFont font = EngineFont(model_.ChapterFont);
  font.Size = kTitlePageFontSize;
  engine.SetFont(font);
  engine.OpenParagraph();
  writeText(TranslateText(QStringLiteral("VORLAN Report")));
  engine.CloseParagraph();
  engine.StartNewPage();
  // The alignment belongs to the engine, not to the paragraph: without this the centring would
  // carry over to what follows.
  engine.TextFormatting().ParagraphAlignment = haLeft;
}

void TRenderEngine::writeRtfContents() {
  // The cast is unchecked: call this for an RTF export only.
  auto& rtf = static_cast<TgtRTFEngine&>(*engine_);
  rtf.SetFont(EngineFont(model_.ChapterFont));
  rtf.OpenParagraph();
  rtf.InsertContents(TranslateText(QStringLiteral("Click here and press F9 key for TOC")));
  rtf.CloseParagraph();
  rtf.StartNewPage();
}

// Writes title, body and footer in that order. PosY carries the height used by the title to the
// body, and goes back to 0 at the end for the next chapter.
void TRenderEngine::renderDocumentChapter(const TChapterData& chapter) {
  TgtCustomDocumentEngine& engine = *engine_;
  const QString& title = chapter.Description();
  engine.SetFont(EngineFont(model_.ChapterFont));
  engine.TextFormatting().ParagraphAlignment = haLeft;
  // The title is a heading of the RTF report's contents field.
  engine.OpenHeading(0);
  writeText(title);
  if (exportType_ == etPDF)
    static_cast<TgtPDFEngine&>(engine).AddOutlineEntry(title, -1, engine.CurrentPageNumber(), 0, 0);
  engine.CloseParagraph();

  const TgtTextSize size = engine.MeasureText(title, EngineFont(model_.ChapterFont));
  const TgtPageSettings& page = engine.Page();
  // Estimates the title's height from its width: the lines it fills, plus one. In a text area 600
  // wide, a title 900 wide and 20 high gives (1.5 + 1) * 20 = 50.
  PosY = static_cast<double>(RoundHalfEven(
      (size.Width / (page.Width() - page.LeftMargin() - page.RightMargin()) + 1.0) * size.Height));

  engine.SetFont(EngineFont(model_.HeaderFont));
  engine.TextFormatting().ParagraphAlignment = haGeneral;
  try {
    if (isTableFile(chapter.FileName()))
      RenderTable(chapter);
    else
      RenderPicture(chapter);
  } catch (...) {
    // The footer closes the chapter even when its body failed.
    try {
      WriteFooter();
    } catch (...) {  // the body's error is the one to report
    }
    PosY = 0;
    throw;
  }
  // Stands outside the try, so an error here reaches the caller and does not set off a second
  // footer.
  WriteFooter();
  PosY = 0;
}
