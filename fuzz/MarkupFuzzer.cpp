// The inline markup and the HTML entities on arbitrary texts: cutting into
// segments always ends and keeps every character that is not markup,
// entity-encoded text decodes to the original, and text without markup
// passes unchanged.

#include <QHash>

#include "FuzzSupport.h"
#include "render/ConvertError.h"
#include "render/HtmlEntities.h"
#include "render/Markup.h"

namespace {

// Text from the input: UTF-16 code units (lone surrogates included) when
// the first byte is odd, UTF-8 otherwise.
QString textOf(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0)
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
  QString text;
  for (std::size_t i = 1; i + 1 < size; i += 2)
    text += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  return text;
}

// Each entity back to its character, learnt from the encoder itself.
const QHash<QString, QChar>& entityNames() {
  static const QHash<QString, QChar> names = [] {
    QHash<QString, QChar> map;
    for (char16_t u = 0; u <= 0xFF; ++u) {
      const QString encoded = EncodeEntities(QString(QChar(u)));
      if (encoded.size() > 1) map.insert(encoded, QChar(u));
    }
    return map;
  }();
  return names;
}

void checkEntities(const QString& text) {
  const QString encoded = EncodeEntities(text);
  QString decoded;
  for (qsizetype i = 0; i < encoded.size();) {
    const QChar c = encoded[i];
    FUZZ_CHECK(c != u'<' && c != u'>' && !(c.unicode() >= 0xA0 && c.unicode() <= 0xFF), encoded);
    if (c != u'&') {
      decoded += c;
      ++i;
      continue;
    }
    const qsizetype end = encoded.indexOf(u';', i);
    FUZZ_CHECK(end > i, encoded);
    const auto found = entityNames().find(encoded.mid(i, end - i + 1));
    FUZZ_CHECK(found != entityNames().end(), encoded.mid(i, end - i + 1));
    decoded += *found;
    i = end + 1;
  }
  FUZZ_CHECK(decoded == text, encoded);
}

void checkSegments(const QString& text) {
  QString rest = text;
  TgtTextSpan segment;
  qsizetype before = rest.size();
  while (true) {
    const qsizetype left = NextMarkupSegment(rest, segment);
    FUZZ_CHECK(left == rest.size(), text);
    if (left == 0) break;
    FUZZ_CHECK(left < before, text);
    before = left;
  }
  // The segments are the text less the markers and their closing "#".
  QString joined;
  qsizetype markers = 0;
  for (const TgtTextSpan& piece : MarkupSegments(text)) {
    joined += piece.Text;
    if (piece.Script != TgtScript::Normal) markers += 2;
  }
  FUZZ_CHECK(joined.size() + markers == text.size(), text);
  const bool plain = !text.contains(u'#') || (!text.contains(u'_') && !text.contains(u'^'));
  if (plain) FUZZ_CHECK(ConvertSubSupHtml(text) == text, text);
}

void checkColourCell(const QString& text) {
  int red = -1, green = -1, blue = -1;
  try {
    if (MatchColourCell(text, red, green, blue))
      FUZZ_CHECK(text.contains(QLatin1String("RGB ")), text);
  } catch (const EConvertError&) {  // a value that is no integer ends the run: expected
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = textOf(data, size);
  checkEntities(text);
  checkSegments(text);
  checkColourCell(text);
  return 0;
}
