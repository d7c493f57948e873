/*
 * Puts titles, page numbers and pictures into the PDF, each in a paragraph closed by the method
 * that opened it.
 */
#include "render/PdfRenderEngine.h"

#include "pictures/DocumentPicture.h"
#include "render/Markup.h"

void TPdfRenderEngine::WriteTitleParagraph(const QString& title) {
  pdf_.OpenHeading(0);
  WriteText(title);
  // The outline shows plain text: no markers.
  pdf_.AddOutlineEntry(MarkupPlainText(title), -1, pdf_.CurrentPageNumber(), 0, 0);
  pdf_.CloseParagraph();
}

void TPdfRenderEngine::WriteFooterParagraph() {
  pdf_.OpenParagraph();
  pdf_.WriteText(QString::number(pdf_.CurrentPageNumber()));
  pdf_.CloseParagraph();
}

void TPdfRenderEngine::WritePlacedPicture(TPicture picture, const TPicturePlacement& placement) {
  pdf_.OpenParagraph();
  // Making or drawing the picture may throw; the paragraph is closed first, so that EndChapter,
  // which RenderChapter then calls, finds none open.
  try {
    pdf_.DrawPicture(placement.Rect, DocumentPicture(std::move(picture)));
  } catch (...) {
    pdf_.CloseParagraph();
    throw;
  }
  pdf_.CloseParagraph();
}
