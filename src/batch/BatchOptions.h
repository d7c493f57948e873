#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "batch/BatchReportOptions.h"
#include "settings/Models.h"
#include "settings/ReportTarget.h"

struct TBatchOptions {
  QString ContentFile;
  QString OutputDir;
  QString Name;
  QString Description;
  std::optional<TExportType> Format;  // unset: the settings file's export type
  TIfExists IfExists = ieFail;
  bool RemoveContent = false;
  bool Strict = false;
  QString SettingsFile;  // empty: the user's settings file
  TReportOptions Report;
  bool PrintSettings = false;
  bool Estimate = false;
  bool Quiet = false;
  bool Help = false;
  bool Version = false;
};

struct TBatchParseResult {
  TBatchOptions Options;
  QString Error;  // empty when the command line is usable
};

// Parses the arguments after the program path. "--opt value" and
// "--opt=value" are both accepted.
TBatchParseResult ParseBatchArguments(const QStringList& arguments);

QString BatchUsage();
