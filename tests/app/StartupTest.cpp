// The desktop program as the host starts it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "common/TestSupport.h"

namespace {

// "/outputdir" has no value and "/projectfilename" is missing, so the command line is incomplete.
// The program is expected to end with code 0 all the same.
TEST(StartupTest, AnIncompleteCommandLineEndsSilentlyAndWritesNothing) {
  const QString program = testsupport::ProgramPath(QStringLiteral("reportgen"));
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the desktop program is not built";
  QTemporaryDir home;
  // Points the language store into the empty temporary folder, so that writing it would show in
  // the last check. The variable is set in the test process itself and stays set after this test.
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  const auto result =
      testsupport::Run(program,
                       {QStringLiteral("/desc"), QStringLiteral("x"), QStringLiteral("/content"),
                        QStringLiteral("c.xml"), QStringLiteral("/outputdir")},
                       30000, home.path());
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_TRUE(result.Stdout.isEmpty());
  EXPECT_TRUE(result.Stderr.isEmpty());
  EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(StartupTest, HelpShowsTheSwitches) {
  const QString program = testsupport::ProgramPath(QStringLiteral("reportgen"));
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the desktop program is not built";
  const auto result = testsupport::Run(program, {QStringLiteral("--help")}, 30000);
  EXPECT_EQ(result.ExitCode, 0);
  // The first two literals join into one part, so the list has three parts and the usage text must
  // appear unbroken.
  for (const char* part : {"Usage: reportgen /desc TEXT /content FILE /outputdir DIR "
                           "/projectfilename NAME",
                           "--version", "reportgen-batch"})
    EXPECT_TRUE(result.Stdout.contains(part)) << part;
  EXPECT_TRUE(result.Stderr.isEmpty());
}

TEST(StartupTest, WithoutADisplayItSaysSoAndPointsToTheBatchTool) {
  const QString program = testsupport::ProgramPath(QStringLiteral("reportgen"));
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the desktop program is not built";
  QTemporaryDir home;
  // The command line is complete on purpose: an incomplete one would end silently with code 0, as
  // the first test shows, before the missing display matters. The file c.xml is not created.
  const QStringList arguments = {QStringLiteral("/desc"),
                                 QStringLiteral("x"),
                                 QStringLiteral("/content"),
                                 home.filePath("c.xml"),
                                 QStringLiteral("/outputdir"),
                                 home.path(),
                                 QStringLiteral("/projectfilename"),
                                 QStringLiteral("x")};
  // No display named at all, and one named where no server listens.
  for (const QString& display : {QString(), QStringLiteral(":4711")}) {
    // Starts from the real environment and removes what could still give Qt a screen.
    // QT_QPA_PLATFORM has to go too, since a value such as "offscreen" would let the program start
    // without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QLatin1String(name));
    // In the first pass DISPLAY is left out altogether rather than set to an empty value.
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    const auto result = testsupport::Run(program, arguments, 30000, home.path(), &environment);
    // Adds the display to the failure messages below, to tell the two passes apart.
    SCOPED_TRACE(display.toStdString());
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Stderr.startsWith("reportgen: ")) << result.Stderr.toStdString();
    EXPECT_TRUE(result.Stderr.contains("desktop session")) << result.Stderr.toStdString();
    EXPECT_TRUE(result.Stderr.contains("reportgen-batch"));
    // Exactly one line break also rules out further messages, such as Qt's own about its platform
    // plugins.
    EXPECT_EQ(result.Stderr.count('\n'), 1) << "one line";
    // The folder serves as both output and configuration folder, so neither a report nor a
    // language store may appear. Both passes share it, and a file left by the first would fail the
    // second as well.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }
}

}  // namespace
