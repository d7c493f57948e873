/*
 * Gives its writer to the base engine and keeps a raw pointer for setting the normal font.
 */
#include "docengine/DocxEngine.h"

#include "docengine/docx/DocxWriter.h"

TgtDOCXEngine::TgtDOCXEngine() {
  auto writer = std::make_unique<docengine::TDocxWriter>(Fonts());
  // Taken before the move leaves writer null.
  docx_ = writer.get();
  SetWriter(std::move(writer));
}

TgtDOCXEngine::~TgtDOCXEngine() = default;

void TgtDOCXEngine::SetNormalFont(const TgtFont& font) {
  docx_->SetNormalFont(font);
}
