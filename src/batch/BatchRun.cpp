#include "batch/BatchRun.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

#include "batch/BatchProgress.h"
#include "content/ProcessEvents.h"
#include "render/GeneratorThread.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/Components/ReportError.h"
#include "sharelib/Components/UserMessages.h"
#include "sharelib/Components/VorFormat.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// One line on stderr, as every message of the tool.
void printError(const QString& text) {
  QString line = text;
  line.replace(QLatin1String("\r\n"), QLatin1String(" "));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  std::fputs(QStringLiteral("reportgen-batch: %1\n").arg(line).toLocal8Bit().constData(), stderr);
}

void printOut(const QString& text) {
  std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
}

// An estimate as the main window shows it: one significant digit, then the
// nearest whole number.
QString estimateText(double value) {
  return QString::number(RoundHalfEven(RoundSignificant(1, value)));
}

QString settingsPath(const TBatchOptions& options) {
  return options.SettingsFile.isEmpty() ? ConfigFolder() + QStringLiteral("/config.xml")
                                        : options.SettingsFile;
}

bool reportExists(const TReportModel& model) {
  const QFileInfo info(model.OutputFileName);
  return model.ExportType == etHTML ? info.isDir() : info.exists() && !info.isDir();
}

// The report's target: for HTML its directory with the "content" folder.
// RTF and PDF files are created by the document engine, which replaces an
// earlier report only once the new one is complete.
bool prepareTarget(const TReportModel& model) {
  if (model.ExportType != etHTML) return true;
  if (QDir().mkpath(model.ReportFileName() + QStringLiteral("/content"))) return true;
  printError(
      QStringLiteral("Unable to create directory \"%1/content\".").arg(model.ReportFileName()));
  return false;
}

// After a failed run, the folders made for an HTML report go again: rmdir
// removes empty folders only, so nothing else can go with them.
void removeEmptyTarget(const TReportModel& model) {
  QDir().rmdir(model.ReportFileName() + QStringLiteral("/content"));
  QDir().rmdir(model.ReportFileName());
}

}  // namespace

void RequestBatchStop() {
  stopRequested = 1;
}

int RunBatch(const TBatchOptions& options) {
  TReportModel& model = *ReportModel;
  TGeneratorThread& generator = *GeneratorThread;

  const QString settings = settingsPath(options);
  if (!options.SettingsFile.isEmpty() && !QFileInfo(settings).isFile()) {
    printError(QStringLiteral("settings file \"%1\" not found").arg(settings));
    return beBadInput;
  }
  if (const QString problem = TCfgFile(settings).Load(model, *StandardPageSizes);
      !problem.isEmpty())
    printError(QStringLiteral("warning: %1").arg(problem));

  model.SetContentFile(QFileInfo(options.ContentFile).absoluteFilePath());
  model.SetOutputDir(QFileInfo(options.OutputDir).absoluteFilePath());
  model.ProjectFileName = options.Name;
  model.Description = options.Description;
  // A stored type beyond HTML selects HTML, as the main window's choice does.
  model.ExportType = options.Format.value_or(model.ExportType > etHTML ? etHTML : model.ExportType);

  if (!QFileInfo(model.ContentFile).isFile()) {
    printError(QStringLiteral("content index \"%1\" not found").arg(options.ContentFile));
    return beBadInput;
  }
  try {
    generator.LoadChapters();
  } catch (const std::exception& e) {
    printError(QString::fromUtf8(e.what()));
    return beBadInput;
  }

  if (options.Estimate) {
    printOut(QStringLiteral("~%1 pages").arg(estimateText(2.0 * generator.EstimatePages())));
    printOut(QStringLiteral("~%1 Mb").arg(estimateText(generator.EstimateSize() * 2 / 1048576)));
    return beDone;
  }

  if (!QFileInfo(options.OutputDir).isDir()) {
    printError(QStringLiteral("output directory \"%1\" not found").arg(options.OutputDir));
    return beBadInput;
  }
  model.UpdateOutputFileName();
  if (reportExists(model)) {
    if (options.IfExists == TIfExists::Fail) {
      printError(QStringLiteral("report \"%1\" exists (use --if-exists overwrite or rename)")
                     .arg(model.OutputFileName));
      return beExists;
    }
    model.Overwrite = options.IfExists == TIfExists::Overwrite;
  }
  const bool targetExisted = QFileInfo::exists(model.ReportFileName());
  if (!prepareTarget(model)) return beFailed;
  model.PageSettings.SetMeasureUnit(umPixels);

  const bool showProgress = !options.Quiet && isatty(STDERR_FILENO);
  TBatchProgress progress(showProgress);
  const auto pollStop = [&generator] {
    if (stopRequested) generator.Stop();
  };
  SetProcessEventsHook(pollStop);
  generator.OnProgress = [&](TGeneratorThread& sender) {
    pollStop();
    progress.Show(sender.CurrentIndex, sender.ChapterCount(), sender.CurrentChapter->Description());
  };
  // The content directory goes only after a complete run: an interrupted
  // batch run keeps its input.
  generator.RemoveContent = false;
  SetMessagePresenter([](TMessageKind, const QString& text, const QString&) {
    printError(text);
    return 1;
  });
  stopRequested = 0;
  auto previousHandler = std::signal(SIGINT, [](int) {
    RequestBatchStop();
    std::signal(SIGINT, SIG_DFL);  // a second Ctrl+C ends the program at once
  });
  generator.Start();
  std::signal(SIGINT, previousHandler);
  SetProcessEventsHook(nullptr);
  progress.Finish();

  if (!generator.FatalError.isEmpty()) {
    printError(QStringLiteral("the report \"%1\" failed: %2")
                   .arg(model.ReportFileName(), generator.FatalError));
    if (!targetExisted) removeEmptyTarget(model);
    return beFailed;
  }
  if (!generator.Succeeded) {
    if (!targetExisted) removeEmptyTarget(model);
    return beFailed;
  }
  if (generator.Terminated()) {
    printError(QStringLiteral("stopped; the report \"%1\" holds the chapters rendered so far")
                   .arg(model.ReportFileName()));
    return beInterrupted;
  }
  if (!options.KeepContent) {
    generator.CleanUpContent();
    if (!generator.CleanupError.isEmpty())
      printError(QStringLiteral("warning: %1").arg(generator.CleanupError));
  }
  if (!options.Quiet) printOut(model.ReportFileName());
  return beDone;
}
