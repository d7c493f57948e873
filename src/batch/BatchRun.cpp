#include "batch/BatchRun.h"

#include <unistd.h>
#include <QFileInfo>

#include "batch/BatchMessages.h"
#include "batch/BatchProgress.h"
#include "batch/BatchSignals.h"
#include "content/ProcessEvents.h"
#include "render/GeneratorThread.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "settings/ReportTarget.h"
#include "sharelib/Components/UserMessages.h"
#include "sharelib/Components/VorFormat.h"

namespace {

// An estimate as the main window shows it: one significant digit, then the
// nearest whole number.
QString estimateText(double value) {
  return QString::number(RoundHalfEven(RoundSignificant(1, value)));
}

QString settingsPath(const TBatchOptions& options) {
  return options.SettingsFile.isEmpty() ? ConfigFolder() + QStringLiteral("/config.xml")
                                        : options.SettingsFile;
}

// Ctrl+C reaches the run here: the first stops it, the second gives it up.
void pollStop(TGeneratorThread& generator) {
  const int requests = batchsignals::StopRequests();
  if (requests >= 2)
    generator.Abandon();
  else if (requests == 1)
    generator.Stop();
}

// Renders the report into the place target holds; the exit code.
int renderReport(const TBatchOptions& options, TReportTarget& target) {
  TReportModel& model = *ReportModel;
  TGeneratorThread& generator = *GeneratorThread;
  const QString report = target.FileName();
  model.PageSettings.SetMeasureUnit(umPixels);

  TBatchProgress progress(!options.Quiet && isatty(STDERR_FILENO));
  SetProcessEventsHook([&] {
    pollStop(generator);
    progress.ShowTable(generator.TableProgress());
  });
  generator.OnProgress = [&](TGeneratorThread& sender) {
    pollStop(sender);
    progress.Show(sender.CurrentIndex, sender.ChapterCount(), sender.CurrentChapter->Description());
  };
  // The content directory goes only after a complete run, and only when
  // asked: an interrupted batch run keeps its input.
  generator.RemoveContent = false;
  SetMessagePresenter([&progress](TMessageKind, const QString& text, const QString&) {
    progress.Finish();
    PrintError(text);
    return 1;
  });
  if (batchsignals::StopRequests() > 0) generator.Stop();
  generator.Start();
  SetProcessEventsHook(nullptr);
  progress.Finish();

  const TStopPoint& stop = generator.StopPoint();
  const bool written =
      generator.FatalError.isEmpty() && generator.Succeeded && stop.ReportWritten();
  if (written)
    target.Keep();
  else
    target.Release();
  batchsignals::SetExitMessage(
      written ? QStringLiteral("stopped after the report \"%1\" was written").arg(report)
              : QStringLiteral("stopped; no report was written"));
  batchsignals::EndRun();

  if (!generator.FatalError.isEmpty()) {
    PrintError(QStringLiteral("the report \"%1\" failed: %2")
                   .arg(report, MessagePart(generator.FatalError)));
    return beFailed;
  }
  if (!generator.Succeeded) return beFailed;
  if (generator.Terminated()) {
    PrintError(StopMessage(stop, generator.Chapters, report));
    return 128 + batchsignals::StopSignal();
  }
  if (!options.KeepContent) {
    generator.CleanUpContent();
    if (!generator.CleanupError.isEmpty()) PrintWarning(generator.CleanupError);
  }
  if (!options.Quiet) PrintOut(report);
  return beDone;
}

}  // namespace

int RunBatch(const TBatchOptions& options) {
  TReportModel& model = *ReportModel;
  TGeneratorThread& generator = *GeneratorThread;

  const QString settings = settingsPath(options);
  if (!options.SettingsFile.isEmpty() && !QFileInfo(settings).isFile()) {
    PrintError(QStringLiteral("settings file \"%1\" not found").arg(settings));
    return beBadInput;
  }
  if (const QString problem = TCfgFile(settings).Load(model, *StandardPageSizes);
      !problem.isEmpty())
    PrintWarning(problem);

  model.SetContentFile(QFileInfo(options.ContentFile).absoluteFilePath());
  model.SetOutputDir(QFileInfo(options.OutputDir).absoluteFilePath());
  model.ProjectFileName = options.Name;
  model.Description = options.Description;
  // A stored type beyond HTML selects HTML, as the main window's choice does.
  model.ExportType = options.Format.value_or(model.ExportType > etHTML ? etHTML : model.ExportType);

  if (!QFileInfo(model.ContentFile).isFile()) {
    PrintError(QStringLiteral("content index \"%1\" not found").arg(options.ContentFile));
    return beBadInput;
  }
  try {
    generator.LoadChapters();
  } catch (const std::exception& e) {
    PrintError(QString::fromUtf8(e.what()));
    return beBadInput;
  }

  if (options.Estimate) {
    PrintOut(QStringLiteral("~%1 pages").arg(estimateText(2.0 * generator.EstimatePages())));
    PrintOut(QStringLiteral("~%1 Mb").arg(estimateText(generator.EstimateSize() * 2 / 1048576)));
    return beDone;
  }

  if (!QFileInfo(options.OutputDir).isDir()) {
    PrintError(QStringLiteral("output directory \"%1\" not found").arg(options.OutputDir));
    return beBadInput;
  }

  // From here on Ctrl+C asks the run to stop, so that what it made on the
  // disk goes again; a signal that came before the place was taken finds it
  // given back at once.
  batchsignals::BeginRun();
  TReportTarget target;
  switch (target.Reserve(model, options.IfExists)) {
    case TReportTarget::rtReserved:
      break;
    case TReportTarget::rtExists:
      batchsignals::EndRun();
      PrintError(QStringLiteral("report \"%1\" exists (use --if-exists overwrite or rename)")
                     .arg(model.OutputFileName));
      return beExists;
    case TReportTarget::rtFailed:
      batchsignals::EndRun();
      PrintError(target.Error());
      return beFailed;
  }
  batchsignals::SetReservedFile(target.CreatedFile());
  batchsignals::SetExitMessage(
      QStringLiteral("stopped at once; the report \"%1\" was not written (files of it may be left)")
          .arg(target.FileName()));
  return renderReport(options, target);
}
