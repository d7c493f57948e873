// The desktop program: started by the host program with four switches.

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "ReportCore.h"
#include "app/DisplayCheck.h"
#include "app/Usage.h"
#include "content/ChapterFiles.h"
#include "docengine/ExtraFonts.h"
#include "gui/ChapterProblems.h"
#include "gui/ChooseLanguage.h"
#include "gui/DesignFont.h"
#include "gui/FormMain.h"
#include "gui/MessageDialogs.h"
#include "gui/Mnemonics.h"
#include "gui/TranslateForm.h"
#include "session/CommandLine.h"
#include "session/ReportSession.h"
#include "settings/Models.h"
#include "settings/PageSettings.h"
#include "settings/ReportName.h"
#include "settings/Screen.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorLogging.h"
#include "sharelib/translate/Translate.h"
#include "sharelib/translate/TranslationSetup.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The screen's pixels per inch and width, before any window exists.
void adoptScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    InitUnitFactors(screen->logicalDotsPerInchY());
    SetScreenWidth(screen->geometry().width());
  }
}

// Reads the content index into the generator; empty when it could be read,
// else the message that tells why not.
QString contentIndexProblem(TGeneratorThread& generator, const QString& index) {
  const QString noReport = TranslateText(QStringLiteral("No report can be made:"));
  try {
    if (generator.LoadChapters()) return {};
  } catch (const EReportError& error) {
    return noReport + QLatin1Char(' ') + error.Message();
  }
  const TFileProblem problem = ChapterFileProblem(index);
  return noReport + QLatin1Char(' ') +
         TranslateText(QStringLiteral("the content index \"%s\" cannot be read"))
             .replace(QLatin1String("%s"), index) +
         QStringLiteral(" (") +
         TranslatedFileProblem(problem == TFileProblem::None ? TFileProblem::Unreadable : problem) +
         QStringLiteral(").");
}

}  // namespace

int main(int argc, char** argv) {
  // The session exists before the command line is read; an incomplete
  // command line ends the program silently, before any window or file is
  // touched.
  InstallTraceSinkFromEnvironment(QStringLiteral("reportgen"));
  TReportSession session(96);
  const QStringList arguments = argumentsOf(argc, argv);
  if (!ParseCommandLine(arguments, session.ReportModel)) {
    // A lone --version or --help is the one thing a user, not the host,
    // asks of it.
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--version"))
      std::printf("reportgen %s\n", qPrintable(ReportGeneratorVersion()));
    else if (arguments.size() == 2 && arguments[1] == QLatin1String("--help"))
      std::fputs(UsageText(), stdout);
    return 0;
  }

  const std::unique_ptr<QApplication> app = CreateApplication(argc, argv);
  if (!app) return 1;
  // The name the desktop shows for the program (its window class); the
  // windows keep their own titles.
  QApplication::setApplicationName(QStringLiteral("Vorlan Report Generator"));
  // The reports' default font, Wine's Tahoma, is added only once Qt has made
  // its own font list: the windows keep the look they were designed with
  // (Wine's face has no bold that Qt finds at their sizes), while the
  // reports, drawn later, find the real face.
  QFontDatabase::families();
  AddExtraFonts();
  ApplyDesignFont();
  adoptScreen();
  InstallMessageDialogs();
  InstallImmediateMnemonics();
  // Before any window: every window translates itself as it is created.
  InstallLanguageDialog();
  InitTranslation();
  TranslateQtTexts(ActiveLanguage());

  // The report's name becomes a file or folder name in the output folder:
  // one that would lead elsewhere is refused before any window or file.
  if (!ReportNameProblem(session.ReportModel.ProjectFileName).isEmpty()) {
    ShowErrorMessage(
        TranslateText(QStringLiteral("No report can be made: the report name \"%s\" is no "
                                     "plain file name. It may hold no \"/\" and no control "
                                     "character, may not be \".\" or \"..\", and may be at "
                                     "most 200 bytes long."))
            .replace(QLatin1String("%s"), session.ReportModel.ProjectFileName),
        TranslateText(QStringLiteral("VORLAN Report generator")));
    return 1;
  }

  // Without a readable content index there is nothing to make a report of:
  // the user is told which file and why, and the program ends, since only
  // the host program can write the index again.
  if (const QString problem =
          contentIndexProblem(session.GeneratorThread, session.ReportModel.ContentFile);
      !problem.isEmpty()) {
    ShowErrorMessage(problem, TranslateText(QStringLiteral("VORLAN Report generator")));
    return 1;
  }

  try {
    // A progress window left over goes with the window, before the session.
    TFrmMain form(session);
    form.show();
    QApplication::exec();
  } catch (const std::exception& e) {
    // No error can be left to a crash reporter here: the user is told.
    ShowErrorMessage(QString::fromUtf8(e.what()), QStringLiteral("VORLAN Report generator"));
    return 1;
  }
  return 0;
}
