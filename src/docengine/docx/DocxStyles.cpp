/*
 * Turns document fonts into paragraph styles and run properties. Asking for either makes the
 * font's entry on first use, from the font registry, and Part writes the entries made so far after
 * the fixed defaults and heading styles. Part therefore has to come after the body and the bands,
 * whose text asks for fonts.
 */
#include "docengine/docx/DocxStyles.h"

#include "docengine/docx/DocxNamespaces.h"
#include "docengine/docx/XmlWriter.h"

namespace docengine {

namespace {

// The deepest heading level a style is made for; deeper ones take it.
constexpr int kHeadingLevels = 9;

}  // namespace

// Each channel gives its high four bits, then its low four: 0x1F becomes "1F", 0x0A becomes "0A".
QByteArray HexColor(TgtColor color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  QByteArray out(6, '0');
  const int parts[] = {RedOf(color), GreenOf(color), BlueOf(color)};
  for (qsizetype i = 0; i < 3; ++i) {
    out[2 * i] = kDigits[(parts[i] >> 4) & 0xF];
    out[2 * i + 1] = kDigits[parts[i] & 0xF];
  }
  return out;
}

// The elements keep the order the WordprocessingML schema sets for run properties, so a new one
// goes in its place there, not simply at the end.
QByteArray RunPropertiesOf(const TgtFont& font) {
  const QByteArray name = XmlEscapedText(font.Name);
  QByteArray out = "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" +
                   name + "\" w:cs=\"" + name + "\"/>";
  if (font.Bold) out += "<w:b/><w:bCs/>";
  if (font.Italic) out += "<w:i/><w:iCs/>";
  if (font.StrikeOut) out += "<w:strike/>";
  out += "<w:color w:val=\"" + HexColor(font.Color) + "\"/>";
  // Sizes are written in half points: 11 becomes 22. A zero or negative size is raised to 1.
  const QByteArray halfPoints = QByteArray::number(std::max(1, font.Size * 2));
  out += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
  if (font.Underline) out += "<w:u w:val=\"single\"/>";
  return out;
}

// The vector grows to the font id, with blank entries for ids in between; an empty Style marks an
// entry not yet filled. Growing may move the entries, so a returned reference holds only until a
// call with a higher id.
const TDocxStyles::TEntry& TDocxStyles::entry(TFontId font) {
  const auto index = static_cast<std::size_t>(font);
  if (entries_.size() <= index) entries_.resize(index + 1);
  TEntry& e = entries_[index];
  if (e.Style.isEmpty()) {
    e.Style = "F" + QByteArray::number(font);
    e.RunProperties = RunPropertiesOf(fonts_.Font(font));
  }
  return e;
}

const QByteArray& TDocxStyles::StyleOf(TFontId font) {
  return entry(font).Style;
}

const QByteArray& TDocxStyles::RunProperties(TFontId font) {
  return entry(font).RunProperties;
}

// Level 0 gives Heading1, level 8 and deeper give Heading9, and a negative level gives Heading1.
QByteArray TDocxStyles::HeadingStyle(int level) {
  return "Heading" + QByteArray::number(std::clamp(level, 0, kHeadingLevels - 1) + 1);
}

QByteArray TDocxStyles::Part() const {
  QByteArray out = kXmlDeclaration;
  out += "<w:styles xmlns:w=\"" + QByteArray(kWordNamespace) + "\">";
  // Paragraphs are spaced by what the layout gave them, lines are single.
  out += "<w:docDefaults><w:rPrDefault><w:rPr>";
  if (normal_) out += RunPropertiesOf(*normal_);
  out +=
      "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
      "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
  out +=
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/><w:qFormat/></w:style>";
  out +=
      "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal "
      "Table\"/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" "
      "w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/><w:bottom w:w=\"0\" "
      "w:type=\"dxa\"/><w:right "
      "w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>";
  for (int level = 0; level < kHeadingLevels; ++level) {
    const QByteArray number = QByteArray::number(level + 1);
    out += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + number +
           "\"><w:name w:val=\"heading " + number +
           "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>"
           "<w:outlineLvl w:val=\"" +
           QByteArray::number(level) + "\"/></w:pPr></w:style>";
  }
  // Blank entries are fonts not asked for: with only font 3 in use, 0 to 2 are skipped and F3
  // alone is written.
  for (const TEntry& e : entries_) {
    if (e.Style.isEmpty()) continue;
    out += "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"" + e.Style +
           "\"><w:name w:val=\"Report " + e.Style +
           "\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/><w:rPr>" + e.RunProperties +
           "</w:rPr></w:style>";
  }
  out += "</w:styles>";
  return out;
}

}  // namespace docengine
