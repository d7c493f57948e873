#pragma once

#include <memory>

class TStandardPageSizes;
class TReportModel;
class TGeneratorThread;

// The start-up object: creates the program's globals in their order
// (StandardPageSizes with the unit factors, ReportModel, GeneratorThread) and
// frees them in reverse when it goes out of scope.
class TReportGlobals {
 public:
  explicit TReportGlobals(double pixelsPerInch);
  ~TReportGlobals();
  TReportGlobals(const TReportGlobals&) = delete;
  TReportGlobals& operator=(const TReportGlobals&) = delete;

 private:
  std::unique_ptr<TStandardPageSizes> pageSizes_;
  std::unique_ptr<TReportModel> model_;
  std::unique_ptr<TGeneratorThread> generator_;
};
