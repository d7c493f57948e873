#include "gui/ReportRun.h"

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

// A translated text with "%s" filled in.
QString formatText(const char* english, const QString& argument) {
  return TranslateText(QString::fromUtf8(english)).replace(QLatin1String("%s"), argument);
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
  if (OutputExists() && !ConfirmOverwrite()) return;
  if (!CreateReportTarget()) return;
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

bool TReportRun::CreateReportTarget() {
  target_ = ReportModel->ReportFileName();
  targetCreated_ = false;
  try {
    if (ReportModel->ExportType == etHTML) {
      const bool existed = QFileInfo(target_).isDir();
      if (!QDir().mkpath(target_ + QStringLiteral("/content"))) {
        showError(TranslateText(QStringLiteral("Unable to create directory.")));
        return false;
      }
      targetCreated_ = !existed;
      return true;
    }
    QFile file(target_);
    // A new name is taken by an exclusive create; an existing report stays
    // whole until the new one replaces it, so a failed run cannot lose it.
    const bool existed = QFileInfo::exists(target_);
    if (file.open(existed ? QIODevice::WriteOnly | QIODevice::Append
                          : QIODevice::WriteOnly | QIODevice::NewOnly)) {
      targetCreated_ = !existed;
      return true;
    }
  } catch (const std::exception&) {
  }
  showError(TranslateText(QStringLiteral("Unable to create file.")));
  return false;
}

void TReportRun::RemoveUnusedTarget() {
  if (!targetCreated_) return;
  targetCreated_ = false;
  if (ReportModel->ExportType == etHTML) {
    // rmdir removes empty folders only: nothing else can go with them.
    QDir().rmdir(target_ + QStringLiteral("/content"));
    QDir().rmdir(target_);
  } else if (QFileInfo(target_).isFile() && QFileInfo(target_).size() == 0) {
    QFile::remove(target_);
  }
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
  });
  GeneratorThread->OnProgress = [this](TGeneratorThread& sender) { GeneratorProgress(sender); };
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
  if (!sender.FatalError.isEmpty()) {
    RemoveUnusedTarget();
    ShowRunError(sender.FatalError);
  } else if (!sender.Succeeded) {
    // The generator has told the user; what it rendered is not kept.
    RemoveUnusedTarget();
  } else {
    if (!sender.CleanupError.isEmpty()) Trace(sender.CleanupError);
    OfferToOpenReport();
  }
  form_.StopAndClose();
}

void TReportRun::ShowRunError(const QString& cause) {
  showError(formatText("The report could not be made.\\n%s\\nThe content directory has been kept.",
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
    ShowErrorMessage(formatText("Unable to open the report: %s.", name),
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
  if (!begun) RemoveUnusedTarget();
}
