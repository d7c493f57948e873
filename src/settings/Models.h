#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "settings/ExportFormat.h"
#include "settings/Font.h"
#include "settings/PageSettings.h"

enum TCellColors : std::uint8_t { ccNone = 0, ccAlternatingRows = 1, ccAlternatingColumns = 2 };

// The table style: cell border lines, and rows or columns shaded alternately.
class TTableSettings {
 public:
  void Assign(const TTableSettings& source) { *this = source; }
  std::uint8_t Border = 0;
  std::uint8_t Colors = ccAlternatingRows;
};

// Everything that describes the one report of a run.
class TReportModel {
 public:
  TReportModel();
  TReportModel(const TReportModel&) = delete;
  TReportModel& operator=(const TReportModel&) = delete;

  QString ContentFile;
  QString OutputDir;
  QString ProjectFileName;
  TExportType ExportType = etRTF;
  QString Description;
  TFont ChapterFont;
  TFont HeaderFont;
  TFont MainFont;
  TFont ContentFont;
  TTableSettings TableSettings;
  TPageSettings PageSettings;
  int PageIndex = 1;
  QString OutputFileName;
  QString NumberedFileName;
  bool Overwrite = true;
  // Where an HTML report that replaces an earlier one is built, beside it,
  // until it takes the earlier one's place whole; empty when the report is
  // written at its own name.
  QString BuildFileName;

  void SetContentFile(const QString& path) { ContentFile = path; }
  // Stores dir with a path delimiter appended when it lacks one.
  void SetOutputDir(const QString& dir);
  // The main font, and the three fonts derived from it.
  void SetMainFont(const TFont& font);
  // Stores the index; a standard index also copies that page size.
  void SetPageIndex(int index, const TStandardPageSizes& sizes);
  // Recomputes OutputFileName and NumberedFileName (the first free numbered
  // name) from OutputDir, ProjectFileName and ExportType.
  void UpdateOutputFileName();
  // The report path with the counter n ("Dam_2.rtf"); without one for 0.
  QString NumberedOutputFileName(long long n) const;
  const QString& ReportFileName() const { return Overwrite ? OutputFileName : NumberedFileName; }
  // Where the report's files are written now.
  const QString& WriteFileName() const {
    return BuildFileName.isEmpty() ? ReportFileName() : BuildFileName;
  }
};

// "Tahoma 10 " (name, size, and a trailing blank).
QString FontCaption(const TFont& font);
