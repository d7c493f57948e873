/*
 * Routes log lines to one process-wide sink. The sink, the debug switch and the alert handler sit
 * in a single static state that the functions here share. Debug and Trace, with their printf-style
 * forms, all end in Log, which shows alerts first and then passes the line to the sink.
 */
#include "sharelib/Components/VorLogging.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

struct TLogState {
  std::unique_ptr<TLogSink> sink;
  bool debugOutput = false;
  TLogAlertHandler alert;
};

// Built on first use, so a log call made while other static objects are being initialized still
// finds it ready.
TLogState& state() {
  static TLogState s;
  return s;
}

void writeToStderr(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

QString formatArgs(const char* format, va_list args) {
  return QString::vasprintf(format, args);
}

}  // namespace

TLogSink* Logger() {
  return state().sink.get();
}
// Frees the sink installed before, so a pointer taken from Logger() must not be kept across this
// call.
void SetLogger(std::unique_ptr<TLogSink> sink) {
  state().sink = std::move(sink);
}
bool DebugOutput() {
  return state().debugOutput;
}
void SetDebugOutput(bool on) {
  state().debugOutput = on;
}
void SetLogAlertHandler(TLogAlertHandler handler) {
  state().alert = std::move(handler);
}

bool Log(TLogSink* sink, TLogLevel level, const QString& text) {
  if (level == llAlert) {
    const QString caption = QStringLiteral("Log alert");
    if (state().alert)
      state().alert(text, caption);
    else
      writeToStderr(caption + QStringLiteral(": ") + text);
  }
  // An alert already shown above reaches the sink as well.
  if (sink) return sink->Log(level, text);
  // Debug lines without a sink go to stderr when debug output is on.
  if (level == llDebug && state().debugOutput) writeToStderr(text);
  return false;
}

bool LogFmt(TLogSink* sink, TLogLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const QString text = formatArgs(format, args);
  va_end(args);
  return Log(sink, level, text);
}

bool Debug(const QString& text) {
  if (!state().debugOutput) return false;
  return Log(Logger(), llDebug, text);
}

bool DebugFmt(const char* format, ...) {
  // Tested before formatting, so a debug line costs almost nothing while the switch is off.
  if (!state().debugOutput) return false;
  va_list args;
  va_start(args, format);
  const QString text = formatArgs(format, args);
  va_end(args);
  return Log(Logger(), llDebug, text);
}

bool Trace(const QString& text) {
  return Log(Logger(), llTrace, text);
}

bool TraceFmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const QString text = formatArgs(format, args);
  va_end(args);
  return Log(Logger(), llTrace, text);
}
