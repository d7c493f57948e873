/*
 * Scans a text once from left to right to see whether the whole of it is a decimal number, and
 * uses the answer to turn haGeneral into right or left.
 */
#include "docengine/Alignment.h"

namespace {

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

bool IsNumericText(QStringView text) {
  text = text.trimmed();
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  int mantissaDigits = 0;
  while (i < n && isDigit(text[i]))
    ++i, ++mantissaDigits;
  if (i < n && (text[i] == u'.' || text[i] == u',')) {
    ++i;
    while (i < n && isDigit(text[i]))
      ++i, ++mantissaDigits;
  }
  // Digits on one side of the separator are enough: "5." and ",5" pass, "-" and "." fail.
  if (mantissaDigits == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int exponentDigits = 0;
    while (i < n && isDigit(text[i]))
      ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Leftover characters fail, so "1,234.5" stops at the "." and goes left.
  return i == n;
}

TgtHAlignment ResolveAlignment(TgtHAlignment alignment, QStringView text) {
  if (alignment != haGeneral) return alignment;
  return IsNumericText(text) ? haRight : haLeft;
}
