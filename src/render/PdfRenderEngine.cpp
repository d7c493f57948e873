#include "render/PdfRenderEngine.h"

#include "pictures/DocumentPicture.h"

void TPdfRenderEngine::WriteText(const QString& text) {
  pdf_.WriteText(text);
}

void TPdfRenderEngine::WriteCellText(int column, const QString& text) {
  pdf_.WriteCellText(column, text);
}

void TPdfRenderEngine::WriteTitleParagraph(const QString& title) {
  pdf_.OpenHeading(0);
  WriteText(title);
  pdf_.AddOutlineEntry(title, -1, pdf_.CurrentPageNumber(), 0, 0);
  pdf_.CloseParagraph();
}

void TPdfRenderEngine::WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) {
  pdf_.OpenParagraph();
  try {
    pdf_.DrawPicture(placement.Rect, DocumentPicture(std::move(picture)));
  } catch (...) {
    pdf_.CloseParagraph();
    throw;
  }
  pdf_.CloseParagraph();
}
