#include "content/ContentCleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "content/PathWalker.h"
#include "sharelib/components/FileOperations.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/VorLogging.h"

namespace {

// Whether path is dir itself or lies below it (both canonical, no trailing "/").
bool isWithin(const QString& path, const QString& dir) {
  if (dir == QLatin1String("/")) return path.startsWith(dir);
  return path == dir || (path.startsWith(dir) && path.at(dir.size()) == QLatin1Char('/'));
}

// A mount point: "/" itself, or a directory on another device than its parent.
bool isFileSystemRoot(const QString& dir) {
  if (dir == QLatin1String("/")) return true;
  struct stat self {};
  struct stat parent {};
  if (::stat(QFile::encodeName(dir).constData(), &self) != 0 ||
      ::stat(QFile::encodeName(dir + QStringLiteral("/..")).constData(), &parent) != 0)
    return false;
  return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// Where clean-up may work: the directory in canonical form, or the reason
// why not.
struct TCleanupRoot {
  QString Canonical;  // empty when Missing or Refused
  bool Missing = false;
  bool Refused = false;
};

// A folder anyone may write to (/tmp, /var/tmp, a shared drop folder) holds
// other people's files, never one report's content alone.
bool isSharedFolder(const QString& dir) {
  struct stat info {};
  return ::stat(QFile::encodeName(dir).constData(), &info) == 0 &&
         (info.st_mode & (S_IWOTH | S_ISVTX)) != 0;
}

bool refusedCanonical(const QString& canonical) {
  const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
  return isFileSystemRoot(canonical) || isSharedFolder(canonical) ||
         (!home.isEmpty() && isWithin(home, canonical));
}

QString canonicalDirectory(const QString& dir) {
  return QFileInfo(ExpandPath(dir.trimmed())).canonicalFilePath();
}

TCleanupRoot cleanupRoot(const QString& dir) {
  TCleanupRoot root;
  root.Canonical = canonicalDirectory(dir);
  if (root.Canonical.isEmpty()) {
    root.Missing = true;
    return root;
  }
  if (refusedCanonical(root.Canonical)) {
    Trace(QStringLiteral("Clean-up refused for %1: a file-system root, a folder anyone may "
                         "write to or the home directory")
              .arg(root.Canonical));
    root.Canonical.clear();
    root.Refused = true;
  }
  return root;
}

class TKeptPaths {
 public:
  explicit TKeptPaths(const QStringList& keep) {
    for (const QString& path : keep) {
      const QString canonical = QFileInfo(ExpandPath(path)).canonicalFilePath();
      if (!canonical.isEmpty()) paths_.append(canonical);
    }
  }
  // A kept path, something below one, or a directory above one.
  bool Touches(const QString& path) const {
    for (const QString& kept : paths_)
      if (isWithin(path, kept) || isWithin(kept, path)) return true;
    return false;
  }

 private:
  QStringList paths_;
};

bool removeEntry(const TPWResult& entry) {
  const bool directory = entry.HasAttr(faDirectory);
  if (!directory && IsPufferFile(entry.Name))
    throw EGeneralError(QStringLiteral("Deleting puffer"));
  if (::unlinkat(entry.DirectoryHandle(), entry.NativeName().constData(),
                 directory ? AT_REMOVEDIR : 0) == 0)
    return true;
  Trace(QStringLiteral("Clean-up cannot remove %1: %2")
            .arg(entry.FullPath(), QString::fromLocal8Bit(std::strerror(errno))));
  return false;
}

bool deleteBelow(const QString& canonicalDir, const TKeptPaths& kept) {
  bool result = true;
  // Paths keep their case: on Linux another case names another file.
  TPathWalker walker(canonicalDir, QStringLiteral("*"), pwoKeepCase);
  while (walker.Next()) {
    const TPWResult& entry = walker.Current();
    if (!result) continue;  // the walk goes on, but nothing more is removed
    QString path = entry.FullPath();
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (kept.Touches(path)) continue;
    result = removeEntry(entry);
  }
  return result;
}

}  // namespace

bool DeleteTree(const QString& Dir) {
  const TCleanupRoot root = cleanupRoot(Dir);
  if (root.Canonical.isEmpty()) return root.Missing;  // nothing below a missing directory
  return deleteBelow(root.Canonical, TKeptPaths({}));
}

bool RemoveContentDirectory(const QString& Dir, const QStringList& Keep) {
  const TCleanupRoot root = cleanupRoot(Dir);
  if (root.Canonical.isEmpty()) return false;
  const TKeptPaths kept(Keep);
  if (!deleteBelow(root.Canonical, kept)) return false;
  if (kept.Touches(root.Canonical)) return true;  // it still holds a kept path
  return QDir().rmdir(ExpandPath(Dir.trimmed()));
}

bool CleanupRefused(const QString& Dir) {
  const QString canonical = canonicalDirectory(Dir);
  return !canonical.isEmpty() && refusedCanonical(canonical);
}
