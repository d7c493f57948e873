#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace docengine {

// The small pieces of PDF syntax the writer needs, appended to a buffer.

// The engine's pixels (96 to the inch) in PDF points (72 to the inch).
constexpr double kPointsPerPixel = 0.75;
// Decimals of a page's size in points: A4 is 595.276 points wide, and a
// page's drawing is placed from its height.
constexpr int kPageSizeDecimals = 3;

// A number with at most `decimals` decimals and no trailing zeros ("12",
// "0.75", "-3.5"): what a reader sees is what cairo's user space held, to a
// hundredth of a pixel by default.
void AppendNumber(std::string& out, double value, int decimals = 2);
void AppendInteger(std::string& out, long long value);
// "n 0 R".
void AppendReference(std::string& out, int object);
// A text string for a reader to show (outline titles, document information):
// printable ASCII as a literal string, anything else as UTF-16BE with its
// byte-order mark, as a hexadecimal string.
void AppendTextString(std::string& out, const QString& text);
// Four hexadecimal digits of a 16-bit code.
void AppendHex4(std::string& out, unsigned code);

}  // namespace docengine
