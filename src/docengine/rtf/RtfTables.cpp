/*
 * Hands out the numbers by which RTF text refers to fonts, colours and paragraph styles, and later
 * writes the tables that define them. Asking for a character format or a style adds what is new;
 * entries are only ever appended, so numbers already written into the body stay valid. The three
 * table methods show the state at the time of the call and belong after the last request.
 */
#include "docengine/rtf/RtfTables.h"

#include "docengine/rtf/RtfText.h"

namespace docengine {

TRtfTables::TRtfTables(const TFontRegistry& fonts) : fonts_(fonts) {
  // Colour 1 is black and colour 2 blue, as word processors expect of the
  // hyperlink style the contents field uses.
  ColorIndex(kBlack);
  ColorIndex(ColorOf(0, 0, 255));
}

int TRtfTables::ColorIndex(TgtColor color) {
  auto found = colorIndex_.find(color);
  if (found != colorIndex_.end()) return found->second;
  colors_.push_back(color);
  // The size after the push is the new index: black gets 1, blue 2 and the next new colour 3.
  const int index = static_cast<int>(colors_.size());  // 0 is the automatic colour
  colorIndex_.emplace(color, index);
  return index;
}

// The font's place in rtfFonts_, from 0. Size, colour and style do not count, so fonts that differ
// only in these share an entry.
int TRtfTables::fontIndex(const TgtFont& font) {
  for (std::size_t i = 0; i < rtfFonts_.size(); ++i)
    if (rtfFonts_[i].Name == font.Name && rtfFonts_[i].Charset == font.Charset &&
        rtfFonts_[i].Pitch == font.Pitch)
      return static_cast<int>(i);
  rtfFonts_.push_back({font.Name, font.Charset, font.Pitch});
  return static_cast<int>(rtfFonts_.size() - 1);
}

// The reference points into formats_, which a later call for another font may resize; use or copy
// the result before that.
const QByteArray& TRtfTables::CharacterFormat(TFontId id) {
  const auto index = static_cast<std::size_t>(id);
  // An empty entry is one not made yet, as a finished format has at least its closing blank.
  if (index < formats_.size() && !formats_[index].isEmpty()) return formats_[index];
  if (formats_.size() <= index) formats_.resize(index + 1);
  const TgtFont& font = fonts_.Font(id);
  // \fs counts half points, so size 10 becomes \fs20.
  QByteArray format = "\\f" + QByteArray::number(fontIndex(font)) + "\\fs" +
                      QByteArray::number(font.Size * 2) + "\\cf" +
                      QByteArray::number(ColorIndex(font.Color));
  if (font.Bold) format += "\\b";
  if (font.Italic) format += "\\i";
  if (font.Underline) format += "\\ul";
  if (font.StrikeOut) format += "\\strike";
  format += ' ';
  return formats_[index] = format;
}

int TRtfTables::FieldParagraphStyle(TFontId font) {
  for (std::size_t i = 0; i < styleFonts_.size(); ++i)
    if (styleFonts_[i] == font) return static_cast<int>(i + 1);
  // StyleSheet is const and reads formats_ directly, so the format has to exist by then.
  CharacterFormat(font);  // its font and colour enter the tables now
  styleFonts_.push_back(font);
  return static_cast<int>(styleFonts_.size());
}

QByteArray TRtfTables::StyleSheet() const {
  if (styleFonts_.empty()) return {};
  QByteArray out = "{\\stylesheet";
  for (std::size_t i = 0; i < styleFonts_.size(); ++i) {
    const auto index = static_cast<std::size_t>(styleFonts_[i]);
    out += "{\\s" + QByteArray::number(static_cast<int>(i + 1)) + formats_[index] + "page number " +
           QByteArray::number(static_cast<int>(i + 1)) + ";}";
  }
  out += "}";
  return out;
}

QByteArray TRtfTables::FontTable() const {
  QByteArray out = "{\\fonttbl";
  // The order is that of fontIndex, so \fN in the body finds its font.
  for (std::size_t i = 0; i < rtfFonts_.size(); ++i) {
    const TRtfFont& font = rtfFonts_[i];
    out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset" +
           QByteArray::number(font.Charset);
    if (font.Pitch == TgtFontPitch::Fixed) out += "\\fprq1";
    if (font.Pitch == TgtFontPitch::Variable) out += "\\fprq2";
    out += ' ';
    // A semicolon ends the name in the table.
    AppendRtfText(out, QString(font.Name).remove(u';'));
    out += ";}";
  }
  // \deff0 needs a font 0 even in a document without text.
  if (rtfFonts_.empty()) {
    out += "{\\f0\\fnil\\fcharset1 ";
    AppendRtfText(out, TgtFont().Name);
    out += ";}";
  }
  out += "}";
  return out;
}

QByteArray TRtfTables::ColorTable() const {
  // The empty first entry is the automatic colour 0, which makes the first stored colour number 1.
  QByteArray out = "{\\colortbl;";
  for (TgtColor color : colors_)
    out += "\\red" + QByteArray::number(RedOf(color)) + "\\green" +
           QByteArray::number(GreenOf(color)) + "\\blue" + QByteArray::number(BlueOf(color)) + ";";
  out += "}";
  return out;
}

}  // namespace docengine
