#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace docengine {

// Bytes as upper-case hexadecimal digits without separators.
void AppendHex(QByteArray& out, const char* data, qsizetype size);

// A paragraph text of the form "#file=W,H,S,PATH#": a picture file to embed.
bool IsPictureMarker(QStringView text);

// Embeds the file a picture marker names as an RTF picture: PNG data for a
// ".PNG" file, a Windows metafile from byte 22 on (after the placeable
// header) for ".WMF", and an enhanced metafile for anything else (the
// ".EWMF" copies). The extension is recognised in any letter case; the path
// is opened as given. EInOutError naming the file when it cannot be read.
void AppendMarkerPicture(QByteArray& out, QStringView marker);

// A PNG image as an RTF picture of pixelWidth x pixelHeight pixels shown at
// width x height pixels.
void AppendPngPicture(QByteArray& out, const QByteArray& png, int pixelWidth, int pixelHeight,
                      double width, double height);

}  // namespace docengine
