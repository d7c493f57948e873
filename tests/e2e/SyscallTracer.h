#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <functional>

// Holds a child program at the moment it makes a given system call, so that
// a test can act on it in a known state (inside the reading of a table, at
// the opening of its index) instead of hoping that a sleep lands there.
//
// The child asked to be traced (PTRACE_TRACEME before exec). The tracer
// follows only the child's main thread, which does the program's work;
// other threads run freely. Detach() lets the child go on untraced, with
// whatever signals were sent to it meanwhile still pending.
class TSyscallTracer {
 public:
  // A system call at its entry: its number and its arguments.
  struct TCall {
    long Number = 0;
    unsigned long long Arguments[6] = {};
  };
  using TFilter = std::function<bool(pid_t, const TCall&)>;

  explicit TSyscallTracer(pid_t child) : child_(child) {}

  // Lets the child run until a system call for which filter says true; the
  // child is then held at that call's entry and true is returned. meanwhile
  // runs at every stop (to drain the child's output). False when the child
  // ended first: its wait status is in EndStatus().
  bool RunTo(const TFilter& filter, const std::function<void()>& meanwhile);
  // Lets the held child go on without the tracer.
  void Detach();
  bool Attached() const { return attached_; }
  // Whether the child ended while traced, and its wait status then.
  bool Ended() const { return ended_; }
  int EndStatus() const { return endStatus_; }

  // Reads size bytes of the child's memory at address (fewer where its
  // memory ends).
  static QByteArray ReadMemory(pid_t child, unsigned long long address, std::size_t size);
  // Reads a NUL-terminated string of the child's (a path).
  static QByteArray ReadString(pid_t child, unsigned long long address);

 private:
  bool start();  // false when the child ended instead

  pid_t child_;
  bool started_ = false;
  bool attached_ = true;
  bool ended_ = false;
  int endStatus_ = 0;
};
