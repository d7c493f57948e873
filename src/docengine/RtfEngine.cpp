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

void TgtRTFEngine::InsertPicture(const TgtPictureData& picture) {
  OpenParagraph();
  CurrentParagraph().Picture = std::make_shared<const TgtPictureData>(picture);
  CloseParagraph();
}
