/*
 * Marks paragraphs of the inherited engine with contents, page number and picture data for its
 * writer.
 */
#include "docengine/WordProcessorEngine.h"

#include "docengine/model/DocumentModel.h"

TgtWordProcessorEngine::~TgtWordProcessorEngine() = default;

void TgtWordProcessorEngine::InsertContents(const QString& caption) {
  CurrentParagraph().ContentsCaption = caption;
}

void TgtWordProcessorEngine::InsertContents(const QStringList& entries) {
  for (qsizetype i = 0; i < entries.size(); ++i) {
    OpenParagraph();
    WriteText(entries[i]);
    CurrentParagraph().ContentsEntry = static_cast<int>(i);
    // With three entries, i = 2 gives 2 + 1 == 3, so the last one is marked; an empty list adds no
    // paragraph.
    CurrentParagraph().LastContentsEntry = i + 1 == entries.size();
    CloseParagraph();
  }
}

void TgtWordProcessorEngine::InsertPageNumber() {
  CurrentParagraph().PageNumberField = true;
}

void TgtWordProcessorEngine::InsertPicture(const TgtPictureData& picture) {
  OpenParagraph();
  CurrentParagraph().Picture = std::make_shared<const TgtPictureData>(picture);
  CloseParagraph();
}
