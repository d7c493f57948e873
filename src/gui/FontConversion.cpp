/*
 * Copies a font's name, size, pitch and style flags between the report's TFont and Qt's QFont, one
 * function for each direction.
 */
#include "gui/FontConversion.h"

#include <cmath>

QFont ToQFont(const TFont& font) {
  QFont result(font.Name);
  // Qt takes only point sizes above 0, so a size of 0 or less becomes 1.
  result.setPointSize(std::max(1, font.Size));
  result.setBold(font.Bold());
  result.setItalic(font.Italic());
  result.setUnderline(font.Underline());
  result.setStrikeOut(font.StrikeOut());
  if (font.Pitch == fpFixed) result.setFixedPitch(true);
  return result;
}

// pointSize() is -1 for a font set in pixels: 16 pixels then give 12 points.
TFont FromQFont(const QFont& font, const TFont& base) {
  TFont result = base;
  result.Name = font.family();
  // A font given in pixels: its point size at 96 pixels per inch.
  result.Size = font.pointSize() > 0 ? font.pointSize()
                                     : static_cast<int>(std::lround(font.pixelSize() * 0.75));
  result.Style = 0;
  result.SetStyle(fsBold, font.bold());
  result.SetStyle(fsItalic, font.italic());
  result.SetStyle(fsUnderline, font.underline());
  result.SetStyle(fsStrikeOut, font.strikeOut());
  result.Charset = 0;
  result.Pitch = fpDefault;
  return result;
}
