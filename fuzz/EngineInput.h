#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <QString>
#include <functional>

#include "docengine/CustomDocumentEngine.h"
#include "docengine/Graphics.h"
#include "docengine/RichText.h"

// What the engine fuzz targets draw from their input: the texts, fonts and
// marked-up texts a content directory can bring to a document engine.
namespace fuzzsupport {

// UTF-8 bytes as they come, or UTF-16 code units with lone surrogates and
// control characters.
QString TextFrom(FuzzedDataProvider& input);
// A font of a real family or a made-up name, with its size, style and colour.
TgtFont FontFrom(FuzzedDataProvider& input);
// One to three pieces of text, some of them sub- or superscripts; whole gets
// their plain text appended.
TgtRichText RichTextFrom(FuzzedDataProvider& input, QString& whole);

// Pages of a short paper, so that few texts already break pages, each
// written and freed when complete, into file.
void SetUpShortPages(TgtCustomDocumentEngine& engine, const QString& file);
// The header or footer band rewritten with one paragraph of the input's
// text in a font of the input; beforeClose adds to the paragraph.
void BandFrom(TgtCustomDocumentEngine& engine, FuzzedDataProvider& input, bool header,
              const std::function<void()>& beforeClose = {});

}  // namespace fuzzsupport
