#include "settings/Screen.h"

#include <cmath>
#include <cstdlib>

#include "settings/PageSettings.h"

namespace {
int& screenWidth() {
  static int width = 1920;
  return width;
}
}  // namespace

int ScreenWidth() {
  return screenWidth();
}
void SetScreenWidth(int pixels) {
  screenWidth() = pixels;
}

int FontPixelHeight(int points) {
  // points × PPI / 72, rounded half away from zero as MulDiv does.
  const double pixels = points * ScreenPixelsPerInch() / 72.0;
  return static_cast<int>(std::abs(std::round(pixels)));
}
