// Pictures of the RTF and PDF report: scaled to fit the content width and
// the height left on the page. The PDF gets the picture drawn into a
// rectangle (metafiles as vectors), the RTF the picture file's data with its
// kind and scale.

#include <memory>

#include "content/ChapterData.h"
#include "content/ChapterFiles.h"
#include "docengine/CustomDocumentEngine.h"
#include "docengine/RtfEngine.h"
#include "pictures/DocumentPicture.h"
#include "pictures/Picture.h"
#include "pictures/PictureError.h"
#include "render/DocPictures.h"
#include "render/EngineValues.h"
#include "render/RenderEngine.h"
#include "settings/PageSettings.h"
#include "sharelib/Components/VorFormat.h"

namespace {

constexpr double kPictureTopGap = 50;
constexpr double kPictureBottomGap = 20;

// The picture as the RTF report embeds it: the kind its content shows.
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

TPicturePlacement PlacePicture(int width, int height, double contentWidth, double contentHeight,
                               double posY, double lineHeight) {
  const double sx = contentWidth / width;
  const double sy = (contentHeight - posY - kPictureBottomGap) / height;
  TPicturePlacement placement;
  placement.ScalePercent = (sx > sy ? sy : sx) * 100;
  placement.PosY = posY + lineHeight;
  placement.Rect.Left = 0;
  placement.Rect.Top = placement.PosY + kPictureTopGap;
  placement.Rect.Right = static_cast<double>(RoundHalfEven(width * placement.ScalePercent / 100));
  placement.Rect.Bottom =
      static_cast<double>(RoundHalfEven(height * placement.ScalePercent / 100)) +
      placement.Rect.Top;
  return placement;
}

void TRenderEngine::RenderPicture(const TChapterData& chapter) {
  if (IsPngFile(chapter.FileName()))
    RenderPng(chapter.FileName());
  else
    RenderMetafile(chapter.FileName());
  engine_->SetFont(EngineFont(model_.HeaderFont));
}

void TRenderEngine::RenderPng(const QString& fileName) {
  renderPictureFile(fileName, false);
}

void TRenderEngine::RenderMetafile(const QString& fileName) {
  renderPictureFile(fileName, true);
}

void TRenderEngine::renderPictureFile(const QString& fileName, bool metafile) {
  TgtCustomDocumentEngine& engine = *engine_;
  TPicture picture;
  picture.LoadFromFile(fileName, static_cast<int>(ScreenPixelsPerInch()));
  if (metafile && !picture.IsMetafile())
    throw PictureError(QStringLiteral("Cannot load the metafile"), fileName,
                       QStringLiteral("the file is not a Windows metafile"));
  const int w = picture.Width();
  const int h = picture.Height();
  if (w <= 0 || h <= 0)
    throw PictureError(QStringLiteral("Cannot place the picture"), fileName,
                       QStringLiteral("it has no size"));
  const TPicturePlacement placement =
      PlacePicture(w, h, model_.PageSettings.ContentWidth(), ContentHeight, PosY,
                   engine.MeasureText(QStringLiteral("W"), engine.Font()).Height);
  PosY = placement.PosY;

  if (exportType_ == etRTF) {
    TgtPictureData data;
    data.Format = pictureFormat(picture.Kind());
    data.Data = picture.Data();
    data.Width = w;
    data.Height = h;
    data.ScalePercent = static_cast<int>(RoundHalfEven(placement.ScalePercent));
    static_cast<TgtRTFEngine&>(engine).InsertPicture(data);
    return;
  }
  engine.OpenParagraph();
  try {
    engine.DrawPicture(placement.Rect, DocumentPicture(std::move(picture)));
  } catch (...) {
    engine.CloseParagraph();
    throw;
  }
  engine.CloseParagraph();
}
