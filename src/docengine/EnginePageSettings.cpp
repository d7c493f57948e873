/*
 * Keeps the paper's size and orientation in step and derives the page's rectangles from them.
 * Width and height are stored already turned, so the rectangles need no regard for orientation.
 */
#include "docengine/EnginePageSettings.h"

#include <utility>

namespace {

struct TPaperDimensions {
  double Width;
  double Height;
};

// Portrait sizes in pixels at 96 per inch.
TPaperDimensions dimensionsOf(TgtPaperSize size) {
  constexpr double mm = 96.0 / 25.4;
  switch (size) {
    case TgtPaperSize::A3:
      return {297 * mm, 420 * mm};
    case TgtPaperSize::A4:
      return {210 * mm, 297 * mm};
    case TgtPaperSize::A5:
      return {148 * mm, 210 * mm};
    case TgtPaperSize::Letter:
      return {8.5 * 96, 11 * 96};
    case TgtPaperSize::Legal:
      return {8.5 * 96, 14 * 96};
    case TgtPaperSize::Custom:
      break;
  }
  return {0, 0};
}

}  // namespace

TgtPageSettings::TgtPageSettings() {
  SetPaperSize(TgtPaperSize::A4);
}

void TgtPageSettings::SetPaperSize(TgtPaperSize size) {
  paperSize_ = size;
  if (size == TgtPaperSize::Custom) return;
  const TPaperDimensions d = dimensionsOf(size);
  width_ = d.Width;
  height_ = d.Height;
  // The sizes are portrait, so landscape A4, about 794 x 1123, is stored as 1123 x 794.
  if (orientation_ == TgtOrientation::Landscape) std::swap(width_, height_);
}

void TgtPageSettings::SetOrientation(TgtOrientation value) {
  // Setting the same value again must not swap the sides back.
  if (value == orientation_) return;
  orientation_ = value;
  std::swap(width_, height_);
}

TgtRect TgtPageSettings::HeaderBand() const {
  return {left_, top_, width_ - right_, top_ + headerHeight_};
}

TgtRect TgtPageSettings::FooterBand() const {
  return {left_, height_ - bottom_ - footerHeight_, width_ - right_, height_ - bottom_};
}

// The bands lie inside the margins and take their heights from this area; upright A4 with the
// default margins leaves about 602 x 931.
TgtRect TgtPageSettings::TextArea() const {
  return {left_, top_ + headerHeight_, width_ - right_, height_ - bottom_ - footerHeight_};
}
