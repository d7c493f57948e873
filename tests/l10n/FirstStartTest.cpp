// The desktop program's first start under a real X server (xvfb-run): the
// language question, answered by keyboard, is asked once per installation.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "common/TestSupport.h"
#include "sharelib/translate/LanguageStore.h"

namespace {

QString xdotool(const QStringList& arguments) {
  const auto run = testsupport::Run(QStringLiteral("xdotool"), arguments, 10000);
  return QString::fromUtf8(run.Stdout).trimmed();
}

// The first visible window whose name begins with name (Qt may add the
// program's name to a window's), waiting up to timeoutMs, a ceiling only a
// hung program reaches; empty when none. Only a mapped window can take the
// focus: one that exists but is not shown yet would let the keys meant for
// it go elsewhere.
QString waitForWindow(const QString& name, int timeoutMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  do {
    const QString found = xdotool({"search", "--onlyvisible", "--name", "^" + name});
    if (!found.isEmpty()) return found.section('\n', 0, 0);
    QThread::msleep(50);
  } while (clock.elapsed() < timeoutMs);
  return {};
}

class FirstStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteFile(root_.filePath("content/content.xml"), "<Report></Report>\n");
    for (const char* name : {"a", "b"}) {
      const QString copy = programIn(QString::fromLatin1(name));
      QDir().mkpath(QFileInfo(copy).absolutePath());
      ASSERT_TRUE(QFile::copy(testsupport::ProgramPath("reportgen"), copy));
    }
  }

  QString programIn(const QString& installation) const {
    return root_.filePath(installation + "/bin/reportgen");
  }
  QString storedFor(const QString& installation) const {
    return ReadStoredLanguage(LanguageStoreFileIn(root_.filePath("config")),
                              root_.filePath(installation + "/bin/"));
  }

  void start(QProcess& program, const QString& installation) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", root_.filePath("config"));
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(programIn(installation),
                  {"/desc", "Dam", "/content", root_.filePath("content/content.xml"), "/outputdir",
                   root_.path(), "/projectfilename", "Dam"});
    ASSERT_TRUE(program.waitForStarted());
  }

  // Answers the language question by keyboard: Tab to the third language
  // (Japanese), Space, Enter. The program handles the keys in the order
  // typed: the first Enter, which does nothing while no language is chosen,
  // comes before the choice (had it closed the dialog, no Japanese main
  // window could follow).
  static void chooseJapanese(const QString& dialog) {
    xdotool({"windowfocus", "--sync", dialog});
    xdotool({"key", "Return", "Tab", "Tab", "space", "Return"});
  }

  // The main window comes up in Japanese; Escape (its Cancel) ends the
  // program.
  static void closeJapaneseMainWindow(QProcess& program) {
    const QString window = waitForWindow(QString::fromUtf8("VORLAN レポート作成"));
    ASSERT_FALSE(window.isEmpty()) << "no main window in Japanese";
    // The main window comes only after the question has gone.
    EXPECT_TRUE(waitForWindow("Choose language", 0).isEmpty());
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "Escape"});
    EXPECT_TRUE(program.waitForFinished(60000));
  }

  QTemporaryDir root_;
};

TEST_F(FirstStartTest, AsksOnceForEachInstallation) {
  QProcess first;
  start(first, "a");
  const QString dialog = waitForWindow("Choose language");
  ASSERT_FALSE(dialog.isEmpty()) << "no language question at the first start";
  EXPECT_EQ(xdotool({"getwindowgeometry", dialog}).section("Geometry: ", 1), "369x335");
  chooseJapanese(dialog);
  closeJapaneseMainWindow(first);
  EXPECT_EQ(storedFor("a"), "ja");

  // The second start asks nothing.
  QProcess second;
  start(second, "a");
  closeJapaneseMainWindow(second);
  EXPECT_EQ(storedFor("a"), "ja");

  // Another installation of the same user asks again and keeps its own answer.
  QProcess other;
  start(other, "b");
  const QString again = waitForWindow("Choose language");
  ASSERT_FALSE(again.isEmpty()) << "a second installation must ask again";
  chooseJapanese(again);
  closeJapaneseMainWindow(other);
  EXPECT_EQ(storedFor("b"), "ja");
  EXPECT_EQ(storedFor("a"), "ja");
}

}  // namespace
