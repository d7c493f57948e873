#include "gui/ReportRun.h"

#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "content/WorkControl.h"
#include "gui/BusyBox.h"
#include "gui/ChapterProblems.h"
#include "gui/ConfirmOverwriteFile.h"
#include "gui/FormMain.h"
#include "gui/MessageDialogs.h"
#include "gui/ShellLaunch.h"
#include "session/ProgressText.h"
#include "session/ReportSession.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorLogging.h"
#include "sharelib/translate/Translate.h"

namespace {

// The bar's steps per chapter: it moves within a table as its rows are
// drawn.
constexpr int kStepsPerChapter = 100;

// A translated text with its "%s" filled in.
QString withArgument(QString translated, const QString& argument) {
  return translated.replace(QLatin1String("%s"), argument);
}

// Why path is no folder a report can be written into, in the system's words;
// empty when it is one.
QString folderProblem(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return QString::fromLocal8Bit(std::strerror(ENOTDIR));
  return {};
}

}  // namespace

TReportRun::TReportRun(TFrmMain& form)
    : form_(form),
      model_(form.Session().ReportModel),
      generator_(form.Session().GeneratorThread),
      work_(form.Session().Work) {}

void TReportRun::showError(const QString& text) {
  ShowErrorMessage(text, form_.windowTitle());
}

bool TReportRun::OutputExists() const {
  const QFileInfo output(model_.OutputFileName);
  return ExportFormat(model_.ExportType).WritesFolder ? output.isDir() : output.isFile();
}

void TReportRun::Generate() {
  TReportModel& model = model_;
  if (const QString problem = folderProblem(model.OutputDir); !problem.isEmpty()) {
    showError(TranslateText(QStringLiteral("Invalid output directory.")) + QStringLiteral("\r\n") +
              model.OutputDir + QStringLiteral(": ") + problem);
    return;
  }
  if (!ConfirmUnreadableChapters()) return;
  model.UpdateOutputFileName();
  const bool asked = OutputExists();
  if (asked && !ConfirmOverwrite()) return;
  if (!CreateReportTarget(asked && model_.Overwrite)) return;
  form_.DisableControls();
  SaveSettings();
  form_.BusyBox.ShowProgress(
      TranslateText(QStringLiteral("Please wait...")),
      TranslateText(QStringLiteral("Generating report...")),
      TranslateText(QStringLiteral("Cancel")), QString(),
      [this](QObject*) { form_.StopAndClose(); }, 0, generator_.ChapterCount() * kStepsPerChapter,
      &form_);
  StartGenerator();
}

bool TReportRun::ConfirmUnreadableChapters() {
  generator_.SkippedChapters.clear();
  const QList<TUnreadableChapter> unreadable = generator_.UnreadableChapters();
  if (unreadable.isEmpty()) return true;
  const QString text = ChapterProblemsText(unreadable, cpBeforeRun) + QStringLiteral("\r\n") +
                       TranslateText(QStringLiteral("Generate the report without them?"));
  QMessageBox box(QMessageBox::Question, TranslateText(QStringLiteral("Confirmation")),
                  DisplayText(text), QMessageBox::Yes | QMessageBox::No, &form_);
  box.setObjectName(QStringLiteral("UnreadableChapters"));
  box.setDefaultButton(QMessageBox::No);
  if (box.exec() != QMessageBox::Yes) return false;
  for (const TUnreadableChapter& chapter : unreadable)
    generator_.SkippedChapters.insert(chapter.Index);
  return true;
}

bool TReportRun::ConfirmOverwrite() {
  TConfirmOverwriteFile dialog(&form_);
  dialog.setWindowTitle(TranslateText(QStringLiteral("VORLAN Report generator")));
  dialog.SetFileName(model_.OutputFileName);
  dialog.btnSkip->setText(TranslateText(QStringLiteral("Rename")));
  dialog.cbApplyToAll->hide();
  dialog.exec();
  switch (dialog.Choice) {
    case ocOverwrite:
      model_.Overwrite = true;
      return true;
    case ocSkip:
      model_.Overwrite = false;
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
  if (target_.Reserve(model_, mode) == TReportTarget::rtReserved) return true;
  Trace(target_.Error());
  // The name and the system's reason follow on a line of their own.
  showError((ExportFormat(model_.ExportType).WritesFolder
                 ? TranslateText(QStringLiteral("Unable to create directory."))
                 : TranslateText(QStringLiteral("Unable to create file."))) +
            QStringLiteral("\r\n") + target_.Error());
  return false;
}

void TReportRun::SettleReportTarget() {
  const TGeneratorThread& generator = generator_;
  const bool written = started_ && generator.FatalError.isEmpty() && generator.Succeeded &&
                       generator.StopPoint().ReportWritten();
  if (written)
    target_.Keep();
  else
    target_.Release();
}

void TReportRun::SaveSettings() {
  if (!TCfgFile().Save(model_, form_.Session().StandardPageSizes))
    Trace(QStringLiteral("The settings file could not be written."));
}

void TReportRun::StartGenerator() {
  // The user interface stays alive while the work runs on this thread:
  // the work lets pending events through, a few dozen times a second.
  work_.SetProcessEventsHook([this] {
    ShowTableProgress();
    QCoreApplication::processEvents();
  });
  // The work begins once "Generate" has returned to the event loop.
  QTimer::singleShot(0, &form_, [this] {
    started_ = true;
    generator_.Start();
    work_.SetProcessEventsHook(nullptr);
    // A cancelled run ends here, without its end event.
    SettleReportTarget();
  });
  generator_.OnProgress = [this](TGeneratorThread& sender) { GeneratorProgress(sender); };
  generator_.OnReportWritten = [this](TGeneratorThread&) {
    if (!target_.Commit()) throw EInOutError(target_.Error());
  };
  terminateAttached_ = true;
  generator_.OnTerminate = [this](TGeneratorThread& sender) {
    if (terminateAttached_) GeneratorTerminated(sender);
  };
}

void TReportRun::GeneratorProgress(TGeneratorThread& sender) {
  // The bar shows the chapters already finished.
  shownTable_ = TTableProgress();
  form_.BusyBox.Update(sender.CurrentIndex * kStepsPerChapter,
                       ShortenChapterTitle(sender.CurrentChapter->Description()));
}

void TReportRun::ShowTableProgress() {
  const TGeneratorThread& generator = generator_;
  if (!generator.CurrentChapter || !form_.BusyBox) return;
  const TTableProgress table = generator.TableProgress();
  if (table.RowsDrawn == shownTable_.RowsDrawn && table.RowsRead == shownTable_.RowsRead &&
      table.Rows == shownTable_.Rows && table.Reading == shownTable_.Reading)
    return;
  shownTable_ = table;
  int position = generator.CurrentIndex * kStepsPerChapter;
  if (table.Rows > 0)
    position +=
        static_cast<int>(static_cast<long long>(table.RowsDrawn) * kStepsPerChapter / table.Rows);
  const QLocale locale;
  QString rows;
  if (table.Rows >= 0)
    rows = TranslateText(QStringLiteral("%1 of %2 rows"))
               .arg(locale.toString(table.RowsDrawn), locale.toString(table.Rows));
  else if (table.RowsRead > 0)
    rows = TranslateText(QStringLiteral("reading row %1")).arg(locale.toString(table.RowsRead));
  QString title = ShortenChapterTitle(generator.CurrentChapter->Description());
  if (!rows.isEmpty()) {
    // The rows stay whole; the title gives way to them within the line.
    const QLabel& label = *form_.BusyBox->lblProgress;
    const QString tail = QStringLiteral(" (") + rows + QLatin1Char(')');
    const QFontMetrics metrics(label.font());
    const int room = form_.BusyBox->width() - label.x() - 8 - metrics.horizontalAdvance(tail);
    title = metrics.elidedText(title, Qt::ElideMiddle, std::max(room, 0)) + tail;
  }
  form_.BusyBox.Update(position, title);
}

void TReportRun::GeneratorTerminated(TGeneratorThread& sender) {
  form_.BusyBox.Close();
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
  const QString name = model_.ReportFileName();
  QString text = TranslateText(QStringLiteral("The report has been saved in")) + QLatin1Char(' ') +
                 name + QStringLiteral("\r\n");
  // A table that went missing while the run went on is told here, as the
  // chapters that could not be read at the start were told before it.
  if (!generator_.LostChapters.isEmpty())
    text += ChapterProblemsText(generator_.LostChapters, cpDuringRun) + QStringLiteral("\r\n");
  text += TranslateText(QStringLiteral("Do you want to open it now?"));
  QMessageBox box(QMessageBox::Question, TranslateText(QStringLiteral("Confirmation")),
                  DisplayText(text), QMessageBox::Yes | QMessageBox::No, &form_);
  box.setObjectName(QStringLiteral("Confirmation"));
  // The main window is disabled while the run lasts; its box is not.
  box.setEnabled(true);
  if (box.exec() != QMessageBox::Yes) return;
  if (!OpenDocument(name))
    ShowErrorMessage(
        withArgument(TranslateText(QStringLiteral("Unable to open the report: %s.")), name),
        TranslateText(QStringLiteral("Error")));
}

void TReportRun::Stop() {
  // Cancel says "not this report": the run is given up and writes nothing
  // (a report cut short would pass for the whole one), the reserved name and
  // an earlier report of that name stay as they were, and the content stays
  // so that the user can try again. Only a document that was already being
  // completed when Cancel came, every chapter in it, is still written.
  // The generator stops first: closing the progress window lets pending
  // events through, among them a run not yet begun. A cancelled run never
  // offers to open the report.
  terminateAttached_ = false;
  const bool begun = started_;
  generator_.RemoveContent = false;
  generator_.Abandon();
  form_.BusyBox.Close();
  if (!begun) target_.Release();
}
