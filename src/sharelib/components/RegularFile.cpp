#include "sharelib/components/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString systemError(int error) {
  return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

}  // namespace

int OpenRegularFileDescriptor(const QString& path, QString& error) {
  const QByteArray native = QFile::encodeName(path);
  int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == EWOULDBLOCK) {
    // Only a lease answers so. The file is then opened again through a
    // handle that is checked to be a regular file first, and that open may
    // wait for the lease to go (the kernel bounds the wait).
    const int handle = ::open(native.constData(), O_PATH | O_CLOEXEC);
    struct stat info {};
    if (handle >= 0 && ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode)) {
      const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
      fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      while (fd < 0 && errno == EWOULDBLOCK) {
        fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == EINTR) errno = EWOULDBLOCK;
      }
    }
    const int reason = errno;
    if (handle >= 0) ::close(handle);
    errno = reason;
  }
  if (fd < 0) {
    error = systemError(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? systemError(EISDIR) : QStringLiteral("Not a regular file.");
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool OpenRegularFile(QFile& file, const QString& path, QString& error) {
  const int fd = OpenRegularFileDescriptor(path, error);
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    error = file.errorString();
    ::close(fd);
    return false;
  }
  return true;
}
