#include "gui/ShellLaunch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <vector>

#include "sharelib/components/VorLogging.h"

extern char** environ;

namespace {

// xdg-open hands the file over and ends at once on a desktop; without one it
// may run the viewer itself and stay. What it says within this time counts.
constexpr std::chrono::milliseconds kAnswerTime{2000};

// xdg-open in a session of its own, so that it outlives the program that
// asked for it. Exit code 0 is success; any other (2: no such file, 3: no
// tool, 4: the application failed) is not.
bool runOpener(const QString& fileName) {
  const QByteArray program = QByteArrayLiteral("xdg-open");
  // An absolute path: a relative one beginning with "-" would read as an
  // option.
  const QByteArray argument = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
  std::vector<char*> argv{const_cast<char*>(program.constData()),
                          const_cast<char*>(argument.constData()), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error =
      posix_spawnp(&pid, program.constData(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;

  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return true;  // no longer ours to wait for
    QThread::msleep(10);
  }
  return true;  // still showing the file
}

}  // namespace

bool OpenDocument(const QString& fileName) {
  bool opened = false;
  try {
    opened = runOpener(fileName);
  } catch (...) {
    opened = false;
  }
  TraceFmt("    OpenDocument %s for: %s", opened ? "succeeded" : "failed",
           qUtf8Printable(fileName));
  return opened;
}
