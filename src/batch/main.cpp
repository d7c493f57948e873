// reportgen-batch: the report of a content directory without any window.

#include <QCoreApplication>
#include <cstdio>

#include "ReportCore.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/BatchSignals.h"
#include "docengine/ExtraFonts.h"
#include "session/ReportSession.h"
#include "sharelib/components/VorLogging.h"

namespace {

void printTo(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: Ctrl+C at start-up ends the program with a word,
  // never silently.
  batchsignals::Install();
  QCoreApplication app(argc, argv);
  InstallTraceSinkFromEnvironment(QStringLiteral("reportgen-batch"));
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const TBatchParseResult parsed = ParseBatchArguments(arguments);
  if (!parsed.Error.isEmpty()) {
    printTo(stderr, QStringLiteral("reportgen-batch: %1 (see --help)\n").arg(parsed.Error));
    return beUsage;
  }
  if (parsed.Options.Help) {
    printTo(stdout, BatchUsage());
    return beDone;
  }
  if (parsed.Options.Version) {
    printTo(stdout, QStringLiteral("reportgen-batch %1\n").arg(ReportGeneratorVersion()));
    return beDone;
  }
  // Before any text is measured: the default main font's real face.
  AddExtraFonts();
  // The batch tool has no screen: 96 pixels per inch, 1920 pixels wide.
  TReportSession session(96);
  try {
    return RunBatch(parsed.Options, session);
  } catch (const std::exception& e) {
    printTo(stderr, QStringLiteral("reportgen-batch: %1\n").arg(QString::fromUtf8(e.what())));
    return beFailed;
  }
}
