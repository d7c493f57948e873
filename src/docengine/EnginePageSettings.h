#pragma once

#include <cstdint>

#include "docengine/Graphics.h"

enum class TgtOrientation : std::uint8_t { Portrait, Landscape };

// Paper sizes the engine knows by name; Custom keeps Width and Height as set.
enum class TgtPaperSize : std::uint8_t { Custom, A3, A4, A5, Letter, Legal };

// The page as printed, in pixels. Setting Orientation to a value different
// from the current one exchanges Width and Height, so that after it the
// settings describe the page the way it comes out of the printer.
class TgtPageSettings {
 public:
  // A4 held upright, margins of an inch, no bands.
  TgtPageSettings();

  TgtPaperSize PaperSize() const { return paperSize_; }
  // A named size sets Width and Height (portrait, then the orientation).
  void SetPaperSize(TgtPaperSize size);

  double Width() const { return width_; }
  void SetWidth(double value) { width_ = value; }
  double Height() const { return height_; }
  void SetHeight(double value) { height_ = value; }

  TgtOrientation Orientation() const { return orientation_; }
  void SetOrientation(TgtOrientation value);

  double LeftMargin() const { return left_; }
  void SetLeftMargin(double value) { left_ = value; }
  double RightMargin() const { return right_; }
  void SetRightMargin(double value) { right_ = value; }
  double TopMargin() const { return top_; }
  void SetTopMargin(double value) { top_ = value; }
  double BottomMargin() const { return bottom_; }
  void SetBottomMargin(double value) { bottom_ = value; }
  double HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(double value) { headerHeight_ = value; }
  double FooterHeight() const { return footerHeight_; }
  void SetFooterHeight(double value) { footerHeight_ = value; }

  // Where things go on a page with these settings, in pixels from the page's
  // top-left corner.
  TgtRect HeaderBand() const;
  TgtRect FooterBand() const;
  TgtRect TextArea() const;

 private:
  TgtPaperSize paperSize_ = TgtPaperSize::Custom;
  double width_ = 0;
  double height_ = 0;
  TgtOrientation orientation_ = TgtOrientation::Portrait;
  double left_ = 96;
  double right_ = 96;
  double top_ = 96;
  double bottom_ = 96;
  double headerHeight_ = 0;
  double footerHeight_ = 0;
};
