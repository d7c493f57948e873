#pragma once

#include <QByteArray>

#include "docengine/PictureData.h"

namespace docengine {

// Bytes as upper-case hexadecimal digits without separators.
void AppendHex(QByteArray& out, const char* data, qsizetype size);

// A picture file's data as an RTF picture of its natural size shown at its
// scale: PNG data, a Windows metafile without its placeable header, or an
// enhanced metafile.
void AppendEmbeddedPicture(QByteArray& out, const TgtPictureData& picture);

// A PNG image as an RTF picture of pixelWidth x pixelHeight pixels shown at
// width x height pixels.
void AppendPngPicture(QByteArray& out, const QByteArray& png, int pixelWidth, int pixelHeight,
                      double width, double height);

}  // namespace docengine
