/*
 * Runs a traced child from one system call stop to the next until a filter picks a call, and reads
 * the child's memory on the filter's behalf. RunTo and Detach both go through start, which takes
 * the stop after exec and sets the trace options once. When the child has ended or been let go,
 * attached_ is false and RunTo throws.
 */
#include "e2e/SyscallTracer.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <stdexcept>

namespace {

// PTRACE_O_TRACESYSGOOD sets bit 7 in system call stops: 5 | 0x80 is 133, which a real SIGTRAP
// cannot be mistaken for.
constexpr int kSyscallStop = SIGTRAP | 0x80;

pid_t waitFor(pid_t child, int& status) {
  pid_t done;
  do
    done = ::waitpid(child, &status, __WALL);
  while (done < 0 && errno == EINTR);
  return done;
}

}  // namespace

bool TSyscallTracer::start() {
  if (started_) return true;
  // The child stops with SIGTRAP once its exec is done; one whose exec
  // failed ends instead.
  int status = 0;
  if (waitFor(child_, status) != child_) throw std::runtime_error("lost the traced program");
  if (!WIFSTOPPED(status)) {
    attached_ = false;
    ended_ = true;
    endStatus_ = status;
    return false;
  }
  ::ptrace(PTRACE_SETOPTIONS, child_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  started_ = true;
  return true;
}

bool TSyscallTracer::RunTo(const TFilter& filter, const std::function<void()>& meanwhile) {
  if (!attached_) throw std::logic_error("the tracer has let the program go");
  if (!start()) return false;
  int status = 0;
  int deliver = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child_, nullptr, deliver);
    // A signal goes along with one resume only; kept, it would be delivered again after the next
    // stop.
    deliver = 0;
    if (waitFor(child_, status) != child_) throw std::runtime_error("lost the traced program");
    if (meanwhile) meanwhile();
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      attached_ = false;
      ended_ = true;
      endStatus_ = status;
      return false;
    }
    if (!WIFSTOPPED(status)) continue;
    const int signal = WSTOPSIG(status);
    if (signal != kSyscallStop) {
      // A signal on its way to the program: it gets it as without a tracer.
      deliver = signal;
      continue;
    }
    __ptrace_syscall_info info{};
    // A call stops at its entry and again at its exit. Exits are skipped, so the filter sees only
    // stops that carry a number and arguments.
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child_, sizeof info, &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    TCall call;
    call.Number = static_cast<long>(info.entry.nr);
    for (int i = 0; i < 6; ++i)
      call.Arguments[i] = info.entry.args[i];
    if (filter(child_, call)) return true;
  }
}

void TSyscallTracer::Detach() {
  // ptrace can detach only a stopped child, so start must have taken the exec stop first.
  if (!attached_ || !start()) return;
  ::ptrace(PTRACE_DETACH, child_, nullptr, 0);
  attached_ = false;
}

QByteArray TSyscallTracer::ReadMemory(pid_t child, unsigned long long address, std::size_t size) {
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  // Page by page, so that a read that reaches unmapped memory still returns
  // what comes before it.
  const auto page = static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
  std::size_t done = 0;
  while (done < size) {
    const unsigned long long at = address + done;
    // Ends at the next page boundary: with 4096-byte pages, a read at 0x1ff0 takes 16 bytes first,
    // then whole pages.
    const std::size_t chunk = std::min<std::size_t>(size - done, page - at % page);
    iovec local{bytes.data() + done, chunk};
    iovec remote{reinterpret_cast<void*>(at), chunk};
    const ssize_t n = ::process_vm_readv(child, &local, 1, &remote, 1, 0);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.truncate(static_cast<qsizetype>(done));
  return bytes;
}

QByteArray TSyscallTracer::ReadString(pid_t child, unsigned long long address) {
  constexpr std::size_t kLongestPath = 4096;
  QByteArray text = ReadMemory(child, address, kLongestPath);
  const qsizetype end = text.indexOf('\0');
  if (end >= 0) text.truncate(end);
  return text;
}
