#include "settings/ReportTarget.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "settings/Models.h"
#include "settings/ReportName.h"

namespace {

// Enough numbered names for any folder; beyond it something is wrong.
constexpr long long kLastNumber = 1'000'000;

enum TTake : std::uint8_t { tkCreated, tkExists, tkError };

QString systemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

bool isFolder(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every entry below folder, as paths relative to it; links are not followed.
QStringList entriesBelow(const QString& folder) {
  QStringList entries;
  const QDir root(folder);
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    entries << root.relativeFilePath(it.next());
  return entries;
}

// A symbolic link at the report's name is never followed: in a shared
// folder anyone may put one there, pointing the report anywhere.
bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Opens what is at path, links not followed, and locks it for this process;
// -1 when it cannot or another process holds the lock.
int lockEntry(const QString& path) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool noUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Creates an empty file at path that appears there already locked, so that
// no other run ever sees it unlocked; -1 with errno when the name is taken
// or cannot be made.
int createLocked(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::flock(fd, LOCK_EX);
    const QByteArray self = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded.constData(), AT_SYMLINK_FOLLOW) == 0)
      return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!noUnnamedFiles(errno)) return -1;
  // Without unnamed files the lock follows the create at once.
  fd = ::open(encoded.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) ::flock(fd, LOCK_EX);
  return fd;
}

// Makes the report folder at path with its empty "content" folder, so that
// it appears there whole and already locked; -1 with errno when the name is
// taken or cannot be made.
int makeFolderLocked(const QString& path) {
  const QFileInfo target(path);
  const QString building = target.absoluteDir().filePath(
      QStringLiteral(".%1.%2.new").arg(target.fileName()).arg(::getpid()));
  const QByteArray encoded = QFile::encodeName(building);
  const QByteArray content = QFile::encodeName(building + QStringLiteral("/content"));
  if (::mkdir(encoded.constData(), 0777) != 0) return -1;
  int fd = -1;
  if (::mkdir(content.constData(), 0777) == 0) fd = lockEntry(building);
  if (fd >= 0 && ::renameat2(AT_FDCWD, encoded.constData(), AT_FDCWD,
                             QFile::encodeName(path).constData(), RENAME_NOREPLACE) == 0)
    return fd;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  ::rmdir(content.constData());
  ::rmdir(encoded.constData());
  if (fd >= 0 && error == EINVAL) {
    // A file system that cannot rename without replacing: made in place,
    // then locked.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) return -1;
    return lockEntry(path);
  }
  errno = error;
  return -1;
}

// What a run killed while it held the place leaves: an empty file, or a
// report folder that holds nothing but an empty "content" folder.
bool looksReserved(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  if (S_ISREG(info.st_mode)) return info.st_size == 0;
  if (!S_ISDIR(info.st_mode)) return false;
  const QStringList entries = entriesBelow(path);
  return entries.isEmpty() || entries == QStringList{QStringLiteral("content")};
}

}  // namespace

TReportTarget::~TReportTarget() {
  Release();
}

TReportTarget::TResult TReportTarget::Reserve(TReportModel& model, TIfExists mode) {
  Release();
  error_.clear();
  keptReport_.clear();
  html_ = model.ExportType == etHTML;
  model.UpdateOutputFileName();
  // Only a plain file name keeps the report, its numbered names and its
  // clean-up inside the output folder.
  if (const QString problem = ReportNameProblem(model.ProjectFileName); !problem.isEmpty()) {
    error_ = problem;
    return rtFailed;
  }
  return reserveFrom(model, mode, 0);
}

TReportTarget::TResult TReportTarget::reserveFrom(TReportModel& model, TIfExists mode,
                                                  long long first) {
  for (long long n = first; n <= kLastNumber; ++n) {
    const QString path = model.NumberedOutputFileName(n);
    const TResult result = html_ ? reserveFolder(path, mode) : reserveFile(path, mode);
    // A numbered name that is taken, by a report or anything else, makes
    // way for the next number.
    if (result == rtExists && mode == ieRename) continue;
    if (result != rtReserved) return result;
    fileName_ = path;
    held_ = true;
    model.Overwrite = n == 0;
    if (n > 0) model.NumberedFileName = path;
    return rtReserved;
  }
  error_ = QStringLiteral("no free numbered name for the report \"%1\"").arg(model.OutputFileName);
  return rtFailed;
}

bool TReportTarget::Divert(TReportModel& model) {
  if (!held_ || html_ || createdFile_) return true;  // nothing earlier is replaced
  const QString earlier = fileName_;
  held_ = false;
  if (reserveFrom(model, ieRename, 1) != rtReserved) return false;
  keptReport_ = earlier;
  return true;
}

// Takes over the place a killed run left behind at path.
bool TReportTarget::takeStale(const QString& path) {
  if (!looksReserved(path)) return false;
  const int fd = lockEntry(path);
  if (fd < 0) return false;
  // The lock is ours: check again what it guards, which may have changed
  // between the look and the lock.
  struct stat info {};
  if (!looksReserved(path) || ::fstat(fd, &info) != 0) {
    ::close(fd);
    return false;
  }
  lock_ = fd;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return true;
}

TReportTarget::TResult TReportTarget::reserveFile(const QString& path, TIfExists mode) {
  const int fd = createLocked(path);
  const int error = errno;
  if (fd >= 0) {
    struct stat info {};
    ::fstat(fd, &info);
    lock_ = fd;
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  if (fd >= 0 || (error == EEXIST && takeStale(path))) {
    createdFile_ = true;
    return rtReserved;
  }
  if (error != EEXIST) {
    error_ = QStringLiteral("cannot create the report \"%1\": %2").arg(path, systemReason(error));
    return rtFailed;
  }
  if (mode == ieRename) return rtExists;
  if (mode == ieOverwrite && isLink(path)) {
    error_ = QStringLiteral("cannot replace the report \"%1\": it is a symbolic link").arg(path);
    return rtFailed;
  }
  // A folder of the report's name is no report, and no report can go there.
  if (isFolder(path)) {
    error_ = QStringLiteral("cannot create the report \"%1\": a folder of that name is in the way")
                 .arg(path);
    return rtFailed;
  }
  // The existing report stays until the finished one replaces it.
  return mode == ieOverwrite ? rtReserved : rtExists;
}

TReportTarget::TResult TReportTarget::reserveFolder(const QString& path, TIfExists mode) {
  const QByteArray encoded = QFile::encodeName(path);
  const int fd = makeFolderLocked(path);
  const int error = errno;
  if (fd >= 0) {
    createdFolder_ = true;
    lock_ = fd;
    return rtReserved;
  }
  if (error == EEXIST && takeStale(path)) {
    createdFolder_ = true;
  } else if (error != EEXIST) {
    error_ =
        QStringLiteral("cannot create the report folder \"%1\": %2").arg(path, systemReason(error));
    return rtFailed;
  } else if (mode == ieRename) {
    return rtExists;
  } else if (mode == ieOverwrite && isLink(path)) {
    error_ =
        QStringLiteral("cannot replace the report folder \"%1\": it is a symbolic link").arg(path);
    return rtFailed;
  } else if (!isFolder(path)) {
    error_ =
        QStringLiteral("cannot create the report folder \"%1\": a file of that name is in the way")
            .arg(path);
    return rtFailed;
  } else if (mode == ieFail) {
    return rtExists;
  } else {
    // An earlier report folder is reused: what it holds now stays if this
    // run writes no report.
    const QStringList entries = entriesBelow(path);
    before_ = QSet<QString>(entries.cbegin(), entries.cend());
  }
  const QString content = path + QStringLiteral("/content");
  if (::mkdir(QFile::encodeName(content).constData(), 0777) != 0 &&
      !(errno == EEXIST && isFolder(content))) {
    error_ = QStringLiteral("cannot create the report folder \"%1\": %2")
                 .arg(content, errno == EEXIST ? QStringLiteral("a file of that name is in the way")
                                               : systemReason(errno));
    if (createdFolder_) ::rmdir(encoded.constData());
    createdFolder_ = false;
    before_.clear();
    unlock();
    return rtFailed;
  }
  return rtReserved;
}

void TReportTarget::Keep() {
  held_ = false;
  unlock();
}

void TReportTarget::unlock() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

void TReportTarget::Release() {
  if (held_) {
    if (html_) {
      releaseFolder();
    } else if (createdFile_) {
      // Only the very file this run created, and only while it is empty:
      // another program may have put its own file there meanwhile.
      const QByteArray encoded = QFile::encodeName(fileName_);
      struct stat info {};
      if (::lstat(encoded.constData(), &info) == 0 && info.st_dev == device_ &&
          info.st_ino == inode_ && S_ISREG(info.st_mode) && info.st_size == 0)
        ::unlink(encoded.constData());
    }
  }
  held_ = false;
  createdFile_ = false;
  createdFolder_ = false;
  before_.clear();
  unlock();
}

void TReportTarget::releaseFolder() {
  QStringList entries = entriesBelow(fileName_);
  // The deepest first, so that a folder is empty when its turn comes.
  std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
  });
  const QDir root(fileName_);
  for (const QString& entry : entries) {
    if (before_.contains(entry)) continue;
    const QByteArray path = QFile::encodeName(root.filePath(entry));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode))
      ::rmdir(path.constData());  // only when empty: what stays inside keeps it
    else
      ::unlink(path.constData());
  }
  if (createdFolder_) ::rmdir(QFile::encodeName(fileName_).constData());
}
