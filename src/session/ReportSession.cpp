#include "session/ReportSession.h"

TReportSession::TUnitSetup::TUnitSetup(double pixelsPerInch) {
  InitUnitFactors(pixelsPerInch);
}

TReportSession::TReportSession(double pixelsPerInch) : unitSetup_(pixelsPerInch) {
  ReportModel.SetPageIndex(ReportModel.PageIndex, StandardPageSizes);
}

TReportSession::~TReportSession() {
  // A generator that never ran does none of its work when it goes.
  GeneratorThread.Stop();
}
