#include "render/WordProcessorRenderEngine.h"

#include "render/EngineValues.h"
#include "render/Markup.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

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

void TWordProcessorRenderEngine::Setup() {
  TDocumentRenderEngine::Setup();
  doc_->SetNormalFont(EngineFont(model_.MainFont));
  // Each page's table begins with the header row; marked as the table's
  // title row, the word processor also repeats it where its own pages break
  // a table the layout kept on one.
  doc_->TableSettings().ColumnTitleRow = true;
}

void TWordProcessorRenderEngine::WriteContents(const QStringList& chapterTitles) {
  if (chapterTitles.isEmpty()) {
    // Nothing to list yet: the field shows how to fill it.
    doc_->SetFont(EngineFont(model_.ChapterFont));
    doc_->OpenParagraph();
    doc_->InsertContents(TranslateText(QStringLiteral("Click here and press F9 key for TOC")));
    doc_->CloseParagraph();
    doc_->StartNewPage();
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
  doc_->TextFormatting().ParagraphAlignment = haLeft;
  doc_->SetFont(EngineFont(model_.ChapterFont));
  doc_->OpenParagraph();
  doc_->WriteText(TranslateText(QStringLiteral("Contents")));
  doc_->CloseParagraph();
  doc_->SetFont(font);
  doc_->InsertContents(entries);
  doc_->StartNewPage();
}

void TWordProcessorRenderEngine::WriteFooterParagraph() {
  // At the right, as the PDF report's page numbers.
  TgtHAlignment& alignment = doc_->TextFormatting().ParagraphAlignment;
  const TgtHAlignment before = alignment;
  alignment = haRight;
  doc_->OpenParagraph();
  doc_->InsertPageNumber();
  doc_->CloseParagraph();
  alignment = before;
}

TTableReading TWordProcessorRenderEngine::TableReading() const {
  TTableReading reading = TDocumentRenderEngine::TableReading();
  if (reading.MaxColumns > limit_.Columns) {
    reading.MaxColumns = limit_.Columns;
    reading.MaxColumnsReason = limit_.Reason;
  }
  return reading;
}

void TWordProcessorRenderEngine::BeforeTablePageBreak() {
  doc_->OpenParagraph();
  doc_->WriteText(QString());
  doc_->CloseParagraph();
}

void TWordProcessorRenderEngine::WriteTitleParagraph(const QString& title) {
  doc_->OpenHeading(0);
  WriteText(title);
  doc_->CloseParagraph();
}

void TWordProcessorRenderEngine::WritePlacedPicture(TPicture picture,
                                                    const TPicturePlacement& placement) {
  TgtPictureData data;
  data.Format = pictureFormat(picture.Kind());
  data.Data = picture.Data();
  data.Width = picture.Width();
  data.Height = picture.Height();
  data.ScalePercent = static_cast<int>(RoundHalfEven(placement.ScalePercent));
  doc_->InsertPicture(data);
}
