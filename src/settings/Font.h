#pragma once

#include <QString>
#include <cstdint>

// A colour as the Windows COLORREF the settings file and metafiles store:
// 0x00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr std::uint8_t RedOf(TColor c) {
  return c & 0xFF;
}
constexpr std::uint8_t GreenOf(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
// The window-text system colour, resolved: black on Linux.
constexpr TColor clWindowText = clBlack;

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t GREEK_CHARSET = 161;

// A font as a plain value: what the report needs of it, without any window
// system. The desktop program converts to and from QFont.
struct TFont {
  QString Name = QStringLiteral("Tahoma");
  int Size = 10;  // points
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  std::uint8_t Charset = DEFAULT_CHARSET;
  TFontPitch Pitch = fpDefault;

  bool Bold() const { return Style & fsBold; }
  bool Italic() const { return Style & fsItalic; }
  bool Underline() const { return Style & fsUnderline; }
  bool StrikeOut() const { return Style & fsStrikeOut; }
  void SetStyle(TFontStyle flag, bool on) { Style = on ? (Style | flag) : (Style & ~flag); }

  bool operator==(const TFont&) const = default;
};
