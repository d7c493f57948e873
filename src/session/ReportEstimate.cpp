/*
 * Turns the generator's raw page and byte estimates into display text by doubling and rounding
 * them and filling in "%1".
 */
#include "session/ReportEstimate.h"

#include "render/GeneratorThread.h"
#include "sharelib/components/VorFormat.h"

namespace {

constexpr double kBytesPerMegabyte = 1048576;

// A size of 14 is shown as 10; 0.4 passes the first rounding unchanged and becomes 0 in the
// second.
QString figure(double value) {
  return QString::number(RoundHalfEven(RoundSignificant(1, value)));
}

}  // namespace

TReportEstimate EstimateReport(TGeneratorThread& generator, const QString& pagesText,
                               const QString& sizeText) {
  // Both figures are shown doubled: the estimates err on the small side.
  const double pages = 2.0 * generator.EstimatePages();
  const double megabytes = generator.EstimateSize() * 2 / kBytesPerMegabyte;
  return {QString(pagesText).replace(QLatin1String("%1"), figure(pages)),
          QString(sizeText).replace(QLatin1String("%1"), figure(megabytes))};
}
