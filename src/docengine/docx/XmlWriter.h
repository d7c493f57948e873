#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

namespace docengine {

// XML written straight onto a device as it is made: no document is ever held
// whole. Markup is given as it stands (the writer's own, known to be well
// formed); text and attribute values are escaped, and the characters XML
// cannot hold (most control characters, unpaired surrogates) are left out or
// replaced, so that any text makes a document every reader takes.
class TXmlWriter {
 public:
  explicit TXmlWriter(QIODevice& device) : device_(device) { buffer_.reserve(kChunk + 4096); }
  ~TXmlWriter() = default;
  TXmlWriter(const TXmlWriter&) = delete;
  TXmlWriter& operator=(const TXmlWriter&) = delete;

  // Markup, as it is.
  TXmlWriter& operator<<(const char* markup) {
    buffer_ += markup;
    flushIfFull();
    return *this;
  }
  TXmlWriter& operator<<(const QByteArray& markup) {
    buffer_ += markup;
    flushIfFull();
    return *this;
  }
  TXmlWriter& operator<<(long long number);
  TXmlWriter& operator<<(int number) { return *this << static_cast<long long>(number); }
  // Character data, escaped for element content or a quoted attribute value.
  void Text(QStringView text);

  // Where the next byte goes, counted from where the device stood at first.
  qint64 Offset() const { return written_ + buffer_.size(); }
  // Hands everything to the device; false when the device refused it
  // (then or earlier: later writes are dropped).
  bool Flush();

 private:
  static constexpr qsizetype kChunk = qsizetype{256} * 1024;
  void flushIfFull() {
    if (buffer_.size() >= kChunk) Flush();
  }

  QIODevice& device_;
  QByteArray buffer_;
  qint64 written_ = 0;
  bool failed_ = false;
};

// text with its characters XML cannot hold left out or replaced: what Text
// writes, as a string (for parts made in memory).
QString XmlSafeText(QStringView text);
// The same, escaped for an attribute's value or an element's text made in
// memory: UTF-8 with &, <, > and the double quote as entities.
QByteArray XmlEscapedText(QStringView text);

}  // namespace docengine
