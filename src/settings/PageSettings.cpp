/*
 * Converts page lengths between units through one shared table of factors, and derives captions
 * and the usable text area from the stored pixels. InitUnitFactors replaces the table, and later
 * conversions read the new one, while lengths already stored keep their pixel values. Captions
 * convert, format and translate at each call, so they follow the current factors and language.
 */
#include "settings/PageSettings.h"

#include <utility>

#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

const std::array<const char*, 3> MeasureUnitNames = {"cm", "inches", "pixels"};
const std::array<const char*, 2> OrientationNames = {"portrait", "landscape"};

namespace {

struct TFactorState {
  TUnitFactors factors{};
  double ppi = 0;
};

// The row is the unit converted from, the column the unit converted to. At 96 pixels per inch a
// centimetre is 96 / 2.54 = 37.795 pixels. The last row divides by ppi, so it must not be zero.
TUnitFactors buildFactors(double ppi) {
  const long double p = ppi;
  TUnitFactors f{};
  f[umCm] = {1.0, 0.3937007874015748, static_cast<double>(p / 2.54L)};
  f[umInches] = {2.54, 1.0, static_cast<double>(p)};
  f[umPixels] = {static_cast<double>(2.54L / p), static_cast<double>(1.0L / p), 1.0};
  return f;
}

// Built on first use, so a conversion made before InitUnitFactors finds the factors for 96.
TFactorState& factorState() {
  static TFactorState state{buildFactors(96), 96};
  return state;
}

// A width of 793.7 pixels reads "794" in pixels and, at 96 per inch, "21.00" in centimetres.
QString sizeText(double value, TMeasureUnit unit) {
  if (unit == umPixels) return QString::number(RoundHalfEven(value));
  return FormatFixed(value, 2);
}

// The A4 entry of the standard list: the default page of new page settings.
constexpr double kA4Width = 793.7;
constexpr double kA4Height = 1122.52;

}  // namespace

const TUnitFactors& UnitFactors() {
  return factorState().factors;
}

void InitUnitFactors(double pixelsPerInch) {
  factorState() = {buildFactors(pixelsPerInch), pixelsPerInch};
}

double ScreenPixelsPerInch() {
  return factorState().ppi;
}

double ConvertUnit(TMeasureUnit from, TMeasureUnit to, double value) {
  return value * UnitFactors()[from][to];
}

TPageSize::TPageSize(QString name, double width, double height)
    : Name(std::move(name)), Height(height), Width(width) {}

QString MeasureUnitName(TMeasureUnit unit) {
  // A value beyond the enum is named as pixels instead of reading past the array.
  return TranslateText(QString::fromLatin1(MeasureUnitNames[unit <= umPixels ? unit : umPixels]));
}

QString TPageSize::DisplayName() const {
  // The names are kept in English and put in the user's language where they
  // are shown, so that a language chosen after the list was made applies.
  return TranslateText(Name);
}

QString TPageSize::Caption(TMeasureUnit unit, bool withName) const {
  const QString w = sizeText(ConvertUnit(umPixels, unit, Width), unit);
  const QString h = sizeText(ConvertUnit(umPixels, unit, Height), unit);
  const QString size = QStringLiteral("%1x%2 %3").arg(w, h, MeasureUnitName(unit));
  return withName ? DisplayName() + QLatin1Char(' ') + size : size;
}

TStandardPageSizes::TStandardPageSizes() {
  const auto add = [this](const char* name, double width, double height) {
    items_.push_back(std::make_unique<TPageSize>(QString::fromLatin1(name), width, height));
  };
  // The position is the index: A4 is 1, and CustomIndex takes the last entry, so Custom must stay
  // at the end.
  add("A3", 1122.52, 1587.4);
  add("A4", kA4Width, kA4Height);
  add("Letter", 816, 1056);
  add("Legal", 816, 1344);
  add("Custom", 816, 1122.52);
}

// Copying is deleted for this class, so a new margin field must be added here or it is lost.
void TMargins::Assign(const TMargins& source) {
  LeftPx = source.LeftPx;
  RightPx = source.RightPx;
  TopPx = source.TopPx;
  BottomPx = source.BottomPx;
}

TPageSettings::TPageSettings() : pageSize_(QStringLiteral("A4"), kA4Width, kA4Height) {}

void TPageSettings::Assign(const TPageSettings& source) {
  pageSize_.Assign(source.pageSize_);
  orientation_ = source.orientation_;
  measureUnit_ = source.measureUnit_;
  margins_.Assign(source.margins_);
}

QString TPageSettings::Caption() const {
  return pageSize_.Caption(measureUnit_, true) + QLatin1Char(' ') +
         TranslateText(QString::fromLatin1(OrientationNames[orientation_]));
}

double TPageSettings::ContentWidth() const {
  if (orientation_ == poPortrait) return pageSize_.Width - margins_.LeftPx - margins_.RightPx;
  // The size is stored upright, so on landscape paper the height runs across and the top and
  // bottom margins go with it. A4 with the default margins gives 1122.52 - 94 - 94 - 20 = 914.52.
  return pageSize_.Height - margins_.TopPx - margins_.BottomPx - 20;
}

double TPageSettings::ContentHeight() const {
  if (orientation_ == poPortrait) return pageSize_.Height - margins_.TopPx - margins_.BottomPx;
  return pageSize_.Width - margins_.LeftPx - margins_.RightPx;
}
