#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "e2e/SyscallTracer.h"

// A program on a pseudo-terminal of its own (stdin, stdout and stderr), as
// a user runs it in a terminal window: it sees a terminal.
class TTerminalRun {
 public:
  // columns: the terminal's width. A traced program is held at its start
  // until HoldAt... or Release lets it run.
  TTerminalRun(const QString& program, const QStringList& arguments, int columns = 80,
               bool traced = false);
  ~TTerminalRun();  // kills the program if it still runs
  TTerminalRun(const TTerminalRun&) = delete;
  TTerminalRun& operator=(const TTerminalRun&) = delete;

  // Reads the terminal until text has appeared or timeoutMs passed.
  bool WaitFor(const QByteArray& text, int timeoutMs);
  // Sends a signal to the program alone, to its main thread, which does its
  // work and takes a Ctrl+C typed while it runs. (A thread held by the
  // tracer would leave a signal sent to the whole program to another one.)
  void Signal(int number);
  // Reads until the program ends; its exit code, or minus the signal that
  // ended it, or INT_MIN after timeoutMs.
  int Wait(int timeoutMs);
  // For a traced program: lets it run until one of its writes to the
  // terminal holds text (or completes it) and holds it there, before the
  // write; false when the program ended first.
  bool HoldAtWrite(const QByteArray& text);
  // The same until it opens a file whose path holds pathPart.
  bool HoldAtOpen(const QByteArray& pathPart);
  // Waits until the held program has signal number pending.
  bool WaitUntilPending(int number, int timeoutMs);
  // Lets a held program go on, no longer traced; the signals sent to it
  // meanwhile reach it now.
  void Release();

  // Everything the program wrote (and the terminal echoed) so far.
  const QByteArray& Screen() const { return screen_; }

 private:
  bool readSome(int timeoutMs);  // false at the end of the output
  bool holdAt(const TSyscallTracer::TFilter& filter);
  void drain();
  void noteEnd();

  pid_t pid_ = -1;
  int master_ = -1;
  QByteArray screen_;
  std::optional<TSyscallTracer> tracer_;
  std::optional<int> endStatus_;  // when the program ended while traced
};
