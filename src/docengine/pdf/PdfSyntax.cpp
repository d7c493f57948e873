#include "docengine/pdf/PdfSyntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace docengine {

void AppendNumber(std::string& out, double value, int decimals) {
  // A page holds thousands of numbers: the scales from a table, not pow().
  static constexpr std::array<double, 7> kScales{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const double scale = kScales[static_cast<std::size_t>(
      std::clamp(decimals, 0, static_cast<int>(kScales.size()) - 1))];
  const double rounded = std::round(value * scale) / scale;
  if (rounded == std::trunc(rounded) && std::abs(rounded) < 1e15) {
    AppendInteger(out, static_cast<long long>(rounded));
    return;
  }
  std::array<char, 48> buffer;
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                    std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  while (end[-1] == '0')
    --end;
  if (end[-1] == '.') --end;
  const char* begin = buffer.data();
  // Readers take ".5" as well as "0.5"; the shorter form saves a byte per
  // number, and a page holds thousands.
  if (begin[0] == '0' && begin + 1 < end && begin[1] == '.') ++begin;
  if (begin[0] == '-' && begin[1] == '0' && begin + 2 < end && begin[2] == '.') {
    out += '-';
    begin += 2;
  }
  out.append(begin, static_cast<std::size_t>(end - begin));
}

void AppendInteger(std::string& out, long long value) {
  std::array<char, 24> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendReference(std::string& out, int object) {
  AppendInteger(out, object);
  out += " 0 R";
}

void AppendHex4(std::string& out, unsigned code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(code >> 12) & 0xF];
  out += kDigits[(code >> 8) & 0xF];
  out += kDigits[(code >> 4) & 0xF];
  out += kDigits[code & 0xF];
}

void AppendTextString(std::string& out, const QString& text) {
  // Printable ASCII reads the same in PDFDocEncoding: a literal string, as
  // short as the text and readable in the file itself.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
  if (ascii) {
    out += '(';
    for (QChar c : text) {
      const char byte = static_cast<char>(c.unicode());
      if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
      out += byte;
    }
    out += ')';
    return;
  }
  out += "<FEFF";
  for (QChar c : text)
    AppendHex4(out, c.unicode());
  out += '>';
}

}  // namespace docengine
