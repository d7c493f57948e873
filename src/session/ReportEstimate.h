#pragma once

#include <QString>

class TGeneratorThread;

// The page and size estimates as the main window and --estimate show them:
// "~4 pages" and "~12 Mb". Each figure is rounded to one significant digit,
// then to the nearest whole number (halves to the even one).
struct TReportEstimate {
  QString Pages;
  QString Size;
};

// The estimates of the chapters the generator holds, for the model's export
// type, each put into its text at "%1" (the texts in the user's language
// where they are shown translated: the tilde is one the language's fonts
// draw as a tilde).
TReportEstimate EstimateReport(TGeneratorThread& generator,
                               const QString& pagesText = QStringLiteral("~%1 pages"),
                               const QString& sizeText = QStringLiteral("~%1 Mb"));
