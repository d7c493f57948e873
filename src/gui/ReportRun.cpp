#include "gui/ReportRun.h"
#include "sharelib/Components/ReportError.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "app/core/ProgressText.h"
#include "content/ProcessEvents.h"
#include "gui/BusyBox.h"
#include "gui/ConfirmOverwriteFile.h"
#include "gui/FormMain.h"
#include "gui/MessageDialogs.h"
#include "gui/ShellLaunch.h"
#include "render/GeneratorThread.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/Components/UserMessages.h"
#include "sharelib/Components/VorLogging.h"
#include "sharelib/Components/VorPatches.h"
#include "sharelib/Translate/Translate.h"

namespace {

constexpr int kShellSuccessAbove = 32;

// A translated text with its "%s" filled in.
QString withArgument(QString translated, const QString& argument) {
  return translated.replace(QLatin1String("%s"), argument);
}

}  // namespace

TReportRun::TReportRun(TFrmMain& form) : form_(form) {}

void TReportRun::showError(const QString& text) {
  ShowErrorMessage(text, form_.windowTitle());
}

bool TReportRun::OutputExists() const {
  const QFileInfo output(ReportModel->OutputFileName);
  return ReportModel->ExportType == etHTML ? output.isDir() : output.isFile();
}

void TReportRun::Generate() {
  TReportModel& model = *ReportModel;
  if (!QFileInfo(model.OutputDir).isDir()) {
    showError(TranslateText(QStringLiteral("Invalid output directory.")));
    return;
  }
  model.UpdateOutputFileName();
  const bool asked = OutputExists();
  if (asked && !ConfirmOverwrite()) return;
  if (!CreateReportTarget(asked && ReportModel->Overwrite)) return;
  form_.DisableControls();
  SaveSettings();
  // The generator works in pixels.
  model.PageSettings.SetMeasureUnit(umPixels);
  ShowProgressBox(
      TranslateText(QStringLiteral("Please wait...")),
      TranslateText(QStringLiteral("Generating report...")),
      TranslateText(QStringLiteral("Cancel")), QString(),
      [this](QObject*) { form_.StopAndClose(); }, 0, GeneratorThread->ChapterCount(), &form_);
  StartGenerator();
}

bool TReportRun::ConfirmOverwrite() {
  TConfirmOverwriteFile dialog(&form_);
  dialog.setWindowTitle(TranslateText(QStringLiteral("VORLAN Report generator")));
  dialog.SetFileName(RemoveLongPathPrefix(ReportModel->OutputFileName));
  dialog.btnSkip->setText(TranslateText(QStringLiteral("Rename")));
  dialog.cbApplyToAll->hide();
  dialog.exec();
  switch (dialog.Choice) {
    case ocOverwrite:
      ReportModel->Overwrite = true;
      return true;
    case ocSkip:
      ReportModel->Overwrite = false;
      return true;
    default:
      return false;
  }
}

bool TReportRun::CreateReportTarget(bool overwrite) {
  // Only the user's answer to the overwrite question replaces a report; one
  // that another run put there after the question, or without one, is kept
  // and this report takes the next free name.
  const TIfExists mode = overwrite ? ieOverwrite : ieRename;
  if (target_.Reserve(*ReportModel, mode) == TReportTarget::rtReserved) return true;
  Trace(target_.Error());
  showError(ReportModel->ExportType == etHTML
                ? TranslateText(QStringLiteral("Unable to create directory."))
                : TranslateText(QStringLiteral("Unable to create file.")));
  return false;
}

void TReportRun::SettleReportTarget() {
  const TGeneratorThread& generator = *GeneratorThread;
  const bool written = started_ && generator.FatalError.isEmpty() && generator.Succeeded &&
                       generator.StopPoint().ReportWritten();
  if (written)
    target_.Keep();
  else
    target_.Release();
}

void TReportRun::SaveSettings() {
  if (!TCfgFile().Save(*ReportModel))
    Trace(QStringLiteral("The settings file could not be written."));
}

void TReportRun::StartGenerator() {
  // The user interface stays alive while the work runs on this thread:
  // the work lets pending events through, a few dozen times a second.
  SetProcessEventsHook([] { QCoreApplication::processEvents(); });
  // The work begins once "Generate" has returned to the event loop.
  QTimer::singleShot(0, &form_, [this] {
    started_ = true;
    GeneratorThread->Start();
    SetProcessEventsHook(nullptr);
    // A cancelled run ends here, without its end event.
    SettleReportTarget();
  });
  GeneratorThread->OnProgress = [this](TGeneratorThread& sender) { GeneratorProgress(sender); };
  // A report cut short by Cancel never replaces an earlier one: it takes the
  // first free numbered name instead.
  GeneratorThread->OnCutReport = [this](TGeneratorThread&) { return target_.Divert(*ReportModel); };
  GeneratorThread->OnReportWritten = [this](TGeneratorThread&) {
    if (!target_.Commit()) throw EInOutError(target_.Error());
  };
  terminateAttached_ = true;
  GeneratorThread->OnTerminate = [this](TGeneratorThread& sender) {
    if (terminateAttached_) GeneratorTerminated(sender);
  };
}

void TReportRun::GeneratorProgress(TGeneratorThread& sender) {
  // The bar shows the chapters already finished.
  UpdateBusyBox(sender.CurrentIndex, ShortenChapterTitle(sender.CurrentChapter->Description()));
}

void TReportRun::GeneratorTerminated(TGeneratorThread& sender) {
  CloseBusyBox();
  SettleReportTarget();
  // A run that ran out of memory has told the user itself.
  if (!sender.FatalError.isEmpty()) {
    ShowRunError(sender.FatalError);
  } else if (sender.Succeeded) {
    if (!sender.CleanupError.isEmpty()) Trace(sender.CleanupError);
    OfferToOpenReport();
  }
  form_.StopAndClose();
}

void TReportRun::ShowRunError(const QString& cause) {
  showError(withArgument(
      TranslateText(QStringLiteral(
          "The report could not be made.\\n%s\\nThe content directory has been kept.")),
      cause));
}

void TReportRun::OfferToOpenReport() {
  const QString name = RemoveLongPathPrefix(ReportModel->ReportFileName());
  const QString text = TranslateText(QStringLiteral("The report has been saved in")) +
                       QLatin1Char(' ') + name + QStringLiteral("\r\n") +
                       TranslateText(QStringLiteral("Do you want to open it now?"));
  QMessageBox box(QMessageBox::Question, TranslateText(QStringLiteral("Confirmation")),
                  DisplayText(text), QMessageBox::Yes | QMessageBox::No, &form_);
  box.setObjectName(QStringLiteral("Confirmation"));
  // The main window is disabled while the run lasts; its box is not.
  box.setEnabled(true);
  if (box.exec() != QMessageBox::Yes) return;
  if (OpenDocument(name) <= kShellSuccessAbove)
    ShowErrorMessage(
        withArgument(TranslateText(QStringLiteral("Unable to open the report: %s.")), name),
        TranslateText(QStringLiteral("Error")));
}

void TReportRun::Stop() {
  // The generator stops first: closing the progress window lets pending
  // events through, among them a run not yet begun. A cancelled run never
  // offers to open the report.
  terminateAttached_ = false;
  const bool begun = started_;
  GeneratorThread->Stop();
  CloseBusyBox();
  if (!begun) target_.Release();
}
