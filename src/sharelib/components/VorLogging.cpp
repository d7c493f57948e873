/*
 * Carries log lines to one process-wide sink, which the environment can set to a standard error
 * writer. Every function works on the same static state of sink, debug switch and alert handler.
 * The Debug and Trace families pass Logger() to Log, while Log and LogFmt take whichever sink the
 * caller names.
 */
#include "sharelib/components/VorLogging.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

struct TLogState {
  std::unique_ptr<TLogSink> sink;
  bool debugOutput = false;
  TLogAlertHandler alert;
};

TLogState& state() {
  static TLogState s;
  return s;
}

void writeToStderr(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

// Ignores the level, so debug, trace and alert lines all carry the same prefix: program "tool" and
// text "start" give "tool: trace: start".
class TStderrSink final : public TLogSink {
 public:
  explicit TStderrSink(QString program)
      : prefix_(std::move(program) + QStringLiteral(": trace: ")) {}
  bool Log(TLogLevel, const QString& text) override {
    writeToStderr(prefix_ + text);
    return true;
  }

 private:
  QString prefix_;
};

QString formatArgs(const char* format, va_list args) {
  return QString::vasprintf(format, args);
}

}  // namespace

TLogSink* Logger() {
  return state().sink.get();
}
// The old sink is destroyed here, so pointers obtained earlier from Logger() dangle afterwards.
void SetLogger(std::unique_ptr<TLogSink> sink) {
  state().sink = std::move(sink);
}
void InstallTraceSinkFromEnvironment(const QString& program) {
  const QByteArray wanted = qgetenv("REPORTGEN_TRACE");
  if (wanted.isEmpty() || wanted == "0") return;
  SetLogger(std::make_unique<TStderrSink>(program));
  // Without this, Debug and DebugFmt would return before they reach the new sink.
  SetDebugOutput(true);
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

// An alert is shown whether or not there is a sink. The result is the sink's alone: with a null
// sink it is false even when the text went to the alert handler or to standard error.
bool Log(TLogSink* sink, TLogLevel level, const QString& text) {
  if (level == llAlert) {
    const QString caption = QStringLiteral("Log alert");
    if (state().alert)
      state().alert(text, caption);
    else
      writeToStderr(caption + QStringLiteral(": ") + text);
  }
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
  // Leaves before the arguments are formatted, which keeps disabled debug lines cheap.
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
