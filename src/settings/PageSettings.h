#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Page geometry. Every length is stored in screen pixels; the measure unit
// only decides how lengths are shown and entered.

enum TMeasureUnit : std::uint8_t { umCm = 0, umInches = 1, umPixels = 2 };
enum TPrinterOrientation : std::uint8_t { poPortrait = 0, poLandscape = 1 };

extern const std::array<const char*, 3> MeasureUnitNames;
// The unit's name in the user's language ("cm", "inches", "pixels").
QString MeasureUnitName(TMeasureUnit unit);
extern const std::array<const char*, 2> OrientationNames;

// [from][to] conversion factors, built once at start-up from the screen's
// pixels per inch (96 until then, and in the batch tool and tests).
using TUnitFactors = std::array<std::array<double, 3>, 3>;
const TUnitFactors& UnitFactors();
void InitUnitFactors(double pixelsPerInch);
double ScreenPixelsPerInch();

double ConvertUnit(TMeasureUnit from, TMeasureUnit to, double value);

class TPageSize {
 public:
  TPageSize(QString name, double width, double height);
  TPageSize(const TPageSize& source) = default;
  TPageSize& operator=(const TPageSize&) = default;
  void Assign(const TPageSize& source) { *this = source; }

  // The name in the user's language ("Carta" for "Letter").
  QString DisplayName() const;
  // "A4 21.00x29.70 cm", or without the name "21.00x29.70 cm"; width first,
  // for the paper held upright.
  QString Caption(TMeasureUnit unit, bool withName) const;

  QString Name;
  double Height;
  double Width;
};

// The fixed list of paper sizes; the last entry is the user-defined one.
class TStandardPageSizes {
 public:
  TStandardPageSizes();
  TPageSize& Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TPageSize& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  int CustomIndex() const { return Count() - 1; }
  TPageSize& CustomSize() { return Items(CustomIndex()); }
  const TPageSize& CustomSize() const { return Items(CustomIndex()); }

 private:
  std::vector<std::unique_ptr<TPageSize>> items_;
};

// The four margins in pixels, whatever unit they are shown in.
class TMargins {
 public:
  TMargins() = default;
  TMargins(const TMargins&) = delete;
  TMargins& operator=(const TMargins&) = delete;
  void Assign(const TMargins& source);

  double LeftPx = 132;
  double RightPx = 94;
  double TopPx = 94;
  double BottomPx = 94;
};

class TPageSettings {
 public:
  TPageSettings();
  TPageSettings(const TPageSettings&) = delete;
  TPageSettings& operator=(const TPageSettings&) = delete;
  void Assign(const TPageSettings& source);

  TPageSize& PageSize() { return pageSize_; }
  const TPageSize& PageSize() const { return pageSize_; }
  TMargins& Margins() { return margins_; }
  const TMargins& Margins() const { return margins_; }
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }
  TMeasureUnit MeasureUnit() const { return measureUnit_; }
  // Stores the unit only; no length is converted.
  void SetMeasureUnit(TMeasureUnit unit) { measureUnit_ = unit; }

  // "A4 21.00x29.70 cm landscape".
  QString Caption() const;
  // The usable text area in pixels, whatever the measure unit.
  double ContentWidth() const;
  double ContentHeight() const;

 private:
  TPageSize pageSize_;
  TPrinterOrientation orientation_ = poLandscape;
  TMargins margins_;
  TMeasureUnit measureUnit_ = umPixels;
};
