#pragma once

#include <QByteArray>
#include <unordered_map>
#include <vector>

#include "docengine/Graphics.h"
#include "docengine/model/FontRegistry.h"

namespace docengine {

// The font table and colour table of an RTF document, filled as the body is
// written and emitted in front of it when the document is complete.
class TRtfTables {
 public:
  explicit TRtfTables(const TFontRegistry& fonts);

  // The character formatting of a document font: \f, \fs, \cf and the style
  // switches, ending in a blank.
  const QByteArray& CharacterFormat(TFontId font);
  int ColorIndex(TgtColor color);

  QByteArray FontTable() const;
  QByteArray ColorTable() const;

 private:
  int fontIndex(const TgtFont& font);

  const TFontRegistry& fonts_;
  struct TRtfFont {
    QString Name;
    std::uint8_t Charset;
    TgtFontPitch Pitch;
  };
  std::vector<TRtfFont> rtfFonts_;
  std::vector<TgtColor> colors_;
  std::unordered_map<TgtColor, int> colorIndex_;
  std::vector<QByteArray> formats_;  // by document font id
};

}  // namespace docengine
