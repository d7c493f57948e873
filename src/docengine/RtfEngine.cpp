#include "docengine/RtfEngine.h"

#include "docengine/rtf/RtfWriter.h"

TgtRTFEngine::TgtRTFEngine(TgtRtfTextCallback textCallback) {
  auto writer = std::make_unique<docengine::TRtfWriter>(Fonts(), std::move(textCallback));
  writer_ = writer.get();
  SetWriter(std::move(writer));
}

TgtRTFEngine::~TgtRTFEngine() = default;

void TgtRTFEngine::InsertContents(const QString& caption) {
  writer_->SetContentsCaption(caption);
  WriteText(QStringLiteral("#TOC#"));
}
