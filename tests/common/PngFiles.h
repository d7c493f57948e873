#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace testsupport {

// An opaque PNG file of width x height pixels given as 0xRRGGBB, row by row.
QByteArray PngOf(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace testsupport
