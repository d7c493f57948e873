#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// A leveled log with one optional, pluggable sink. Nothing is logged unless a
// sink is installed: the programs install one on standard error when the
// environment asks for it (InstallTraceSinkFromEnvironment).
enum TLogLevel : std::uint8_t { llDebug = 0, llTrace = 1, llAlert = 7 };

class TLogSink {
 public:
  virtual ~TLogSink() = default;
  virtual bool Log(TLogLevel level, const QString& text) = 0;
};

// The process-wide sink (none by default) and the debug switch. The unit owns
// an installed sink and frees it at shutdown.
TLogSink* Logger();
void SetLogger(std::unique_ptr<TLogSink> sink);
bool DebugOutput();
void SetDebugOutput(bool on);

// With REPORTGEN_TRACE set to anything but empty or "0", every trace and
// debug line goes to standard error as "program: trace: text" (debug lines
// too, as if SetDebugOutput(true)). Nothing is installed otherwise.
void InstallTraceSinkFromEnvironment(const QString& program);

// Where the alert level shows its "Log alert" box. The core has no windows:
// the desktop program installs a message box, the batch tool writes to stderr
// (the default).
using TLogAlertHandler = std::function<void(const QString& text, const QString& caption)>;
void SetLogAlertHandler(TLogAlertHandler handler);

// The sink's answer, or false without one. Level 7 first shows the text.
bool Log(TLogSink* sink, TLogLevel level, const QString& text);
bool LogFmt(TLogSink* sink, TLogLevel level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Debug lines reach Logger() only while DebugOutput() is on; trace lines always.
bool Debug(const QString& text);
bool DebugFmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Trace(const QString& text);
bool TraceFmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
