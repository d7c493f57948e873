#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the Qt application object, a private
// folder for the files a target writes, and the way a broken invariant is
// reported (an abort, which libFuzzer records as a finding with its input).
namespace fuzzsupport {

// Creates the QCoreApplication once and points XDG_CONFIG_HOME to a private
// folder, so that no target reads or writes the user's settings.
void Init(int* argc, char*** argv);

// A folder that lives as long as the process (in memory where /dev/shm
// exists, so that targets that must go through a file stay fast).
const QString& WorkDir();
QString WorkPath(const QString& name);

void WriteFile(const QString& path, const QByteArray& data);
QByteArray ReadFile(const QString& path);

// Reports the broken invariant on stderr and aborts.
[[noreturn]] void Fail(const char* what, const QString& detail = QString());

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition, detail) \
  ((condition) ? static_cast<void>(0) : ::fuzzsupport::Fail(#condition, (detail)))
