#include "batch/BatchSignals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <array>
#include <csignal>
#include <cstring>

#include "content/WorkControl.h"

namespace batchsignals {

namespace {

// Everything the handler reads is prepared here beforehand: a handler may
// only call async-signal-safe functions, so it formats nothing.
struct TText {
  std::array<char, 8192> Bytes{};
  std::size_t Length = 0;
  void Set(const QByteArray& text) {
    Length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), Bytes.size() - 1);
    std::memcpy(Bytes.data(), text.constData(), Length);
    Bytes[Length] = '\0';
  }
};

// Two buffers each, switched by one flag, so that the handler never reads a
// buffer being written.
TText exitMessages[2];
volatile std::sig_atomic_t exitMessage = 0;
TText reservedPaths[2];
volatile std::sig_atomic_t reservedPath = 0;
volatile std::sig_atomic_t haveReserved = 0;
dev_t reservedDevice[2] = {};
ino_t reservedInode[2] = {};

volatile std::sig_atomic_t running = 0;
// The work of the run, while running; set and cleared with signals blocked.
TWorkControl* runWork = nullptr;
volatile std::sig_atomic_t requests = 0;
volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t lastSignal = 0;

void writeAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void removeReservedFile() {
  if (!haveReserved) return;
  const int i = reservedPath;
  const char* path = reservedPaths[i].Bytes.data();
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && info.st_dev == reservedDevice[i] &&
                    info.st_ino == reservedInode[i] && info.st_size == 0;
  ::close(fd);
  if (ours) ::unlink(path);
}

[[noreturn]] void endNow() {
  removeReservedFile();
  const TText& message = exitMessages[exitMessage];
  writeAll(message.Bytes.data(), message.Length);
  // The exit status names the signal that stopped the run, as when the run
  // answers the request itself: a later one only hurried the end.
  ::_exit(128 + (firstSignal ? firstSignal : lastSignal));
}

void onSignal(int number) {
  lastSignal = number;
  if (!running) endNow();
  if (!firstSignal) firstSignal = number;
  requests = requests + 1;
  if (requests == 2) ::alarm(1);
  if (requests >= 3) endNow();
  // The run sees the request within a few hundred cells or rows, whenever
  // its progress display was last drawn.
  if (runWork) runWork->CallEventsHookFromSignal();
}

void onAlarm(int) {
  if (running) endNow();
}

void install(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // One handler at a time: the counters are not updated by two at once.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGALRM);
  action.sa_flags = SA_RESTART;
  ::sigaction(number, &action, nullptr);
}

// Changes what the handler reads while it cannot run.
class TSignalsBlocked {
 public:
  TSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGALRM);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~TSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

void Install() {
  SetExitMessage(QStringLiteral("stopped before the report was begun; nothing was written"));
  install(SIGINT, onSignal);
  install(SIGTERM, onSignal);
  install(SIGALRM, onAlarm);
  // A mask inherited from the parent would hold them back for ever.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGALRM);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void SetExitMessage(const QString& text) {
  // On a terminal the line starts below the "^C" that the terminal echoed.
  const QByteArray line = (::isatty(STDERR_FILENO) ? QByteArray("\r\n") : QByteArray()) +
                          QStringLiteral("reportgen-batch: %1\n").arg(text).toLocal8Bit();
  TSignalsBlocked blocked;
  const int next = 1 - exitMessage;
  exitMessages[next].Set(line);
  exitMessage = next;
}

void SetReservedFile(const QString& path) {
  TSignalsBlocked blocked;
  struct stat info {};
  const QByteArray encoded = QFile::encodeName(path);
  if (path.isEmpty() || ::lstat(encoded.constData(), &info) != 0) {
    haveReserved = 0;
    return;
  }
  const int next = 1 - reservedPath;
  reservedPaths[next].Set(encoded);
  reservedDevice[next] = info.st_dev;
  reservedInode[next] = info.st_ino;
  reservedPath = next;
  haveReserved = 1;
}

void BeginRun(TWorkControl& work) {
  TSignalsBlocked blocked;
  requests = 0;
  firstSignal = 0;
  runWork = &work;
  running = 1;
}

void EndRun() {
  TSignalsBlocked blocked;
  ::alarm(0);
  running = 0;
  runWork = nullptr;
}

int StopRequests() {
  return requests;
}

int StopSignal() {
  return firstSignal;
}

}  // namespace batchsignals
