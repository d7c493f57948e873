#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "pictures/decoders/ByteReader.h"

namespace metafile {

// Text of an 8-bit metafile string in Unicode, with the number of source
// bytes behind each UTF-16 unit (0 for the second unit of a surrogate
// pair), so that per-byte spacing arrays can follow the characters.
struct TDecodedText {
  QString Text;
  std::vector<int> SourceBytes;
};

// The Windows code page of a LOGFONT character set, by its iconv name:
// 161 CP1253, 134 CP936, 128 CP932, 0 and 1 CP1252 ...; nullptr for the
// symbol set, which has its own table.
const char* CharsetEncoding(std::uint8_t charset);

// Decodes bytes written for a font of `charset`. Bytes the code page does
// not define are read as Windows-1252, so that nothing is lost.
TDecodedText DecodeAnsiText(TByteView bytes, std::uint8_t charset);

// Text drawn with a symbol font (charset 2, or a "Symbol" face) in Unicode:
// its bytes, or the private-use characters U+F020..U+F0FF that Unicode
// writers use for them, become the Greek letters and signs they show.
QString MapSymbolText(const QString& text);

// The language whose glyph shapes a character set asks for ("ja", "zh-cn",
// ...), or nullptr.
const char* CharsetLanguage(std::uint8_t charset);

}  // namespace metafile
