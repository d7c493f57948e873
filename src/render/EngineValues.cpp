/*
 * Turns the report's font and page settings into the value types of the document engine, copying
 * field by field and mapping the enumerations, with EnginePage relying on EngineOrientation for
 * the direction of the paper.
 */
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
  // The pitch is mapped value by value rather than cast, so the two enumerations need not share
  // numbers; anything but fpFixed and fpVariable ends as Default.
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

TgtPageSettings EnginePage(const TPageSettings& settings) {
  TgtPageSettings page;
  page.SetLeftMargin(settings.Margins().LeftPx);
  page.SetRightMargin(settings.Margins().RightPx);
  page.SetTopMargin(settings.Margins().TopPx);
  page.SetBottomMargin(settings.Margins().BottomPx);
  page.SetPaperSize(TgtPaperSize::Custom);
  // The paper as stored, upright; the orientation exchanges width and height.
  page.SetWidth(settings.PageSize().Width);
  page.SetHeight(settings.PageSize().Height);
  page.SetOrientation(EngineOrientation(settings.Orientation()));
  return page;
}

TgtOrientation EngineOrientation(TPrinterOrientation orientation) {
  return orientation == poLandscape ? TgtOrientation::Landscape : TgtOrientation::Portrait;
}
