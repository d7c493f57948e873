/*
 * Opens a regular file for reading, optionally under a shared flock lock, and reads it with plain
 * system calls. A failed open or lock does not throw: the constructor records the reason and
 * leaves the descriptor at -1, which CheckOpen turns into an exception. Callers check this before
 * they read.
 */
#include "content/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include "sharelib/components/RegularFile.h"

namespace {

QString systemError(int error) {
  return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

}  // namespace

EFOpenError::EFOpenError(const QString& fileName, const QString& reason)
    : EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason)) {}

TReadOnlyFile::TReadOnlyFile(const QString& path, TLock lock) {
  const int fd = OpenRegularFileDescriptor(path, error_);
  if (fd < 0) return;
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of stalling the
  // caller.
  if (lock == lkShared && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    error_ = errno == EWOULDBLOCK ? QStringLiteral("The file is locked by another program.")
                                  : systemError(errno);
    ::close(fd);
    return;
  }
  struct stat info {};
  ::fstat(fd, &info);
  fd_ = fd;
  size_ = info.st_size;
}

TReadOnlyFile::~TReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);  // also releases the lock
}

void TReadOnlyFile::CheckOpen(const QString& path) const {
  if (!IsOpen()) throw EFOpenError(path, error_);
}

qint64 TReadOnlyFile::Read(char* buffer, qint64 max, const QString& path) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(max));
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, systemError(errno)));
  }
}

// pread leaves the file offset alone, so a later Read is not affected; short counts are added up
// until max or the end.
qint64 TReadOnlyFile::ReadHead(char* buffer, qint64 max) {
  qint64 total = 0;
  while (total < max) {
    const ssize_t n = ::pread(fd_, buffer + total, static_cast<size_t>(max - total), total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    total += n;
  }
  return total;
}
