/*
 * Expands, copies and deletes files through Qt. ExpandPath works on the text of the path,
 * CopyFileTo writes through QSaveFile so that dest changes only at the final commit, and
 * SafeDeleteFile asks IsPufferFile before it touches the disk.
 */
#include "sharelib/components/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "sharelib/components/ReportError.h"

namespace {
constexpr qsizetype kMaxExpandedPath = 4096;
}  // namespace

QString ExpandPath(const QString& path) {
  if (path.isEmpty()) return QDir::currentPath();
  const QString expanded = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  return expanded.size() > kMaxExpandedPath ? path : expanded;
}

bool CopyFileTo(const QString& source, const QString& dest, bool failIfExists) {
  if (failIfExists && QFileInfo::exists(dest)) return false;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(dest);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    // A negative count is a read error and zero is the end of the file; only the latter may lead
    // to the commit.
    if (n < 0) {
      out.cancelWriting();
      return false;
    }
    if (n == 0) break;
    if (out.write(buffer, n) != n) {
      out.cancelWriting();
      return false;
    }
  }
  return out.commit();
}

bool IsPufferFile(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only the last extension counts: "a.b.puf" matches, "a.puf.txt" does not, and a name without a
  // dot fails the first test.
  return dot >= 0 && name.mid(dot).compare(QLatin1String(".PUF"), Qt::CaseInsensitive) == 0;
}

bool SafeDeleteFile(const QString& fileName) {
  if (IsPufferFile(fileName)) throw EGeneralError(QStringLiteral("Deleting puffer"));
  return QFile::remove(fileName);
}
