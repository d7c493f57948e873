#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "settings/Models.h"
#include "settings/ReportTarget.h"

struct TBatchOptions {
  QString ContentFile;
  QString OutputDir;
  QString Name;
  QString Description;
  std::optional<TExportType> Format;  // unset: the settings file's export type
  TIfExists IfExists = ieFail;
  bool KeepContent = false;
  QString SettingsFile;  // empty: the user's settings file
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
