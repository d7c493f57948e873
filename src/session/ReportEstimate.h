#pragma once

#include <QString>
#include <functional>

class TGeneratorThread;

// The page and size estimates as the main window and --estimate show them:
// "~4 pages" and "~12 Mb". Each figure is rounded to one significant digit,
// then to the nearest whole number (halves to the even one).
struct TReportEstimate {
  QString Pages;
  QString Size;
};

// The estimates of the chapters the generator holds, for the model's export
// type. word gives the unit words ("pages", "Mb") in the user's language;
// without it they stay as written.
TReportEstimate EstimateReport(TGeneratorThread& generator,
                               const std::function<QString(const QString&)>& word = {});
