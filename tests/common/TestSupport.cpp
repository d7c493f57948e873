#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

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
               const QString& workingDir) {
  QProcess process;
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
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

}  // namespace testsupport
