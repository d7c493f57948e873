/*
 * Gives a fuzz target its process-wide state and its scratch files. Init checks the folder that
 * the path helpers build on, then sets the environment and creates the application, once. File
 * errors and failed checks both end in Fail, which does not return.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {

namespace {

QTemporaryDir& workDir() {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/reportgen-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/reportgen-fuzz-XXXXXX"));
  return dir;
}

}  // namespace

void Init(int* argc, char*** argv) {
  // Never destroyed: at exit Qt's own globals go first, and a late
  // application destructor would crash.
  static QCoreApplication* app = nullptr;
  if (app) return;
  if (!workDir().isValid()) Fail("a private folder", workDir().errorString());
  const QString config = WorkPath(QStringLiteral("config"));
  QDir().mkpath(config);
  // Set before the application exists, so that no Qt code it starts can look up the user's own
  // folder first.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
  app = std::make_unique<QCoreApplication>(*argc, *argv).release();
}

const QString& WorkDir() {
  static const QString path = workDir().path();
  return path;
}

QString WorkPath(const QString& name) {
  return WorkDir() + QLatin1Char('/') + name;
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  // Truncating keeps a shorter input from leaving the tail of the previous one; a short write
  // counts as a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
    Fail("writing a scratch file", path);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("reading a scratch file", path);
  return file.readAll();
}

void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n", what);
  // The cut is at 4000 bytes of UTF-8, so it can split the last character.
  if (!detail.isEmpty()) std::fprintf(stderr, "*** %s\n", detail.toUtf8().left(4000).constData());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzzsupport
