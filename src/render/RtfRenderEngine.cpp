#include "render/RtfRenderEngine.h"

#include "render/EngineValues.h"
#include "render/Markup.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

// Word processors take a table row of a few thousand cells in seconds, but
// one of tens of thousands in minutes, or not at all.
constexpr int kMaxRtfColumns = 4000;

// The picture's kind, by its content.
TgtPictureFormat pictureFormat(TPictureKind kind) {
  switch (kind) {
    case pkPlaceableWmf:
      return TgtPictureFormat::PlaceableWmf;
    case pkStandardWmf:
      return TgtPictureFormat::Wmf;
    case pkEnhancedMetafile:
      return TgtPictureFormat::Emf;
    default:
      return TgtPictureFormat::Png;
  }
}

}  // namespace

void TRtfRenderEngine::WriteContents(const QStringList& chapterTitles) {
  if (chapterTitles.isEmpty()) {
    // Nothing to list yet: the field shows how to fill it.
    rtf_.SetFont(EngineFont(model_.ChapterFont));
    rtf_.OpenParagraph();
    rtf_.InsertContents(TranslateText(QStringLiteral("Click here and press F9 key for TOC")));
    rtf_.CloseParagraph();
    rtf_.StartNewPage();
    return;
  }
  // One line per chapter, so that the word processor's pages stay those of
  // the layout: a title too long for it is cut, leaving room for the
  // leader and the page number.
  const TgtFont font = EngineFont(model_.MainFont);
  const double room = ContentWidth() - MeasureText(QStringLiteral(" ... 99999"), font).Width;
  QStringList entries;
  for (const QString& title : chapterTitles) {
    QString entry = MarkupPlainText(title);
    for (QChar& c : entry)
      if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    entries << CutToWidth(entry, font, room);
  }
  // The page's title, a paragraph of its own (no heading: the contents do
  // not list themselves), also holds the page break before the field.
  rtf_.TextFormatting().ParagraphAlignment = haLeft;
  rtf_.SetFont(EngineFont(model_.ChapterFont));
  rtf_.OpenParagraph();
  rtf_.WriteText(TranslateText(QStringLiteral("Contents")));
  rtf_.CloseParagraph();
  rtf_.SetFont(font);
  rtf_.InsertContents(entries);
  rtf_.StartNewPage();
}

void TRtfRenderEngine::WriteFooterParagraph() {
  // At the right, as the PDF report's page numbers.
  TgtHAlignment& alignment = rtf_.TextFormatting().ParagraphAlignment;
  const TgtHAlignment before = alignment;
  alignment = haRight;
  rtf_.OpenParagraph();
  rtf_.InsertPageNumber();
  rtf_.CloseParagraph();
  alignment = before;
}

TTableReading TRtfRenderEngine::TableReading() const {
  TTableReading reading = TDocumentRenderEngine::TableReading();
  if (reading.MaxColumns > kMaxRtfColumns) {
    reading.MaxColumns = kMaxRtfColumns;
    reading.MaxColumnsReason =
        QStringLiteral("word processors open table rows of at most %1 cells").arg(kMaxRtfColumns);
  }
  return reading;
}

void TRtfRenderEngine::BeforeTablePageBreak() {
  rtf_.OpenParagraph();
  rtf_.WriteText(QString());
  rtf_.CloseParagraph();
}

void TRtfRenderEngine::WriteTitleParagraph(const QString& title) {
  rtf_.OpenHeading(0);
  WriteText(title);
  rtf_.CloseParagraph();
}

void TRtfRenderEngine::WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) {
  TgtPictureData data;
  data.Format = pictureFormat(picture.Kind());
  data.Data = picture.Data();
  data.Width = picture.Width();
  data.Height = picture.Height();
  data.ScalePercent = static_cast<int>(RoundHalfEven(placement.ScalePercent));
  rtf_.InsertPicture(data);
}
