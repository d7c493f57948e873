#pragma once

#include "docengine/EnginePageSettings.h"

// The page geometry the engine tests and the RTF fuzz target write on, in
// pixels: by default the report's A4 portrait page with its usual margins.
struct TTestPage {
  double Width = 793.7, Height = 1122.52;
  double Left = 132, Right = 94, Top = 94, Bottom = 94;
  double Header = 26, Footer = 26;
  bool Landscape = false;
};

// A custom paper of that size, turned when asked (which exchanges width and
// height), then margins and bands.
inline void ApplyTestPage(TgtPageSettings& page, const TTestPage& p) {
  page.SetPaperSize(TgtPaperSize::Custom);
  page.SetWidth(p.Width);
  page.SetHeight(p.Height);
  if (p.Landscape) page.SetOrientation(TgtOrientation::Landscape);
  page.SetLeftMargin(p.Left);
  page.SetRightMargin(p.Right);
  page.SetTopMargin(p.Top);
  page.SetBottomMargin(p.Bottom);
  page.SetHeaderHeight(p.Header);
  page.SetFooterHeight(p.Footer);
}
