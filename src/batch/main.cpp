// reportgen-batch: the report of a content directory without any window.

#include <QCoreApplication>
#include <cstdio>

#include "ReportCore.h"
#include "batch/BatchOptions.h"

namespace {

void printTo(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const TBatchParseResult parsed = ParseBatchArguments(arguments);
  if (!parsed.Error.isEmpty()) {
    printTo(stderr, QStringLiteral("reportgen-batch: %1 (see --help)\n").arg(parsed.Error));
    return kExitUsage;
  }
  if (parsed.Options.Help) {
    printTo(stdout, BatchUsage());
    return 0;
  }
  if (parsed.Options.Version) {
    printTo(stdout, QStringLiteral("reportgen-batch %1\n").arg(ReportGeneratorVersion()));
    return 0;
  }
  printTo(stderr, QStringLiteral("reportgen-batch: the renderers are not built yet\n"));
  return kExitUsage;
}
