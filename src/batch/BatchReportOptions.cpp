/*
 * Turns the text of the report options into values in a TReportOptions, then lays those values
 * over a report model. Each parser checks its whole text before it stores anything, so a refused
 * value leaves options as it was, and an empty return means success. Lengths become pixels while
 * they are parsed, so ApplyReportOptions handles no units. It changes only what was given, and has
 * to run after the settings are loaded, or they would overwrite the options. Whether the margins
 * fit is checked there, because that depends on paper, orientation and margins together.
 */
#include "batch/BatchReportOptions.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

constexpr double kPixelsPerInch = 96;

// Pixels per unit; 0 for a unit this program does not know.
double pixelsPer(const QString& unit) {
  if (unit == QLatin1String("mm")) return kPixelsPerInch / 25.4;
  if (unit == QLatin1String("cm")) return kPixelsPerInch / 2.54;
  if (unit == QLatin1String("in")) return kPixelsPerInch;
  if (unit == QLatin1String("px")) return 1;
  return 0;
}

// A number with an optional unit after it ("2.5cm", "12"); false when the
// text is neither.
bool splitLength(const QString& text, double& number, QString& unit) {
  // The pattern has no place for a sign or an exponent, so a negative length is refused here. Any
  // run of letters passes as a unit; an unknown one is found later, when pixelsPer returns 0.
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)\\s*([a-zA-Z]*)\\s*$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  number = match.captured(1).toDouble();
  unit = match.captured(2).toLower();
  return true;
}

const char* const kUnits = "mm, cm, in or px";

}  // namespace

QString ParsePaper(const QString& text, TReportOptions& options) {
  // The position in this list is the page index that gets stored, so the order must not change.
  static const char* const names[] = {"a3", "a4", "letter", "legal"};
  const QString name = text.trimmed().toLower();
  for (int i = 0; i < 4; ++i)
    if (name == QLatin1String(names[i])) {
      options.PageIndex = i;
      return {};
    }
  const QStringList sides = name.split(QLatin1Char('x'));
  double width = 0, height = 0;
  QString widthUnit, unit;
  // The width may leave out its unit and take the height's, but a different one is refused:
  // "210x297mm" is read, "21cmx297mm" is not.
  if (sides.size() != 2 || !splitLength(sides[0], width, widthUnit) ||
      !splitLength(sides[1], height, unit) || !(widthUnit.isEmpty() || widthUnit == unit))
    return QStringLiteral(
               "--paper must be A3, A4, Letter, Legal or WIDTHxHEIGHT with a unit (%1), not "
               "\"%2\"")
        .arg(QLatin1String(kUnits), text);
  // For "210x297mm" the factor is 96 / 25.4, about 3.78, which gives roughly 793.7 x 1122.5
  // pixels. A factor of 0 covers both a missing and an unknown unit.
  const double factor = pixelsPer(unit);
  if (factor == 0)
    return QStringLiteral("--paper \"%1\" needs a unit: %2").arg(text, QLatin1String(kUnits));
  width *= factor;
  height *= factor;
  // splitLength lets 0 through, so an empty side has to be caught here.
  if (!(width > 0 && height > 0 && width <= kLongestLengthPx && height <= kLongestLengthPx))
    return QStringLiteral("--paper \"%1\": each side must be more than 0 and at most %2 px")
        .arg(text)
        .arg(kLongestLengthPx);
  options.PageIndex = 4;
  options.CustomWidth = width;
  options.CustomHeight = height;
  return {};
}

QString ParseOrientation(const QString& text, TReportOptions& options) {
  const QString name = text.trimmed().toLower();
  if (name == QLatin1String("portrait"))
    options.Orientation = poPortrait;
  else if (name == QLatin1String("landscape"))
    options.Orientation = poLandscape;
  else
    return QStringLiteral("--orientation must be portrait or landscape, not \"%1\"").arg(text);
  return {};
}

QString ParseMargins(const QString& text, TReportOptions& options) {
  const QStringList parts = text.split(QLatin1Char(','));
  std::array<double, 4> values{};
  std::array<QString, 4> units;
  // With any other number of parts the loop below never runs, which keeps parts[i] within the
  // list.
  bool readable = parts.size() == 4;
  for (int i = 0; readable && i < 4; ++i)
    readable = splitLength(parts[i], values[i], units[i]);
  if (!readable)
    return QStringLiteral(
               "--margins must be four lengths LEFT,TOP,RIGHT,BOTTOM with a unit (%1), not "
               "\"%2\"")
        .arg(QLatin1String(kUnits), text);
  // A length without a unit takes the unit of the last one.
  for (int i = 0; i < 4; ++i) {
    // "1in,10,10,20mm" gives about 96, 37.8, 37.8 and 75.6 pixels. The last length must carry a
    // unit itself, even when the others do.
    const QString unit = units[i].isEmpty() ? units[3] : units[i];
    const double factor = pixelsPer(unit);
    if (factor == 0)
      return QStringLiteral("--margins \"%1\" needs a unit: %2").arg(text, QLatin1String(kUnits));
    values[i] *= factor;
    // Zero is a valid margin, unlike a zero paper side, so only the upper limit is tested.
    if (values[i] > kLongestLengthPx)
      return QStringLiteral("--margins \"%1\": each margin must be at most %2 px")
          .arg(text)
          .arg(kLongestLengthPx);
  }
  options.Margins = values;
  return {};
}

QString ParseFont(const QString& text, TReportOptions& options) {
  const QString trimmed = text.trimmed();
  // Font names may contain blanks, so the last one separates the size: "DejaVu Sans 10" gives
  // "DejaVu Sans" and 10. Without a blank the name stays empty and the text is refused.
  const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
  bool isNumber = false;
  const int size = blank < 0 ? 0 : trimmed.mid(blank + 1).toInt(&isNumber);
  const QString name = blank < 0 ? QString() : trimmed.left(blank).trimmed();
  if (name.isEmpty() || !isNumber)
    return QStringLiteral(
               "--font must be a font name and a size in points, as in \"DejaVu Sans "
               "10\", not \"%1\"")
        .arg(text);
  if (size < kSmallestFontSize || size > kLargestFontSize)
    return QStringLiteral("--font \"%1\": the size must be %2 to %3 points")
        .arg(text)
        .arg(kSmallestFontSize)
        .arg(kLargestFontSize);
  options.FontName = name;
  options.FontSize = size;
  return {};
}

QString ParseTableStyle(const QString& text, TReportOptions& options) {
  const QStringList parts = text.trimmed().toLower().split(QLatin1Char(','));
  const QString colors = parts.value(0).trimmed();
  std::optional<TCellColors> scheme;
  if (colors == QLatin1String("none")) scheme = ccNone;
  if (colors == QLatin1String("rows")) scheme = ccAlternatingRows;
  if (colors == QLatin1String("columns")) scheme = ccAlternatingColumns;
  const bool border = parts.size() == 2 && parts[1].trimmed() == QLatin1String("border");
  // A second part must be exactly "border", so "rows," with nothing after the comma is an error
  // too.
  if (!scheme || parts.size() > 2 || (parts.size() == 2 && !border))
    return QStringLiteral(
               "--table-style must be none, rows or columns, each with an optional "
               "\",border\", not \"%1\"")
        .arg(text);
  options.Colors = scheme;
  // Stored in either case: plain "rows" turns off a border that the settings file had turned on.
  options.Border = border ? 1 : 0;
  return {};
}

QString ApplyReportOptions(const TReportOptions& options, TReportModel& model,
                           TStandardPageSizes& pageSizes) {
  if (options.PageIndex) {
    // The custom size goes in first, so that pageSizes already holds it when it is passed to
    // SetPageIndex.
    if (*options.PageIndex == pageSizes.CustomIndex()) {
      pageSizes.CustomSize().Width = options.CustomWidth;
      pageSizes.CustomSize().Height = options.CustomHeight;
    }
    model.SetPageIndex(*options.PageIndex, pageSizes);
  }
  TPageSettings& page = model.PageSettings;
  if (options.Orientation) page.SetOrientation(*options.Orientation);
  if (options.Margins) {
    TMargins& margins = page.Margins();
    margins.LeftPx = (*options.Margins)[0];
    margins.TopPx = (*options.Margins)[1];
    margins.RightPx = (*options.Margins)[2];
    margins.BottomPx = (*options.Margins)[3];
  }
  if (options.FontName) {
    // Working on a copy keeps the font's other attributes; only name and size are replaced.
    TFont font = model.MainFont;
    font.Name = *options.FontName;
    font.Size = options.FontSize;
    model.SetMainFont(font);
  }
  if (options.Colors) model.TableSettings.Colors = *options.Colors;
  if (options.Border) model.TableSettings.Border = *options.Border;

  // Runs only when a page option was given, so margins that come from the settings file alone are
  // not refused here. The model has already been changed by then, so the caller must give up the
  // run on an error, as RunBatch does.
  if ((options.PageIndex || options.Orientation || options.Margins) &&
      !(page.ContentWidth() > 0 && page.ContentHeight() > 0)) {
    const QString error =
        QStringLiteral(
            "%1: the margins (%2, %3, %4, %5 px) leave no room for text on the page "
            "(%6 x %7 px, %8)")
            .arg(options.Margins ? QStringLiteral("--margins")
                                 : QStringLiteral("--paper or --orientation"))
            .arg(page.Margins().LeftPx)
            .arg(page.Margins().TopPx)
            .arg(page.Margins().RightPx)
            .arg(page.Margins().BottomPx)
            .arg(page.PageSize().Width)
            .arg(page.PageSize().Height)
            .arg(QLatin1String(OrientationNames[page.Orientation()]));
    return error;
  }
  return {};
}
