#include "docengine/rtf/RtfText.h"

#include <cmath>

namespace docengine {

namespace {

char fallbackOf(QChar c) {
  const QString decomposed = c.decomposition();
  // A letter only: a digit would run on into the number of the \uN before it
  // ("\u178" and the "2" of a superscript two read as \u1782).
  if (!decomposed.isEmpty() && decomposed[0].unicode() < 128 && decomposed[0].isLetter())
    return static_cast<char>(decomposed[0].unicode());
  return '?';
}

void appendUnicode(QByteArray& out, QChar c) {
  out += "\\u";
  out += QByteArray::number(static_cast<qint16>(c.unicode()));
  out += fallbackOf(c);
}

}  // namespace

void AppendRtfText(QByteArray& out, QStringView text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x80) {
      if (u == '\\' || u == '{' || u == '}') out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u >= 0x80) {
      appendUnicode(out, c);
    }
  }
}

void AppendRtfScript(QByteArray& out, QStringView text, TgtScript script) {
  if (script == TgtScript::Normal) {
    AppendRtfText(out, text);
    return;
  }
  out += script == TgtScript::Subscript ? "{\\sub " : "{\\super ";
  AppendRtfText(out, text);
  out += '}';
}

int Twips(double pixels) {
  return static_cast<int>(std::lround(pixels * 15.0));
}

}  // namespace docengine
