#include "render/RtfRenderEngine.h"

#include "render/EngineValues.h"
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

void TRtfRenderEngine::WriteContents() {
  rtf_.SetFont(EngineFont(model_.ChapterFont));
  rtf_.OpenParagraph();
  rtf_.InsertContents(TranslateText(QStringLiteral("Click here and press F9 key for TOC")));
  rtf_.CloseParagraph();
  rtf_.StartNewPage();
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
