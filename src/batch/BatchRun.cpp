#include "batch/BatchRun.h"

#include <unistd.h>
#include <QFile>
#include <QFileInfo>

#include "batch/BatchMessages.h"
#include "batch/BatchProgress.h"
#include "batch/BatchSignals.h"
#include "session/ReportEstimate.h"
#include "session/ReportSession.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "settings/ReportTarget.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/components/XmlTree.h"

namespace {

// What is wrong with a path that should name an existing file (or, with
// folder, a folder); empty when nothing is.
QString pathProblem(const QString& path, bool folder = false) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("not found");
  if (folder && !info.isDir()) return QStringLiteral("is not a directory");
  if (!folder && info.isDir()) return QStringLiteral("is a directory, not a file");
  if (!folder && !info.isFile()) return QStringLiteral("is not a regular file");
  return {};
}

// The settings file named by --settings: it must be one. The user's own
// file is read as the desktop program reads it: a broken one is passed over
// with a warning.
bool loadSettings(const TBatchOptions& options, TReportModel& model,
                  TStandardPageSizes& pageSizes) {
  if (options.SettingsFile.isEmpty()) {
    const QString own = ConfigFolder() + QStringLiteral("/config.xml");
    for (const QString& problem : TCfgFile(own).Load(model, pageSizes))
      PrintWarning(problem);
    return true;
  }
  const QString& path = options.SettingsFile;
  QString problem = pathProblem(path);
  QFile file(path);
  std::unique_ptr<TXmlElement> root;
  if (problem.isEmpty() && !file.open(QIODevice::ReadOnly))
    problem = QStringLiteral("cannot be read: %1").arg(file.errorString());
  if (problem.isEmpty()) {
    TXmlParseResult parsed = ParseXmlTree(file.readAll());
    if (!parsed.Root)
      problem = QStringLiteral("is not well-formed XML: line %1, column %2: %3")
                    .arg(parsed.ErrorLine)
                    .arg(parsed.ErrorColumn)
                    .arg(parsed.ErrorText);
    else if (parsed.Root->Name.compare(QLatin1String("ReportGenerator"), Qt::CaseInsensitive) != 0)
      problem = QStringLiteral(
                    "is not a settings file: its root element is <%1>, not "
                    "<ReportGenerator>")
                    .arg(parsed.Root->Name);
    root = std::move(parsed.Root);
  }
  if (!problem.isEmpty()) {
    PrintError(QStringLiteral("settings file \"%1\" %2").arg(path, problem));
    return false;
  }
  for (const QString& problem : TCfgFile::LoadFromNode(*root, model, pageSizes))
    PrintWarning(QStringLiteral("settings file \"%1\": %2").arg(path, problem));
  return true;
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
int renderReport(const TBatchOptions& options, TReportSession& session, TReportTarget& target) {
  TReportModel& model = session.ReportModel;
  TGeneratorThread& generator = session.GeneratorThread;

  TBatchProgress progress(!options.Quiet && isatty(STDERR_FILENO));
  session.Work.SetProcessEventsHook([&] {
    pollStop(generator);
    if (generator.Terminated())
      progress.ShowStopping();
    else
      progress.ShowTable(generator.TableProgress());
  });
  generator.OnProgress = [&](TGeneratorThread& sender) {
    progress.Show(sender.CurrentIndex, sender.ChapterCount(), sender.CurrentChapter->Description());
    pollStop(sender);
    if (sender.Terminated()) progress.ShowStopping();
  };
  // The content directory goes only after a complete run, and only when
  // asked: an interrupted batch run keeps its input.
  generator.RemoveContent = false;
  SetMessagePresenter([&progress](TMessageKind, const QString& text, const QString&) {
    progress.Finish();
    PrintError(text);
    return 1;
  });
  // A cut report never replaces an earlier one: it takes the first free
  // numbered name, as --if-exists rename would.
  generator.OnCutReport = [&](TGeneratorThread&) {
    if (!target.Divert(model)) {
      PrintError(target.Error());
      return false;
    }
    batchsignals::SetReservedFile(target.CreatedFile());
    return true;
  };
  generator.OnReportWritten = [&](TGeneratorThread&) {
    if (!target.Commit()) throw EInOutError(target.Error());
  };
  if (batchsignals::StopRequests() > 0) generator.Stop();
  generator.StrictContent = options.Strict;
  generator.Start();
  session.Work.SetProcessEventsHook(nullptr);
  progress.Finish();
  const QString report = target.FileName();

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

  // A table gone during the run is bad input as at the start: --strict
  // refuses it, and otherwise the report goes on without it.
  if (options.Strict && !generator.RunWarnings.isEmpty()) {
    PrintError(generator.RunWarnings.back());
    return beBadInput;
  }
  if (!generator.FatalError.isEmpty()) {
    PrintError(QStringLiteral("the report \"%1\" failed: %2")
                   .arg(report, MessagePart(generator.FatalError)));
    return beFailed;
  }
  for (const QString& warning : generator.RunWarnings + generator.LayoutWarnings)
    PrintWarning(warning);
  if (!generator.Succeeded) return beFailed;
  if (generator.Terminated()) {
    QString message = StopMessage(stop, generator.Chapters, report);
    if (!target.KeptReport().isEmpty())
      message +=
          QStringLiteral("; the earlier report \"%1\" is kept as it was").arg(target.KeptReport());
    PrintError(message);
    return 128 + batchsignals::StopSignal();
  }
  if (options.RemoveContent && !generator.RunWarnings.isEmpty()) {
    PrintWarning(QStringLiteral("the content directory \"%1\" is kept: chapters went without "
                                "their files")
                     .arg(QFileInfo(model.ContentFile).absolutePath()));
  } else if (options.RemoveContent) {
    generator.CleanUpContent();
    if (!generator.CleanupError.isEmpty()) PrintWarning(generator.CleanupError);
  }
  if (!options.Quiet) PrintOut(report);
  return beDone;
}

}  // namespace

int RunBatch(const TBatchOptions& options, TReportSession& session) {
  TReportModel& model = session.ReportModel;
  TGeneratorThread& generator = session.GeneratorThread;

  if (!loadSettings(options, model, session.StandardPageSizes)) return beBadInput;
  // A stored type beyond the last selects the last, as the main window's
  // choice does.
  model.ExportType = options.Format.value_or(ExportTypeOf(model.ExportType));
  if (const QString error = ApplyReportOptions(options.Report, model, session.StandardPageSizes);
      !error.isEmpty()) {
    PrintError(error);
    return beUsage;
  }
  if (options.PrintSettings) {
    std::fputs(TCfgFile::Serialize(model, session.StandardPageSizes).constData(), stdout);
    return beDone;
  }

  model.SetContentFile(QFileInfo(options.ContentFile).absoluteFilePath());
  model.SetOutputDir(QFileInfo(options.OutputDir).absoluteFilePath());
  model.ProjectFileName = options.Name;
  model.Description = options.Description;

  if (const QString problem = pathProblem(options.ContentFile); !problem.isEmpty()) {
    PrintError(QStringLiteral("content index \"%1\" %2").arg(options.ContentFile, problem));
    return beBadInput;
  }
  try {
    generator.LoadChapters();
  } catch (const std::exception& e) {
    PrintError(QString::fromUtf8(e.what()));
    return beBadInput;
  }
  // What the report goes on without is said; --strict refuses it.
  for (const QString& warning : generator.LoadWarnings)
    options.Strict ? PrintError(warning) : PrintWarning(warning);
  if (options.Strict && !generator.LoadWarnings.isEmpty()) return beBadInput;

  if (options.Estimate) {
    const TReportEstimate estimate = EstimateReport(generator);
    PrintOut(estimate.Pages);
    PrintOut(estimate.Size);
    return beDone;
  }

  if (const QString problem = pathProblem(options.OutputDir, true); !problem.isEmpty()) {
    PrintError(QStringLiteral("output directory \"%1\" %2").arg(options.OutputDir, problem));
    return beBadInput;
  }

  // From here on Ctrl+C asks the run to stop, so that what it made on the
  // disk goes again; a signal that came before the place was taken finds it
  // given back at once.
  batchsignals::BeginRun(session.Work);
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
  return renderReport(options, session, target);
}
