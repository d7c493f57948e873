/*
 * Turns the bytes of GDI text into UTF-16, with the charset choosing the encoding for iconv.
 * Symbol text takes a table instead, and bytes that iconv cannot convert are read as Windows-1252,
 * so no input byte is dropped. Each UTF-16 unit is recorded with the number of bytes it used up,
 * which lets the EMF text decoder add up per-byte spacing into advances. Converters are kept per
 * thread because they carry conversion state.
 */
#include "pictures/gdi/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <string>

#include "pictures/gdi/GdiConstants.h"

namespace metafile {

namespace {

// Windows-1252 for 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives a character for every byte value, which makes it fit to be the last fallback.
char16_t cp1252(std::uint8_t b) {
  return (b >= 0x80 && b < 0xA0) ? cp1252High[b - 0x80] : b;
}

// The Adobe Symbol encoding for the bytes that differ from ASCII.
char16_t symbolChar(std::uint8_t b) {
  static const std::map<std::uint8_t, char16_t> table = {
      {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212},
      {0x40, 0x2245}, {0x41, 0x0391}, {0x42, 0x0392}, {0x43, 0x03A7}, {0x44, 0x0394},
      {0x45, 0x0395}, {0x46, 0x03A6}, {0x47, 0x0393}, {0x48, 0x0397}, {0x49, 0x0399},
      {0x4A, 0x03D1}, {0x4B, 0x039A}, {0x4C, 0x039B}, {0x4D, 0x039C}, {0x4E, 0x039D},
      {0x4F, 0x039F}, {0x50, 0x03A0}, {0x51, 0x0398}, {0x52, 0x03A1}, {0x53, 0x03A3},
      {0x54, 0x03A4}, {0x55, 0x03A5}, {0x56, 0x03C2}, {0x57, 0x03A9}, {0x58, 0x039E},
      {0x59, 0x03A8}, {0x5A, 0x0396}, {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x61, 0x03B1},
      {0x62, 0x03B2}, {0x63, 0x03C7}, {0x64, 0x03B4}, {0x65, 0x03B5}, {0x66, 0x03C6},
      {0x67, 0x03B3}, {0x68, 0x03B7}, {0x69, 0x03B9}, {0x6A, 0x03D5}, {0x6B, 0x03BA},
      {0x6C, 0x03BB}, {0x6D, 0x03BC}, {0x6E, 0x03BD}, {0x6F, 0x03BF}, {0x70, 0x03C0},
      {0x71, 0x03B8}, {0x72, 0x03C1}, {0x73, 0x03C3}, {0x74, 0x03C4}, {0x75, 0x03C5},
      {0x76, 0x03D6}, {0x77, 0x03C9}, {0x78, 0x03BE}, {0x79, 0x03C8}, {0x7A, 0x03B6},
      {0x7E, 0x223C}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044},
      {0xA5, 0x221E}, {0xA6, 0x0192}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665},
      {0xAA, 0x2660}, {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192},
      {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x2033}, {0xB3, 0x2265},
      {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022}, {0xB8, 0x00F7},
      {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026}, {0xC0, 0x2135},
      {0xC1, 0x2111}, {0xC2, 0x211C}, {0xC3, 0x2118}, {0xC4, 0x2297}, {0xC5, 0x2295},
      {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xC9, 0x2283}, {0xCA, 0x2287},
      {0xCB, 0x2284}, {0xCC, 0x2282}, {0xCD, 0x2286}, {0xCE, 0x2208}, {0xCF, 0x2209},
      {0xD0, 0x2220}, {0xD1, 0x2207}, {0xD2, 0x00AE}, {0xD3, 0x00A9}, {0xD4, 0x2122},
      {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC}, {0xD9, 0x2227},
      {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1}, {0xDE, 0x21D2},
      {0xDF, 0x21D3}, {0xE0, 0x25CA}, {0xE1, 0x2329}, {0xE5, 0x2211}, {0xF1, 0x232A},
      {0xF2, 0x222B}};
  // Bytes missing from the table keep their usual meaning: 0x61 becomes U+03B1, while the digit
  // 0x31 stays as it is.
  const auto it = table.find(b);
  return it != table.end() ? it->second : cp1252(b);
}

// One converter per encoding and thread, closed when the thread ends.
class TConverterCache {
 public:
  ~TConverterCache() {
    // Failed opens are stored as -1 and must not be passed to iconv_close.
    for (auto& [name, cd] : converters_)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  iconv_t Get(const char* encoding) {
    auto it = converters_.find(encoding);
    if (it == converters_.end())
      it = converters_.emplace(encoding, iconv_open("UTF-16LE", encoding)).first;
    return it->second;
  }

 private:
  std::map<std::string, iconv_t> converters_;
};

// Converts exactly `count` bytes into UTF-16 units; false when they are not
// one complete, valid sequence.
bool convert(iconv_t cd, const std::uint8_t* bytes, std::size_t count, QString& out) {
  // Returns the converter to its initial state, since an earlier failed attempt may have left it
  // part-way through a sequence.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char16_t buffer[8];
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  std::size_t inLeft = count;
  char* outPtr = reinterpret_cast<char*>(buffer);
  std::size_t outLeft = sizeof buffer;
  // An incomplete sequence, an invalid one and a full buffer all arrive here as -1.
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return false;
  const std::size_t units = (sizeof buffer - outLeft) / 2;
  // Bytes that were accepted without producing a character count as a failure, so the caller goes
  // on to try a longer sequence.
  if (units == 0) return false;
  out = QString::fromUtf16(buffer, static_cast<qsizetype>(units));
  return true;
}

}  // namespace

// Null means that the symbol table applies, not that the charset is unknown; unknown values get
// CP1252.
const char* CharsetEncoding(std::uint8_t charset) {
  switch (charset) {
    case SYMBOL_CHARSET:
      return nullptr;
    case MAC_CHARSET:
      return "MACINTOSH";
    case SHIFTJIS_CHARSET:
      return "CP932";
    case HANGUL_CHARSET:
      return "CP949";
    case JOHAB_CHARSET:
      return "JOHAB";
    case GB2312_CHARSET:
      return "CP936";
    case CHINESEBIG5_CHARSET:
      return "CP950";
    case GREEK_CHARSET_GDI:
      return "CP1253";
    case TURKISH_CHARSET:
      return "CP1254";
    case VIETNAMESE_CHARSET:
      return "CP1258";
    case HEBREW_CHARSET:
      return "CP1255";
    case ARABIC_CHARSET:
      return "CP1256";
    case BALTIC_CHARSET:
      return "CP1257";
    case RUSSIAN_CHARSET:
      return "CP1251";
    case THAI_CHARSET:
      return "CP874";
    case EASTEUROPE_CHARSET:
      return "CP1250";
    case OEM_CHARSET:
      return "CP437";
    default:
      return "CP1252";
  }
}

// Null is a normal answer, also for charsets that have their own encoding above, such as
// EASTEUROPE_CHARSET. The two Chinese charsets get separate tags.
const char* CharsetLanguage(std::uint8_t charset) {
  switch (charset) {
    case SHIFTJIS_CHARSET:
      return "ja";
    case HANGUL_CHARSET:
    case JOHAB_CHARSET:
      return "ko";
    case GB2312_CHARSET:
      return "zh-cn";
    case CHINESEBIG5_CHARSET:
      return "zh-tw";
    case GREEK_CHARSET_GDI:
      return "el";
    case RUSSIAN_CHARSET:
      return "ru";
    case HEBREW_CHARSET:
      return "he";
    case ARABIC_CHARSET:
      return "ar";
    case THAI_CHARSET:
      return "th";
    default:
      return nullptr;
  }
}

// Text and SourceBytes grow together, one entry per UTF-16 unit, and the entries add up to the
// input size. Code that walks the bytes by these counts relies on both.
TDecodedText DecodeAnsiText(TByteView bytes, std::uint8_t charset) {
  TDecodedText result;
  const std::size_t n = bytes.Size();
  const std::uint8_t* p = bytes.Data();
  const auto single = [&](char16_t c) {
    result.Text.append(QChar(c));
    result.SourceBytes.push_back(1);
  };
  const char* encoding = CharsetEncoding(charset);
  if (!encoding) {
    for (std::size_t i = 0; i < n; ++i)
      single(symbolChar(p[i]));
    return result;
  }
  thread_local TConverterCache cache;
  const iconv_t cd = cache.Get(encoding);
  // Without a converter the whole text is read as Windows-1252, one byte per character.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t i = 0; i < n; ++i)
      single(cp1252(p[i]));
    return result;
  }
  std::size_t i = 0;
  while (i < n) {
    // ASCII is the same in every supported code page but the Mac set.
    if (p[i] < 0x80 && charset != MAC_CHARSET) {
      // Only the start of a character is tested here. A trail byte below 0x80 is consumed together
      // with its lead byte and never reaches this branch.
      single(p[i]);
      ++i;
      continue;
    }
    QString piece;
    std::size_t used = 0;
    // The shortest sequence that converts is taken, so two characters are not merged into one
    // piece. In CP932, 0x82 alone is incomplete, and 0x82 0xA0 gives U+3042 with a length of 2.
    for (std::size_t len = 1; len <= 4 && i + len <= n; ++len) {
      if (convert(cd, p + i, len, piece)) {
        used = len;
        break;
      }
    }
    // Consuming one byte guarantees progress, and decoding resumes at the next.
    if (used == 0) {
      single(cp1252(p[i]));
      ++i;
      continue;
    }
    // The first unit carries the full byte count and the others 0. A two-unit piece from two bytes
    // records 2 and 0, so its spacing is counted once.
    for (qsizetype k = 0; k < piece.size(); ++k) {
      result.Text.append(piece[k]);
      result.SourceBytes.push_back(k == 0 ? static_cast<int>(used) : 0);
    }
    i += used;
  }
  return result;
}

QString MapSymbolText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // Symbol fonts place their bytes at U+F000 and up: U+F061 is byte 0x61 and becomes U+03B1.
    // Plain codes from 0x20 to 0xFF are mapped the same way and others pass unchanged. Each unit
    // yields exactly one, so spacing arrays stay aligned.
    if (u >= 0xF020 && u <= 0xF0FF)
      out.append(QChar(symbolChar(static_cast<std::uint8_t>(u - 0xF000))));
    else if (u >= 0x20 && u <= 0xFF)
      out.append(QChar(symbolChar(static_cast<std::uint8_t>(u))));
    else
      out.append(c);
  }
  return out;
}

}  // namespace metafile
