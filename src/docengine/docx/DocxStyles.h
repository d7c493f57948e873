#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "docengine/Graphics.h"
#include "docengine/model/FontRegistry.h"

namespace docengine {

// The styles part of a DOCX document. Every document font gets a paragraph
// style ("F3" for font 3) holding its character formatting, so that a
// paragraph or cell in one font names it once instead of formatting each
// run, and a field in the paragraph (a page number) takes the font too, as
// readers set fields in their paragraph's style. Headings have a style of
// their own with the outline level, which the reader's navigation and
// contents follow.
class TDocxStyles {
 public:
  explicit TDocxStyles(const TFontRegistry& fonts) : fonts_(fonts) {}

  // The paragraph style of a font ("F3"); the font is remembered for Part().
  const QByteArray& StyleOf(TFontId font);
  // The run properties of a font, without the enclosing <w:rPr>.
  const QByteArray& RunProperties(TFontId font);
  // The style heading level (0 for the top) paragraphs take.
  static QByteArray HeadingStyle(int level);

  // The font text the user adds takes (the Normal style's); none: the
  // reader's own.
  void SetNormalFont(const std::optional<TgtFont>& font) { normal_ = font; }

  // The styles part (word/styles.xml), of the fonts asked for so far.
  QByteArray Part() const;

 private:
  struct TEntry {
    QByteArray Style;
    QByteArray RunProperties;
  };
  const TEntry& entry(TFontId font);

  const TFontRegistry& fonts_;
  std::vector<TEntry> entries_;  // by font id; empty when not asked for
  std::optional<TgtFont> normal_;
};

// The run properties of font, without the enclosing <w:rPr>.
QByteArray RunPropertiesOf(const TgtFont& font);
// A colour as DOCX writes it ("1F4E79").
QByteArray HexColor(TgtColor color);

}  // namespace docengine
