#include "session/ReportEstimate.h"

#include "render/GeneratorThread.h"
#include "sharelib/Components/VorFormat.h"

namespace {

constexpr double kBytesPerMegabyte = 1048576;

QString figure(double value) {
  return QString::number(RoundHalfEven(RoundSignificant(1, value)));
}

}  // namespace

TReportEstimate EstimateReport(TGeneratorThread& generator,
                               const std::function<QString(const QString&)>& word) {
  const auto unit = [&word](const QString& text) { return word ? word(text) : text; };
  // Both figures are shown doubled: the estimates err on the small side.
  const double pages = 2.0 * generator.EstimatePages();
  const double megabytes = generator.EstimateSize() * 2 / kBytesPerMegabyte;
  return {QStringLiteral("~") + figure(pages) + QLatin1Char(' ') + unit(QStringLiteral("pages")),
          QStringLiteral("~") + figure(megabytes) + QLatin1Char(' ') + unit(QStringLiteral("Mb"))};
}
