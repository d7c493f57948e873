#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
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

struct TRunResult {
  int ExitCode = -1;
  QByteArray Stdout;
  QByteArray Stderr;
};
// Runs a program with an argument list (no shell) and waits for it.
TRunResult Run(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
               const QString& workingDir = QString());

}  // namespace testsupport
