#pragma once

#include <QByteArray>
#include <cstdint>

// Files made to break the readers, built byte by byte.
namespace hostilefiles {

// A well-formed PNG whose header claims width x height pixels (8-bit RGB)
// and whose image data is a few bytes.
QByteArray PngClaiming(std::uint32_t width, std::uint32_t height);
// A whole RGB PNG of one colour (0xRRGGBB).
QByteArray Png(std::uint32_t width, std::uint32_t height, std::uint32_t rgb);
// An enhanced metafile of a few records, one of which gives its size as
// 0xFFFFFFFF.
QByteArray EmfWithHugeRecord();
// A placeable Windows metafile likewise.
QByteArray WmfWithHugeRecord();
// A table of rows lines, a header and two columns.
QByteArray Table(int rows);

}  // namespace hostilefiles
