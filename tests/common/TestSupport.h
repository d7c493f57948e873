#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

// Small helpers shared by the test suites.
namespace testsupport {

// The path of a fixture under tests/data.
QString DataPath(const QString& relative);
// The path of a built program (reportgen-batch, reportgen).
QString ProgramPath(const QString& name);

QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& data);
// The files below a folder, relative to it, sorted.
QStringList FilesBelow(const QString& folder);

// Compares output (a file, or a folder and all files below it) with its
// reviewed golden copy tests/data/<golden>, byte for byte, and returns what
// differs: the relative names of files that differ, are missing or are new
// ("" for a single file). Differing output is kept in the system's temporary
// folder under reportgen-golden/<golden> for a look. With the environment
// variable REPORTGEN_UPDATE_GOLDEN set, the output first replaces the golden
// copy (review the change with git diff before committing it).
QStringList GoldenDifferences(const QString& output, const QString& golden);

struct TRunResult {
  int ExitCode = -1;
  QByteArray Stdout;
  QByteArray Stderr;
};
// Runs a program with an argument list (no shell) and waits for it; with
// environment, in that environment instead of the test's.
TRunResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
               const QString& workingDir = QString(),
               const QProcessEnvironment* environment = nullptr);

// Stores the interface language code for the desktop program at program
// (its executable's path) in the language store under configHome (the
// XDG_CONFIG_HOME the program will run with), so that the program starts in
// that language without asking. Tests that start the real reportgen and do
// not test the first-start language dialog call it, with "en" for English.
void StoreLanguage(const QString& configHome, const QString& program, const QString& code);

// Makes a FIFO at path; false when the file system cannot hold one.
bool MakeFifo(const QString& path);
// Runs work, which must not wait for a writer of the FIFO at fifo: true when
// it ends within the time. Otherwise the FIFO is opened for writing, so that
// work can end and the test with it, and the result is false. The time is a
// ceiling for a program that waits, not a measure: work that refuses the
// FIFO ends in milliseconds, also in a sanitizer build on a busy machine.
bool EndsWithoutAWriter(const QString& fifo, const std::function<void()>& work,
                        int timeoutMs = 60000);

// Sets an environment variable for its lifetime, then restores the old value.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~TScopedEnvironment() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace testsupport
