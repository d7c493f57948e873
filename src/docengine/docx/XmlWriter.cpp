/*
 * Turns UTF-16 text into escaped UTF-8 and gathers it in a buffer that goes to the device in large
 * chunks. Text and XmlSafeText share one character filter, so both drop and replace the same
 * characters. What is left below the chunk size stays in memory until Flush is called, and the
 * destructor does not do that, so a writer's last call has to be Flush.
 */
#include "docengine/docx/XmlWriter.h"

namespace docengine {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Calls put(code point) for every character of text XML can hold: tab, line
// feed and carriage return of the control characters, no noncharacters
// U+FFFE and U+FFFF, and a surrogate only in a pair (a lone one becomes the
// replacement character).
template <typename Put>
void forEachXmlCharacter(QStringView text, Put put) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20) {
      if (c == '\t' || c == '\n' || c == '\r') put(static_cast<char32_t>(c));
    } else if (QChar::isHighSurrogate(c)) {
      // At the end of the text low is 0, which is no low surrogate, so a trailing high one is
      // replaced too.
      const char16_t low = i + 1 < n ? text[i + 1].unicode() : 0;
      if (QChar::isLowSurrogate(low)) {
        put(QChar::surrogateToUcs4(c, low));
        ++i;
      } else {
        put(kReplacement);
      }
    } else if (QChar::isLowSurrogate(c)) {
      put(kReplacement);
    } else if (c != 0xFFFE && c != 0xFFFF) {
      put(static_cast<char32_t>(c));
    }
  }
}

}  // namespace

TXmlWriter& TXmlWriter::operator<<(long long number) {
  buffer_ += QByteArray::number(number);
  return *this;
}

void TXmlWriter::Text(QStringView text) {
  forEachXmlCharacter(text, [this](char32_t c) {
    if (c < 0x80) {
      switch (c) {
        case '&':
          buffer_ += "&amp;";
          break;
        case '<':
          buffer_ += "&lt;";
          break;
        case '>':
          buffer_ += "&gt;";
          break;
        case '"':
          buffer_ += "&quot;";
          break;
        case '\r':  // a reader would read a line feed
          buffer_ += "&#13;";
          break;
        default:
          buffer_ += static_cast<char>(c);
      }
    } else if (c < 0x800) {
      // Two bytes: U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
      buffer_ += static_cast<char>(0xC0 | (c >> 6));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      buffer_ += static_cast<char>(0xE0 | (c >> 12));
      buffer_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      buffer_ += static_cast<char>(0xF0 | (c >> 18));
      buffer_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      buffer_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    }
  });
  flushIfFull();
}

bool TXmlWriter::Flush() {
  if (!failed_ && !buffer_.isEmpty()) {
    // A short write counts as a failure. failed_ is never reset, so each later flush only empties
    // the buffer, which keeps memory bounded.
    failed_ = device_.write(buffer_) != buffer_.size();
    written_ += buffer_.size();
  }
  buffer_.clear();
  return !failed_;
}

QString XmlSafeText(QStringView text) {
  QString out;
  out.reserve(text.size());
  forEachXmlCharacter(text, [&out](char32_t c) { out += QString::fromUcs4(&c, 1); });
  return out;
}

QByteArray XmlEscapedText(QStringView text) {
  return XmlSafeText(text).toHtmlEscaped().toUtf8();
}

}  // namespace docengine
