/*
 * Replaces "&", "<", ">" and the upper Latin-1 characters by entity references. EncodeEntities
 * looks for one such character with needsEntity and returns the text untouched when there is none;
 * otherwise it builds a new string through appendEntity. The table is indexed by code unit minus
 * 0xA0, so the order of its names matters.
 */
#include "render/HtmlEntities.h"

#include <algorithm>
#include <array>

namespace {

// HTML 4.01's character entity references for ISO 8859-1, U+00A0 to U+00FF.
constexpr std::array<const char*, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

void appendEntity(QString& out, const char* name) {
  out += QLatin1Char('&');
  out += QLatin1String(name);
  out += QLatin1Char(';');
}

}  // namespace

// Must accept exactly the characters that EncodeEntities replaces: one missing here would stay
// unencoded in a text that holds no other.
static bool needsEntity(char16_t u) {
  return u == u'&' || u == u'<' || u == u'>' || (u >= 0xA0 && u <= 0xFF);
}

// Not to be applied twice: "&" gives "&amp;", and that would give "&amp;amp;".
QString EncodeEntities(const QString& text) {
  // Most texts have nothing to encode: they are returned as they are.
  const auto first =
      std::find_if(text.cbegin(), text.cend(), [](QChar c) { return needsEntity(c.unicode()); });
  if (first == text.cend()) return text;
  QString result;
  result.reserve(text.size() + 16);
  // U+00E9 has index 0xE9 - 0xA0 = 73, "eacute". Surrogate halves lie outside the ranges and are
  // copied one by one, so pairs stay whole.
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'&')
      appendEntity(result, "amp");
    else if (u == u'<')
      appendEntity(result, "lt");
    else if (u == u'>')
      appendEntity(result, "gt");
    else if (u >= 0xA0 && u <= 0xFF)
      appendEntity(result, kLatin1Entities[u - 0xA0]);
    else
      result += c;
  }
  return result;
}
