#pragma once

#include <QString>
#include <array>
#include <optional>

#include "settings/Models.h"
#include "settings/SettingsBounds.h"

// The report options of the batch tool's command line. Each overrides the
// settings file for one run; nothing is written back.
struct TReportOptions {
  // --paper: a standard size (0 A3, 1 A4, 2 Letter, 3 Legal) or the custom
  // size (4) of CustomWidth x CustomHeight pixels.
  std::optional<int> PageIndex;
  double CustomWidth = 0;
  double CustomHeight = 0;
  std::optional<TPrinterOrientation> Orientation;
  // --margins in pixels: left, top, right, bottom.
  std::optional<std::array<double, 4>> Margins;
  // --font "NAME SIZE".
  std::optional<QString> FontName;
  int FontSize = 0;
  // --table-style none|rows|columns[,border].
  std::optional<TCellColors> Colors;
  std::optional<std::uint8_t> Border;
};

// Each reads one option's value into options and returns an error text
// naming the option, or nothing. Lengths take a unit: mm, cm, in or px
// (96 px to the inch).
QString ParsePaper(const QString& text, TReportOptions& options);
QString ParseOrientation(const QString& text, TReportOptions& options);
QString ParseMargins(const QString& text, TReportOptions& options);
QString ParseFont(const QString& text, TReportOptions& options);
QString ParseTableStyle(const QString& text, TReportOptions& options);

// Puts the options into the model (and the custom size into pageSizes).
// An error text when the page then leaves no room for text.
QString ApplyReportOptions(const TReportOptions& options, TReportModel& model,
                           TStandardPageSizes& pageSizes);
