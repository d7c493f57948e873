#pragma once

#include <QString>
#include <cstdint>

// Small value types of the engine's drawing state. Every length is in pixels
// (96 per inch).

// A colour as a Windows COLORREF stores it: 0x00BBGGRR.
using TgtColor = std::uint32_t;

namespace docengine {

constexpr TgtColor ColorOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TgtColor>(red) | (static_cast<TgtColor>(green) << 8) |
         (static_cast<TgtColor>(blue) << 16);
}
constexpr std::uint8_t RedOf(TgtColor color) {
  return color & 0xFF;
}
constexpr std::uint8_t GreenOf(TgtColor color) {
  return (color >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(TgtColor color) {
  return (color >> 16) & 0xFF;
}
constexpr TgtColor kBlack = ColorOf(0, 0, 0);
constexpr TgtColor kWhite = ColorOf(255, 255, 255);

}  // namespace docengine

enum class TgtFontPitch : std::uint8_t { Default, Variable, Fixed };

// A font of the document. The family is looked up through fontconfig; a
// family it does not know gets a substitute, never an error.
struct TgtFont {
  QString Name = QStringLiteral("Sans");
  int Size = 10;  // points
  TgtColor Color = docengine::kBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  // The character set byte word processors get in the RTF font table (1: the
  // default character set).
  std::uint8_t Charset = 1;
  TgtFontPitch Pitch = TgtFontPitch::Default;

  bool operator==(const TgtFont&) const = default;
};

// The engine works in pixels only; the property exists so that callers can
// state the unit they rely on.
enum TgtUnitType : std::uint8_t { muPixels };

enum TgtPenStyle : std::uint8_t { psSolid, psClear };
enum TgtBrushStyle : std::uint8_t { bsSolid, bsClear };

// The lines of table cells.
struct TgtPen {
  TgtColor Color = docengine::kBlack;
  double Width = 1.0;
  TgtPenStyle Style = psSolid;

  bool Visible() const { return Style != psClear && Width > 0; }
  bool operator==(const TgtPen&) const = default;
};

// The fill of table cells.
struct TgtBrush {
  TgtColor Color = docengine::kWhite;
  TgtBrushStyle Style = bsSolid;

  bool operator==(const TgtBrush&) const = default;
};

// Which sides of a cell are outlined with the pen.
enum TgtFrameSide : std::uint8_t { frLeft = 1, frTop = 2, frRight = 4, frBottom = 8 };
using TgtFrame = std::uint8_t;
constexpr TgtFrame AllFrameSides = frLeft | frTop | frRight | frBottom;

struct TgtPadding {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// The size of a text set on one line.
struct TgtTextSize {
  double Width = 0;
  double Height = 0;
};

// A rectangle given by its edges.
struct TgtRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};
