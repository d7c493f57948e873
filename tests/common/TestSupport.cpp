#include "common/TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <future>
#include <stdexcept>

#include "sharelib/Translate/LanguageStore.h"

namespace testsupport {

QString DataPath(const QString& relative) {
  return QStringLiteral(REPORTGEN_TEST_DATA "/") + relative;
}

QString ProgramPath(const QString& name) {
  return QStringLiteral(REPORTGEN_BINARY_DIR "/bin/") + name;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

TRunResult Run(const QString& program, const QStringList& arguments, int timeoutMs,
               const QString& workingDir, const QProcessEnvironment* environment) {
  QProcess process;
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  if (environment) process.setProcessEnvironment(*environment);
  process.start(program, arguments);
  TRunResult result;
  if (!process.waitForStarted(timeoutMs)) return result;
  process.closeWriteChannel();
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.Stdout = process.readAllStandardOutput();
  result.Stderr = process.readAllStandardError();
  return result;
}

void StoreLanguage(const QString& configHome, const QString& program, const QString& code) {
  const QString programDir = QFileInfo(program).absolutePath() + QLatin1Char('/');
  if (!WriteStoredLanguage(LanguageStoreFileIn(configHome), programDir, code))
    throw std::runtime_error("cannot store the language under " + configHome.toStdString());
}

bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool EndsWithoutAWriter(const QString& fifo, const std::function<void()>& work, int timeoutMs) {
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // The reader waits in open(): a writer that comes and goes lets it end,
  // as often as the work opens the FIFO again.
  do {
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  } while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
  return false;
}

}  // namespace testsupport
