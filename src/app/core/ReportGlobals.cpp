/*
 * Builds the objects in order of dependence and publishes each through a global pointer that does
 * not own it.
 */
#include "app/core/ReportGlobals.h"

#include "render/GeneratorThread.h"
#include "settings/Models.h"
#include "settings/PageSettings.h"

TReportGlobals::TReportGlobals(double pixelsPerInch) {
  InitUnitFactors(pixelsPerInch);
  pageSizes_ = std::make_unique<TStandardPageSizes>();
  StandardPageSizes = pageSizes_.get();
  model_ = std::make_unique<TReportModel>();
  ReportModel = model_.get();
  // The generator is given the model, so the model has to exist before it and outlive it.
  generator_ = std::make_unique<TGeneratorThread>(*model_);
  GeneratorThread = generator_.get();
}

TReportGlobals::~TReportGlobals() {
  // A generator that never ran does none of its work when it goes.
  if (generator_) generator_->Stop();
  GeneratorThread = nullptr;
  generator_.reset();
  ReportModel = nullptr;
  model_.reset();
  StandardPageSizes = nullptr;
  pageSizes_.reset();
}
