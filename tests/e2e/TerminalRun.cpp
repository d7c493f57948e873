#include "e2e/TerminalRun.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <vector>

TTerminalRun::TTerminalRun(const QString& program, const QStringList& arguments, int columns) {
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
    execv(argv[0], argv.data());
    _exit(127);
  }
}

TTerminalRun::~TTerminalRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool TTerminalRun::readSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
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

void TTerminalRun::Type(const QByteArray& keys) {
  if (write(master_, keys.constData(), keys.size()) != keys.size())
    throw std::runtime_error("cannot type on the terminal");
}

void TTerminalRun::Signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

int TTerminalRun::Wait(int timeoutMs) {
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
  return INT_MIN;
}
