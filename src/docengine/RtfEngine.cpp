/*
 * Runs the inherited engine with an RTF writer built on its fonts.
 */
#include "docengine/RtfEngine.h"

#include "docengine/rtf/RtfWriter.h"

TgtRTFEngine::TgtRTFEngine() {
  SetWriter(std::make_unique<docengine::TRtfWriter>(Fonts()));
}

TgtRTFEngine::~TgtRTFEngine() = default;
