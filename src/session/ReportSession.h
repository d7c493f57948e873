#pragma once

#include "content/WorkControl.h"
#include "render/GeneratorThread.h"
#include "settings/Models.h"
#include "settings/PageSettings.h"

// What one run of a program works on: the paper sizes, the report's model,
// the pace and the stop of the work, and the generator that makes the
// report. Each program's main makes one and hands it down; nothing reaches
// it otherwise. The unit factors are set from the screen's pixels per inch
// first, since the page sizes are built with them.
class TReportSession {
 public:
  explicit TReportSession(double pixelsPerInch);
  ~TReportSession();
  TReportSession(const TReportSession&) = delete;
  TReportSession& operator=(const TReportSession&) = delete;

 private:
  // Runs before the members are built.
  struct TUnitSetup {
    explicit TUnitSetup(double pixelsPerInch);
  } unitSetup_;

 public:
  TStandardPageSizes StandardPageSizes;
  TReportModel ReportModel;
  TWorkControl Work;
  TGeneratorThread GeneratorThread{ReportModel, Work};
};
