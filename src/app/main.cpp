// The desktop program: started by the host program with four switches.

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <cstdio>

#include "ReportCore.h"
#include "app/core/CommandLine.h"
#include "app/core/ReportGlobals.h"
#include "gui/ChooseLanguage.h"
#include "gui/MessageDialogs.h"
#include "gui/TranslateForm.h"
#include "settings/PageSettings.h"
#include "sharelib/Translate/TranslationSetup.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // The globals exist before the command line is read; an incomplete command
  // line ends the program silently, before any window or file is touched.
  TReportGlobals globals(96);
  const QStringList arguments = argumentsOf(argc, argv);
  if (!ParseCommandLine(arguments)) {
    // A lone --version is the one thing a user, not the host, asks of it.
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--version"))
      std::printf("reportgen %s\n", qPrintable(ReportGeneratorVersion()));
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Vorlan Report Generator"));
  // The unit factors follow the screen; no window exists yet.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    InitUnitFactors(screen->logicalDotsPerInchY());
  InstallMessageDialogs();
  // Before any window: every window translates itself as it is created.
  InstallLanguageDialog();
  InitTranslation();
  TranslateQtTexts(ActiveLanguage());

  std::fputs("The main window is not built yet; use reportgen-batch to make a report.\n", stderr);
  return 0;
}
