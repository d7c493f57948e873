#include "render/EngineValues.h"

TgtFont EngineFont(const TFont& font) {
  TgtFont result;
  result.Name = font.Name;
  result.Size = font.Size;
  result.Color = font.Color;
  result.Bold = font.Bold();
  result.Italic = font.Italic();
  result.Underline = font.Underline();
  result.StrikeOut = font.StrikeOut();
  result.Charset = font.Charset;
  switch (font.Pitch) {
    case fpFixed:
      result.Pitch = TgtFontPitch::Fixed;
      break;
    case fpVariable:
      result.Pitch = TgtFontPitch::Variable;
      break;
    default:
      result.Pitch = TgtFontPitch::Default;
      break;
  }
  return result;
}

TgtOrientation EngineOrientation(TPrinterOrientation orientation) {
  return orientation == poLandscape ? TgtOrientation::Landscape : TgtOrientation::Portrait;
}
