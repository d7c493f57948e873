#pragma once

#include "docengine/Graphics.h"

// Where a picture of width x height pixels goes on the page of the RTF or
// PDF report: scaled to fit both the content width and the height left below
// posY (a small picture is enlarged), one line (lineHeight) further down.
struct TPicturePlacement {
  double ScalePercent = 0;
  double PosY = 0;  // the position after the line
  TgtRect Rect;     // in the text area, for the PDF report
};

TPicturePlacement PlacePicture(int width, int height, double contentWidth, double contentHeight,
                               double posY, double lineHeight);
