/*
 * Starts a program on a new pseudo-terminal and gathers what it writes in screen_, with a system
 * call tracer if asked. WaitFor and Wait read through readSome; while the tracer drives the
 * program, drain reads at every stop instead. A traced program advances only inside holdAt until
 * Release detaches it. Wait learns of the end from the tracer, through noteEnd, or from its own
 * waitpid; both set pid_ to -1.
 */
#include "e2e/TerminalRun.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <vector>

TTerminalRun::TTerminalRun(const QString& program, const QStringList& arguments, int columns,
                           bool traced) {
  // Everything the child needs is made before fork.
  std::vector<QByteArray> strings{QFile::encodeName(program)};
  for (const QString& argument : arguments)
    strings.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& s : strings)
    argv.push_back(s.data());
  argv.push_back(nullptr);

  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // Makes the exec below stop the child with SIGTRAP, the stop that the tracer's start waits
    // for.
    if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed; _exit skips the exit handlers and unflushed buffers copied
    // from the parent.
    _exit(127);
  }
  if (traced) tracer_.emplace(pid_);
}

TTerminalRun::~TTerminalRun() {
  if (tracer_ && tracer_->Attached()) tracer_->Detach();
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool TTerminalRun::readSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
  // A timeout or an interrupted poll is not the end of the output, so callers must watch the time
  // themselves.
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && errno == EINTR;  // EIO: the program closed the terminal
  screen_.append(buffer, n);
  return true;
}

bool TTerminalRun::WaitFor(const QByteArray& text, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!screen_.contains(text)) {
    const int left = timeoutMs - static_cast<int>(timer.elapsed());
    if (left <= 0 || !readSome(left)) return screen_.contains(text);
  }
  return true;
}

void TTerminalRun::Signal(int number) {
  // The main thread's id equals the process id, so pid_ names both the thread group and the
  // thread.
  if (pid_ > 0) syscall(SYS_tgkill, pid_, pid_, number);
}

// Reads what the program wrote so far without waiting: a held program's
// terminal must not fill up.
void TTerminalRun::drain() {
  for (;;) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    screen_.append(buffer, n);
  }
}

bool TTerminalRun::holdAt(const TSyscallTracer::TFilter& filter) {
  if (!tracer_ || !tracer_->Attached()) return false;
  if (tracer_->RunTo(filter, [this] { drain(); })) return true;
  noteEnd();
  return false;
}

bool TTerminalRun::HoldAtWrite(const QByteArray& text) {
  // The end of the earlier writes, for a text that one write completes.
  QByteArray tail;
  return holdAt([&](pid_t child, const TSyscallTracer::TCall& call) {
    if (call.Number != SYS_write || (call.Arguments[0] != 1 && call.Arguments[0] != 2))
      return false;
    const QByteArray written =
        tail + TSyscallTracer::ReadMemory(child, call.Arguments[1], call.Arguments[2]);
    if (written.contains(text)) return true;
    // One byte less than text is enough to join split writes: for "/300" the last 3 bytes stay, so
    // "/30" followed by "0" is found.
    tail = written.right(text.size() - 1);
    return false;
  });
}

bool TTerminalRun::HoldAtOpen(const QByteArray& pathPart) {
  return holdAt([&](pid_t child, const TSyscallTracer::TCall& call) {
    return call.Number == SYS_openat &&
           TSyscallTracer::ReadString(child, call.Arguments[1]).contains(pathPart);
  });
}

bool TTerminalRun::WaitUntilPending(int number, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // Signal n is bit n - 1 of the mask: SIGINT (2) gives 0x2, SIGTERM (15) gives 0x4000.
  const unsigned long long bit = 1ULL << (number - 1);
  do {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("SigPnd:"))
        if (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit) return true;
    QThread::msleep(1);
  } while (timer.elapsed() < timeoutMs);
  return false;
}

void TTerminalRun::Release() {
  if (!tracer_) return;
  tracer_->Detach();
  // Detach may be the first to wait for the program and find that its exec failed; that status
  // must be kept too.
  noteEnd();
}

// The tracer waited for a program that ended while traced: its status is
// kept for Wait.
void TTerminalRun::noteEnd() {
  if (!tracer_->Ended() || endStatus_) return;
  endStatus_ = tracer_->EndStatus();
  // The tracer has already reaped the program, so its id may be given to another process and must
  // not be signalled.
  pid_ = -1;
}

int TTerminalRun::Wait(int timeoutMs) {
  Release();
  if (endStatus_) {
    // readSome(0) is true also when nothing is waiting, so this reads on until the terminal
    // reports its end.
    while (readSome(0)) {
    }
    const int status = *endStatus_;
    // An exit with 130 returns 130; a death by SIGKILL (9) returns -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs)
    if (!readSome(static_cast<int>(timeoutMs - timer.elapsed()))) break;
  // The terminal is closed when the program ends; wait for its status.
  while (timer.elapsed() < timeoutMs) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    usleep(10000);
  }
  // pid_ is still set here, so Wait can be called again and the destructor still kills the
  // program.
  return INT_MIN;
}
