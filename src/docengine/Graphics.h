#pragma once

#include "settings/Font.h"

#include <cstdint>

// Small value types of the engine's drawing state. Every length is in pixels
// (96 per inch).

// The engine works in pixels only; the property exists so that callers can
// state the unit they rely on.
enum TgtUnitType : std::uint8_t { muPixels };

enum TgtPenStyle : std::uint8_t { psSolid, psClear };
enum TgtBrushStyle : std::uint8_t { bsSolid, bsClear };

// The lines of table cells.
struct TgtPen {
  TColor Color = clBlack;
  double Width = 1.0;
  TgtPenStyle Style = psSolid;

  bool Visible() const { return Style != psClear && Width > 0; }
  bool operator==(const TgtPen&) const = default;
};

// The fill of table cells.
struct TgtBrush {
  TColor Color = clWhite;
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
