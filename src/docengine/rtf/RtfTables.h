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
  // The paragraph style (\sN) of a paragraph holding a page number field in
  // a document font: readers set such a field in its paragraph's style, not
  // in the character formatting around it.
  int FieldParagraphStyle(TFontId font);

  QByteArray FontTable() const;
  QByteArray ColorTable() const;
  // Empty while no paragraph style was asked for.
  QByteArray StyleSheet() const;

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
  std::vector<TFontId> styleFonts_;  // style N + 1 sets font N
};

}  // namespace docengine
