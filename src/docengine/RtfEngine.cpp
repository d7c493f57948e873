#include "docengine/RtfEngine.h"

#include "docengine/model/DocumentModel.h"
#include "docengine/rtf/RtfWriter.h"

TgtRTFEngine::TgtRTFEngine() {
  SetWriter(std::make_unique<docengine::TRtfWriter>(Fonts()));
}

TgtRTFEngine::~TgtRTFEngine() = default;

void TgtRTFEngine::InsertContents(const QString& caption) {
  CurrentParagraph().ContentsCaption = caption;
}

void TgtRTFEngine::InsertContents(const QStringList& entries) {
  for (qsizetype i = 0; i < entries.size(); ++i) {
    OpenParagraph();
    WriteText(entries[i]);
    CurrentParagraph().ContentsEntry = static_cast<int>(i);
    CurrentParagraph().LastContentsEntry = i + 1 == entries.size();
    CloseParagraph();
  }
}

void TgtRTFEngine::InsertPageNumber() {
  CurrentParagraph().PageNumberField = true;
}

void TgtRTFEngine::InsertPicture(const TgtPictureData& picture) {
  OpenParagraph();
  CurrentParagraph().Picture = std::make_shared<const TgtPictureData>(picture);
  CloseParagraph();
}
