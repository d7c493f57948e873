#include "gui/ShellLaunch.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <vector>

#include "sharelib/Components/VorLogging.h"
#include "sharelib/Components/VorPatches.h"

extern char** environ;

namespace {

constexpr int kSucceeded = 42;
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;
// xdg-open hands the file over and ends at once on a desktop; without one it
// may run the viewer itself and stay. What it says within this time counts.
constexpr std::chrono::milliseconds kAnswerTime{2000};

int resultOfExitCode(int exitCode) {
  switch (exitCode) {
    case 0:
      return kSucceeded;
    case 2:  // a file given does not exist
      return kFileNotFound;
    default:  // no tool or application for the file, or it failed
      return kNoAssociation;
  }
}

// xdg-open in a session of its own, so that it outlives the program that
// asked for it.
int runOpener(const QString& fileName) {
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
  if (error != 0) return error == EACCES ? kAccessDenied : kNoAssociation;

  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return WIFEXITED(status) ? resultOfExitCode(WEXITSTATUS(status)) : kNoAssociation;
    if (done < 0) return kSucceeded;  // no longer ours to wait for
    QThread::msleep(10);
  }
  return kSucceeded;  // still showing the file
}

}  // namespace

QString JoinParameters(const QStringList& items) {
  QStringList quoted;
  for (const QString& item : items) {
    if (!item.isEmpty() && item.contains(QLatin1Char(' ')))
      quoted << QLatin1Char('"') + item + QLatin1Char('"');
    else
      quoted << item;
  }
  return quoted.join(QLatin1Char(' ')).trimmed();
}

int ShellLaunch(const QString& fileName, const QStringList& parameters, TShowCommand show) {
  const QString params = JoinParameters(parameters);
  int result = kNoAssociation;
  try {
    // xdg-open opens one file and takes no parameters of its own.
    result = runOpener(fileName);
  } catch (...) {
    result = kFileNotFound;
  }
  if (result == kAccessDenied || (result == kFileNotFound && QFileInfo(fileName).isFile())) {
    const QString shortName = ShortPathName(fileName);
    if (!shortName.isEmpty() && shortName != fileName)
      result = ShellLaunch(shortName, parameters, show);
  }
  TraceFmt("    ShellLaunch result = %d for command: %s", result, qUtf8Printable(fileName));
  Trace(QStringLiteral("        with parameters: ") + params);
  return result;
}

int OpenDocument(const QString& fileName) {
  return ShellLaunch(fileName, {}, swNormal);
}
