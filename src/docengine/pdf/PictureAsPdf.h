#pragma once

#include <string>

#include "docengine/EnginePicture.h"

namespace docengine {

// The picture drawn by cairo into a one-page PDF document in memory, a page
// of width × height pixels, as the cairo writer draws it on a report's page:
// its vectors, text and bitmaps as cairo writes them. PDF 1.4, so that the
// document has a plain cross-reference table. On the thread that owns pango.
std::string PictureAsPdf(const IgtPicture& picture, double width, double height);

}  // namespace docengine
