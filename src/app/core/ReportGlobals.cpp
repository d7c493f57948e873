#include "app/core/ReportGlobals.h"

#include "settings/Models.h"
#include "settings/PageSettings.h"

TReportGlobals::TReportGlobals(double pixelsPerInch) {
  InitUnitFactors(pixelsPerInch);
  pageSizes_ = std::make_unique<TStandardPageSizes>();
  StandardPageSizes = pageSizes_.get();
  model_ = std::make_unique<TReportModel>();
  ReportModel = model_.get();
}

TReportGlobals::~TReportGlobals() {
  ReportModel = nullptr;
  model_.reset();
  StandardPageSizes = nullptr;
  pageSizes_.reset();
}
