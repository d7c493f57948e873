/*
 * Keeps a report's bytes apart from its final name until one rename puts them there. Open tries an
 * unnamed file and falls back to a hidden one, in which case temporaryName_ is set and tells
 * Commit and Discard which kind they have. Failures return false with the reason in error_; a
 * failed Commit keeps the file until Discard, Open or the destructor drops it.
 */
#include "docengine/output/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace docengine {

namespace {

QString systemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// The permissions a new file gets, or those of the file it replaces.
mode_t permissionsFor(const QByteArray& target) {
  // lstat does not follow links, so a symbolic link as target counts as no regular file and gives
  // the permissions of a new one.
  struct stat existing {};
  if (::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
    return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this gives 0644.
  return 0666 & ~mask;
}

// A hidden name in folder that nothing has yet.
QString hiddenName(const QString& folder) {
  return QDir(folder).filePath(
      QStringLiteral(".reportgen-%1.tmp")
          .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

}  // namespace

TReportFile::~TReportFile() {
  Discard();
}

bool TReportFile::fail(const QString& reason) {
  error_ = reason;
  return false;
}

bool TReportFile::Open(const QString& folder) {
  Discard();
  error_.clear();
  folder_ = QFileInfo(folder).absoluteFilePath();
  const QByteArray encodedFolder = QFile::encodeName(folder_);
  int fd = ::open(encodedFolder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors mean that O_TMPFILE is not supported; others, such as a missing folder, go
  // straight to the caller.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a hidden name, removed again by Discard.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      temporaryName_ = hiddenName(folder_);
      fd = ::open(QFile::encodeName(temporaryName_).constData(),
                  O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd < 0 && errno != EEXIST) break;
    }
    // No file of ours has that name, so Discard must not unlink it.
    if (fd < 0) temporaryName_.clear();
  }
  if (fd < 0) return fail(systemReason(errno));
  file_ = std::make_unique<QFile>();
  if (!file_->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    const QString reason = file_->errorString();
    Discard();
    return fail(reason);
  }
  return true;
}

bool TReportFile::Commit(const QString& fileName) {
  if (!file_) return fail(QStringLiteral("The file was not created."));
  const QByteArray target = QFile::encodeName(fileName);
  if (!file_->flush()) return fail(file_->errorString());
  const int fd = file_->handle();
  // The file was created as 0600 and gets its final permissions only when complete. fsync comes
  // before the rename, so that the name does not reach the disk ahead of the data.
  if (::fchmod(fd, permissionsFor(target)) != 0 || ::fsync(fd) != 0)
    return fail(systemReason(errno));
  QString named = temporaryName_;
  if (named.isEmpty()) {
    // An unnamed file is linked under a hidden name first: linkat never
    // replaces, rename does so in one step.
    const QByteArray self = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    for (int attempt = 0; named.isEmpty() && attempt < 100; ++attempt) {
      const QString candidate = hiddenName(folder_);
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(),
                   AT_SYMLINK_FOLLOW) == 0)
        named = candidate;
      else if (errno != EEXIST)
        return fail(systemReason(errno));
    }
    if (named.isEmpty()) return fail(systemReason(EEXIST));
  }
  if (std::rename(QFile::encodeName(named).constData(), target.constData()) != 0) {
    const int error = errno;
    // Removes only a name linked above; a temporaryName_ is left to Discard.
    if (temporaryName_.isEmpty()) ::unlink(QFile::encodeName(named).constData());
    return fail(systemReason(error));
  }
  // The rename used up this name, so Discard must not unlink it.
  temporaryName_.clear();
  file_.reset();
  return true;
}

void TReportFile::Discard() noexcept {
  file_.reset();
  if (!temporaryName_.isEmpty()) ::unlink(QFile::encodeName(temporaryName_).constData());
  temporaryName_.clear();
}

}  // namespace docengine
