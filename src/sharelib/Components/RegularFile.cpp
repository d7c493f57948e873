/*
 * Opens a path without blocking, checks on the open descriptor that it is a regular file, and only
 * then hands it to the caller's QFile. Testing the descriptor rather than the path ensures that
 * the file checked is the file read.
 */
#include "sharelib/Components/RegularFile.h"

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

bool OpenRegularFile(QFile& file, const QString& path, QString& error) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = systemError(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? systemError(EISDIR) : QStringLiteral("Not a regular file.");
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // With AutoCloseHandle the QFile closes fd once this open succeeds; a failed open leaves that to
  // the code below.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    error = file.errorString();
    ::close(fd);
    return false;
  }
  return true;
}
