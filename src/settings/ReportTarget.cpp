#include "settings/ReportTarget.h"

#include <fcntl.h>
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

// A symbolic link at the report's name is never followed: in a shared
// folder anyone may put one there, pointing the report anywhere.
bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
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

}  // namespace

TReportTarget::~TReportTarget() {
  Release();
}

TReportTarget::TResult TReportTarget::Reserve(TReportModel& model, TIfExists mode) {
  Release();
  error_.clear();
  html_ = model.ExportType == etHTML;
  model.UpdateOutputFileName();
  // Only a plain file name keeps the report, its numbered names and its
  // clean-up inside the output folder.
  if (const QString problem = ReportNameProblem(model.ProjectFileName); !problem.isEmpty()) {
    error_ = problem;
    return rtFailed;
  }
  for (long long n = 0; n <= kLastNumber; ++n) {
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

TReportTarget::TResult TReportTarget::reserveFile(const QString& path, TIfExists mode) {
  const QByteArray encoded = QFile::encodeName(path);
  const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    struct stat info {};
    ::fstat(fd, &info);
    ::close(fd);
    createdFile_ = true;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return rtReserved;
  }
  if (errno != EEXIST) {
    error_ = QStringLiteral("cannot create the report \"%1\": %2").arg(path, systemReason(errno));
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
  if (::mkdir(encoded.constData(), 0777) == 0) {
    createdFolder_ = true;
  } else if (errno != EEXIST) {
    error_ =
        QStringLiteral("cannot create the report folder \"%1\": %2").arg(path, systemReason(errno));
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
    return rtFailed;
  }
  return rtReserved;
}

void TReportTarget::Keep() {
  held_ = false;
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
