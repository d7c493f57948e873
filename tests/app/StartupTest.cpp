// The desktop program as the host starts it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TestSupport.h"

namespace {

TEST(StartupTest, AnIncompleteCommandLineEndsSilentlyAndWritesNothing) {
  const QString program = testsupport::ProgramPath(QStringLiteral("reportgen"));
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the desktop program is not built";
  QTemporaryDir home;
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

}  // namespace
