#include "content/TextDecoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes keep their C1
// code, as Windows itself converts them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t invalidByte(unsigned char byte, TInvalidUtf8 invalid) {
  if (invalid == iuReplacement) return kReplacement;
  if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
  return byte;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the second byte is allowed after lead (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
bool secondByteValid(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return (second & 0xC0) == 0x80;
  }
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

}  // namespace

qsizetype AppendUtf8(const char* data, qsizetype size, bool final, TInvalidUtf8 invalid,
                     QString& out) {
  const auto* in = reinterpret_cast<const unsigned char*>(data);
  const qsizetype start = out.size();
  out.resize(start + size);  // never more code units than bytes
  char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
  char16_t* const dstBegin = dst;
  qsizetype i = 0;
  while (i < size) {
    // Runs of ASCII, eight bytes at a time.
    while (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, in + i, sizeof word);
      if (word & kHighBits) break;
      for (int k = 0; k < 8; ++k)
        dst[k] = in[i + k];
      dst += 8;
      i += 8;
    }
    if (i >= size) break;
    const unsigned char lead = in[i];
    if (lead < 0x80) {
      *dst++ = lead;
      ++i;
      continue;
    }
    const int length = sequenceLength(lead);
    int valid = length > 0 ? 1 : 0;  // bytes of the sequence that check out
    while (valid > 0 && valid < length && i + valid < size) {
      const unsigned char next = in[i + valid];
      if (valid == 1 ? !secondByteValid(lead, next) : (next & 0xC0) != 0x80) break;
      ++valid;
    }
    if (valid > 0 && valid < length && i + valid == size && !final) break;  // cut off: wait
    if (valid == 0 || valid < length) {
      *dst++ = invalidByte(lead, invalid);
      ++i;
      continue;
    }
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      code = (code << 6) | (in[i + k] & 0x3F);
    if (code >= 0x10000) {
      *dst++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      *dst++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      *dst++ = static_cast<char16_t>(code);
    }
    i += length;
  }
  out.truncate(start + (dst - dstBegin));
  return i;
}

QByteArray LocaleCodeset() {
  const char* codeset = nl_langinfo(CODESET);
  return QByteArray(codeset ? codeset : "");
}

bool IsUtf8Codeset(const QByteArray& codeset) {
  const QByteArray name = codeset.toUpper();
  return name.isEmpty() || name == "UTF-8" || name == "UTF8" || name == "ANSI_X3.4-1968" ||
         name == "ASCII" || name == "US-ASCII";
}

QString DecodeCodeset(const QByteArray& data, const QByteArray& codeset) {
  QString out;
  iconv_t converter = iconv_open("UTF-16LE", codeset.constData());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    out.reserve(data.size());
    for (const char c : data)
      out.append(QChar(invalidByte(static_cast<unsigned char>(c), iuWindows1252)));
    return out;
  }
  // Every byte gives at most one UTF-16 code unit in the locale codesets, and
  // at most two for the rare four-byte sequences of GB18030.
  out.resize(data.size() * 2 + 2);
  char* inPtr = const_cast<char*>(data.constData());
  size_t inLeft = static_cast<size_t>(data.size());
  char* outBegin = reinterpret_cast<char*>(out.data());
  char* outPtr = outBegin;
  size_t outLeft = static_cast<size_t>(out.size()) * 2;
  while (inLeft > 0) {
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen with the room reserved above
    // An invalid or cut-off sequence: one replacement for its first byte.
    const char16_t replacement = kReplacement;
    std::memcpy(outPtr, &replacement, sizeof replacement);
    outPtr += sizeof replacement;
    outLeft -= sizeof replacement;
    ++inPtr;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
  out.truncate((outPtr - outBegin) / 2);
  return out;
}
