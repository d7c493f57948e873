/*
 * Builds small file trees in a temporary directory, lists what they hold, and encodes text with a
 * byte order mark. Relative names go through Path, and the directory disappears with its
 * TContentDir. The constructor, Write and Link throw when they fail, so a test does not go on with
 * an incomplete tree.
 */
#include "content/ContentTestFiles.h"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "common/TestSupport.h"

TContentDir::TContentDir() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
}

QString TContentDir::Path(const QString& relative) const {
  return relative.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + relative;
}

QString TContentDir::Write(const QString& relative, const QByteArray& bytes) const {
  const QString path = Path(relative);
  testsupport::WriteFile(path, bytes);
  return path;
}

QString TContentDir::MakeDir(const QString& relative) const {
  QDir().mkpath(Path(relative));
  return Path(relative);
}

QString TContentDir::Link(const QString& relative, const QString& target) const {
  const QString path = Path(relative);
  // The target is stored as given and need not exist, which lets tests make dangling links.
  if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0)
    throw std::runtime_error("cannot link " + path.toStdString());
  return path;
}

bool TContentDir::Exists(const QString& relative) const {
  // exists() follows a link and is false for a dangling one, hence the second test.
  return QFileInfo(Path(relative)).exists() || QFileInfo(Path(relative)).isSymLink();
}

QStringList TContentDir::Entries() const {
  QStringList entries;
  // Hidden adds dot files and System adds dangling links. Links to directories are listed but not
  // entered.
  QDirIterator it(dir_.path(),
                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    entries << QDir(dir_.path()).relativeFilePath(it.next());
  entries.sort();
  return entries;
}

QByteArray Utf8WithMark(const QString& text) {
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray Utf16WithMark(const QString& text) {
  QByteArray bytes("\xFF\xFE");
  for (const QChar c : text) {
    // Low byte first, to match the mark FF FE: U+20AC becomes AC 20.
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}
