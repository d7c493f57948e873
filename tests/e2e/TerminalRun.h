#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <QStringList>

// A program on a pseudo-terminal of its own (stdin, stdout and stderr), as
// a user runs it in a terminal window: it sees a terminal, and typing
// Ctrl+C sends SIGINT to it through the terminal's line discipline.
class TTerminalRun {
 public:
  // columns: the terminal's width.
  TTerminalRun(const QString& program, const QStringList& arguments, int columns = 80);
  ~TTerminalRun();  // kills the program if it still runs
  TTerminalRun(const TTerminalRun&) = delete;
  TTerminalRun& operator=(const TTerminalRun&) = delete;

  // Reads the terminal until text has appeared or timeoutMs passed.
  bool WaitFor(const QByteArray& text, int timeoutMs);
  // Types on the keyboard ("\x03" is Ctrl+C).
  void Type(const QByteArray& keys);
  // Sends a signal to the program alone.
  void Signal(int number);
  // Reads until the program ends; its exit code, or minus the signal that
  // ended it, or INT_MIN after timeoutMs.
  int Wait(int timeoutMs);
  // Everything the program wrote (and the terminal echoed) so far.
  const QByteArray& Screen() const { return screen_; }

 private:
  bool readSome(int timeoutMs);  // false at the end of the output

  pid_t pid_ = -1;
  int master_ = -1;
  QByteArray screen_;
};
