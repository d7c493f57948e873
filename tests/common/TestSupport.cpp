/*
 * Finds fixtures and built programs, moves bytes to and from files, compares output with golden
 * copies, runs child processes and probes FIFOs for the test suites. Fixture and program paths
 * start from compile-time macros, so they do not depend on the working directory. Failures to
 * read, write or store throw std::runtime_error, while a program that fails shows in the result of
 * its run. The golden comparison is built on the file helpers here, so an output file it cannot
 * read ends it with that exception.
 */
#include "common/TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <future>
#include <stdexcept>

#include "sharelib/translate/LanguageStore.h"

namespace testsupport {

// Sorted because QDirIterator promises no order. Without QDir::Hidden in the filter, dot files are
// not listed and so take no part in a golden comparison.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

QStringList GoldenDifferences(const QString& output, const QString& golden) {
  const QString reviewed = DataPath(golden);
  const bool folder = QFileInfo(output).isDir();
  // A single file is treated as a list of one empty name, which pathOf maps back to the base path
  // itself, so the loops below serve both cases.
  auto filesOf = [folder](const QString& path) {
    return folder ? FilesBelow(path) : QStringList{QString()};
  };
  auto pathOf = [folder](const QString& base, const QString& file) {
    return folder ? base + QLatin1Char('/') + file : base;
  };
  if (qEnvironmentVariableIsSet("REPORTGEN_UPDATE_GOLDEN")) {
    // Clearing the folder first drops golden files that the output no longer has. The comparison
    // still runs after the update, now against the new copy.
    if (folder) QDir(reviewed).removeRecursively();
    for (const QString& file : filesOf(output))
      WriteFile(pathOf(reviewed, file), ReadFile(pathOf(output, file)));
  }
  const QStringList outputFiles = filesOf(output);
  const QStringList reviewedFiles = folder ? FilesBelow(reviewed) : QStringList{QString()};
  QStringList differences;
  for (const QString& file : reviewedFiles)
    if (!outputFiles.contains(file)) differences << file;
  const QString kept = QDir::temp().filePath(QStringLiteral("reportgen-golden/") + golden);
  for (const QString& file : outputFiles) {
    const QByteArray bytes = ReadFile(pathOf(output, file));
    // For a single file the reviewed list holds "" even when no golden copy exists. The isFile
    // test keeps ReadFile from throwing then, and the file counts as new.
    if (reviewedFiles.contains(file) && QFileInfo(pathOf(reviewed, file)).isFile() &&
        bytes == ReadFile(pathOf(reviewed, file)))
      continue;
    differences << file;
    WriteFile(pathOf(kept, file), bytes);
  }
  return differences;
}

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
  // A short write counts as a failure too.
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

// ExitCode stays -1 when the program does not start, runs out of time or crashes; in the first two
// cases the output stays empty as well. The timeout applies to the start and to the end
// separately.
TRunResult Run(const QString& program, const QStringList& arguments, int timeoutMs,
               const QString& workingDir, const QProcessEnvironment* environment) {
  QProcess process;
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  if (environment) process.setProcessEnvironment(*environment);
  process.start(program, arguments);
  TRunResult result;
  if (!process.waitForStarted(timeoutMs)) return result;
  // A program that reads standard input sees its end instead of waiting for the timeout.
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
    // Rethrows an exception that the work ended with.
    done.get();
    return true;
  }
  // The reader waits in open(): a writer that comes and goes lets it end,
  // as often as the work opens the FIFO again.
  do {
    // With O_NONBLOCK this open fails at once while no reader has the FIFO open, so the loop
    // itself cannot hang.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  } while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
  return false;
}

}  // namespace testsupport
