#include "settings/ReportTarget.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>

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

// The name under which this process builds the report folder for path,
// beside it: hidden, and told apart from other runs' by the process number.
QString buildingName(const QString& path) {
  const QFileInfo target(path);
  return target.absoluteDir().filePath(
      QStringLiteral(".%1.%2.new").arg(target.fileName()).arg(::getpid()));
}

// Makes a folder with its empty "content" folder at building, locked for
// this process; -1 with errno when it cannot be made.
int makeBuildingLocked(const QString& building) {
  const QByteArray encoded = QFile::encodeName(building);
  if (::mkdir(encoded.constData(), 0777) != 0) return -1;
  int fd = -1;
  if (::mkdir(QFile::encodeName(building + QStringLiteral("/content")).constData(), 0777) == 0)
    fd = lockEntry(building);
  if (fd >= 0) return fd;
  const int error = errno;
  QDir(building).removeRecursively();
  errno = error;
  return -1;
}

// Removes the folders that killed runs left while they built a report
// folder for path: each is named after a process that is gone, and nobody
// holds its lock.
void removeStaleBuildings(const QString& path) {
  const QFileInfo target(path);
  const QRegularExpression pattern(QLatin1String("^\\.") +
                                   QRegularExpression::escape(target.fileName()) +
                                   QLatin1String("\\.(\\d+)\\.new$"));
  const QDir folder = target.absoluteDir();
  for (const QString& entry : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QRegularExpressionMatch match = pattern.match(entry);
    if (!match.hasMatch()) continue;
    const pid_t process = match.captured(1).toInt();
    if (process <= 0 || ::kill(process, 0) == 0 || errno != ESRCH) continue;
    const int fd = lockEntry(folder.filePath(entry));
    if (fd < 0) continue;
    QDir(folder.filePath(entry)).removeRecursively();
    ::close(fd);
  }
}

// Swaps the folders at a and b, each whole, in one step where the file
// system can; false with errno.
bool exchangeFolders(const QString& a, const QString& b) {
  const QByteArray first = QFile::encodeName(a);
  const QByteArray second = QFile::encodeName(b);
  if (::renameat2(AT_FDCWD, first.constData(), AT_FDCWD, second.constData(), RENAME_EXCHANGE) == 0)
    return true;
  if (errno != EINVAL) return false;
  // A file system that cannot swap: b steps aside for a moment.
  const QByteArray aside = QFile::encodeName(a + QStringLiteral(".old"));
  if (::rename(second.constData(), aside.constData()) != 0)
    return errno == ENOENT && ::rename(first.constData(), second.constData()) == 0;
  if (::rename(first.constData(), second.constData()) != 0) {
    const int error = errno;
    ::rename(aside.constData(), second.constData());
    errno = error;
    return false;
  }
  return ::rename(aside.constData(), first.constData()) == 0;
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
  folder_ = ExportFormat(model.ExportType).WritesFolder;
  model.BuildFileName.clear();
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
    const TResult result = folder_ ? reserveFolder(path, mode) : reserveFile(path, mode);
    // A numbered name that is taken, by a report or anything else, makes
    // way for the next number.
    if (result == rtExists && mode == ieRename) continue;
    if (result != rtReserved) return result;
    fileName_ = path;
    held_ = true;
    model.BuildFileName = building_;
    model.Overwrite = n == 0;
    if (n > 0) model.NumberedFileName = path;
    return rtReserved;
  }
  error_ = QStringLiteral("no free numbered name for the report \"%1\"").arg(model.OutputFileName);
  return rtFailed;
}

bool TReportTarget::Divert(TReportModel& model) {
  // Nothing earlier is replaced by a report in a place of its own.
  if (!held_ || createdFile_ || createdFolder_) return true;
  if (folder_ && !QFileInfo::exists(fileName_)) return true;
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
  // The report is built beside its name, in a folder of this run's own, and
  // put in place whole by Commit: a reader never sees half a report, nor
  // one that mixes two runs.
  if (building_.isEmpty()) {
    removeStaleBuildings(path);
    const QString building = buildingName(path);
    buildingLock_ = makeBuildingLocked(building);
    if (buildingLock_ < 0) {
      error_ = QStringLiteral("cannot create the report folder \"%1\": %2")
                   .arg(path, systemReason(errno));
      return rtFailed;
    }
    building_ = building;
  }
  struct stat info {};
  const QByteArray encoded = QFile::encodeName(path);
  const bool exists = ::lstat(encoded.constData(), &info) == 0;
  if (mode == ieOverwrite) {
    // The earlier report stays until the finished one takes its place.
    if (exists && S_ISLNK(info.st_mode)) {
      error_ = QStringLiteral("cannot replace the report folder \"%1\": it is a symbolic link")
                   .arg(path);
      return rtFailed;
    }
    if (exists && !S_ISDIR(info.st_mode)) {
      error_ = QStringLiteral(
                   "cannot create the report folder \"%1\": a file of that name is in the way")
                   .arg(path);
      return rtFailed;
    }
    return rtReserved;
  }
  // Otherwise the name is taken at once, with an empty folder locked by
  // this run: of the runs that made or found it, the one that locks it first
  // has it.
  if (::mkdir(encoded.constData(), 0777) == 0) {
    lock_ = lockEntry(path);
    if (lock_ >= 0 && ::fstat(lock_, &info) == 0) {
      createdFolder_ = true;
      device_ = info.st_dev;
      inode_ = info.st_ino;
      return rtReserved;
    }
    unlock();
    return rtExists;
  }
  const int error = errno;
  if (error == EEXIST && takeStale(path)) {
    createdFolder_ = true;
    return rtReserved;
  }
  if (error != EEXIST) {
    error_ =
        QStringLiteral("cannot create the report folder \"%1\": %2").arg(path, systemReason(error));
    return rtFailed;
  }
  if (mode == ieRename || isFolder(path)) return rtExists;
  error_ =
      QStringLiteral("cannot create the report folder \"%1\": a file of that name is in the way")
          .arg(path);
  return rtFailed;
}

bool TReportTarget::Commit() {
  if (building_.isEmpty()) return true;
  const QByteArray building = QFile::encodeName(building_);
  const QByteArray target = QFile::encodeName(fileName_);
  // A report folder where none was: it appears whole.
  bool placed = !createdFolder_ && ::renameat2(AT_FDCWD, building.constData(), AT_FDCWD,
                                               target.constData(), RENAME_NOREPLACE) == 0;
  if (!placed) {
    struct stat info {};
    // Only a folder is replaced: a file or a link someone put at the name
    // meanwhile is not this run's to remove.
    if (::lstat(target.constData(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      error_ = QStringLiteral(
                   "cannot put the report folder \"%1\" in place: a file of that name is "
                   "in the way")
                   .arg(fileName_);
      return false;
    }
    // The earlier report, or this run's empty place, swaps with the new
    // report in one step, and goes.
    if (!exchangeFolders(building_, fileName_)) {
      error_ = QStringLiteral("cannot put the report folder \"%1\" in place: %2")
                   .arg(fileName_, systemReason(errno));
      return false;
    }
    QDir(building_).removeRecursively();
  }
  building_.clear();
  createdFolder_ = false;
  unlock();
  lock_ = buildingLock_;
  buildingLock_ = -1;
  return true;
}

void TReportTarget::Keep() {
  held_ = false;
  unlock();
}

void TReportTarget::releaseBuilding() {
  if (!building_.isEmpty()) QDir(building_).removeRecursively();
  building_.clear();
  if (buildingLock_ >= 0) ::close(buildingLock_);
  buildingLock_ = -1;
}

void TReportTarget::unlock() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

void TReportTarget::Release() {
  releaseBuilding();
  if (held_ && createdFile_) {
    // Only the very file this run created, and only while it is empty:
    // another program may have put its own file there meanwhile.
    const QByteArray encoded = QFile::encodeName(fileName_);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0 && info.st_dev == device_ &&
        info.st_ino == inode_ && S_ISREG(info.st_mode) && info.st_size == 0)
      ::unlink(encoded.constData());
  }
  if (held_ && createdFolder_) releaseFolder();
  held_ = false;
  createdFile_ = false;
  createdFolder_ = false;
  unlock();
}

// The empty folder this run took as its place goes, while it is still that
// folder and empty (a killed run's place may hold an empty "content").
void TReportTarget::releaseFolder() {
  const QByteArray encoded = QFile::encodeName(fileName_);
  struct stat info {};
  if (::lstat(encoded.constData(), &info) != 0 || info.st_dev != device_ || info.st_ino != inode_ ||
      !S_ISDIR(info.st_mode))
    return;
  ::rmdir(QFile::encodeName(fileName_ + QStringLiteral("/content")).constData());
  ::rmdir(encoded.constData());
}
