#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace docengine {

// The small pieces of PDF syntax the writer needs, appended to a buffer.

// A number with at most `decimals` decimals and no trailing zeros ("12",
// "0.75", "-3.5"): what a reader sees is what cairo's user space held, to a
// hundredth of a pixel by default.
void AppendNumber(std::string& out, double value, int decimals = 2);
void AppendInteger(std::string& out, long long value);
// "n 0 R".
void AppendReference(std::string& out, int object);
// A text string for a reader to show (outline titles, document information):
// UTF-16BE with its byte-order mark, as a hexadecimal string.
void AppendTextString(std::string& out, const QString& text);
// Four hexadecimal digits of a 16-bit code.
void AppendHex4(std::string& out, unsigned code);

}  // namespace docengine
