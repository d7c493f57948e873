/*
 * Answers questions about files on disk: whether one is a PNG, how big it is, how many rows a
 * table may have, why it cannot be read and whether it lies in the content directory. Containment
 * compares two forms of a path, one cleaned as text and one resolved by the system. The
 * directory's own two forms are fixed at construction, while the path asked about is looked up
 * afresh on each call.
 */
#include "content/ChapterFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "content/ReadOnlyFile.h"
#include "content/VorTextFile.h"
#include "sharelib/components/VorFormat.h"

namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47,
                                                        0x0D, 0x0A, 0x1A, 0x0A};
constexpr int kSampledLines = 3;

// Whether path is dir or lies below it; both absolute and cleaned.
bool isUnder(const QString& path, const QString& dir) {
  if (dir.endsWith(QLatin1Char('/'))) return path.startsWith(dir);  // the root "/"
  // The character after the prefix must be a slash, or "/data/ab" would count as below "/data/a".
  // It exists, since a longer path is the only case left here.
  return path == dir || (path.startsWith(dir) && path.at(dir.size()) == QLatin1Char('/'));
}

QString cleanAbsolute(const QString& path) {
  return QDir::cleanPath(
      QDir::current().absoluteFilePath(path.isEmpty() ? QStringLiteral(".") : path));
}

// Looks at the link itself, so a link whose target is gone still counts as an entry.
bool entryExists(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The path with every link and ".." resolved as the system resolves them
// when the file is opened; empty when that fails.
QString resolvedPath(const QString& path) {
  // Given no buffer, realpath allocates the result, which has to be freed here.
  char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
  if (!resolved) return QString();
  const QString result = QFile::decodeName(resolved);
  std::free(resolved);
  return result;
}

}  // namespace

bool IsPngFile(const QString& FileName) {
  TReadOnlyFile file(FileName, TReadOnlyFile::lkNone);
  if (!file.IsOpen()) return false;
  std::array<unsigned char, 8> head{};
  if (file.ReadHead(reinterpret_cast<char*>(head.data()), head.size()) !=
      static_cast<qint64>(head.size()))
    return false;
  return head == kPngSignature;
}

qint64 GetFileSize(const QString& FileName) {
  struct stat info {};
  if (::stat(QFile::encodeName(FileName).constData(), &info) != 0 || !S_ISREG(info.st_mode))
    return 0;
  return info.st_size;
}

TTableEstimate EstimateTable(const QString& FileName) {
  if (!QFileInfo(FileName).isFile()) return {};
  const double size = static_cast<double>(GetFileSize(FileName));
  qsizetype longest = 0;
  qsizetype tabs = 0;
  {
    TVorTextFile reader(FileName);
    reader.Open();
    for (int i = 0; i < kSampledLines && !reader.Eof(); ++i) {
      const QStringView line = reader.ReadLnView();
      if (line.size() > longest || i == 0) {
        longest = line.size();
        tabs = line.count(QLatin1Char('\t'));
      }
    }
  }
  // With a longest line of 47 characters a row counts as 100 bytes, so 1000 bytes give 10 rows,
  // and 4 tabs in that line give 50 cells. The constant 6 keeps the divisor above zero when the
  // sampled lines are empty.
  const double perRow = 2.0 * static_cast<double>(longest) + 6.0;
  const double rows = size / perRow;
  TTableEstimate estimate;
  // Limited while still 64 bits wide, because a huge file could exceed the range of int.
  estimate.Rows =
      static_cast<int>(std::min<long long>(RoundHalfEven(rows), std::numeric_limits<int>::max()));
  estimate.Cells = RoundHalfEven(rows * static_cast<double>(1 + tabs));
  return estimate;
}

TContentDirectory::TContentDirectory(const QString& directory)
    : lexical_(cleanAbsolute(directory)),
      canonical_(resolvedPath(directory.isEmpty() ? QStringLiteral(".") : directory)) {}

bool TContentDirectory::Contains(const QString& path) const {
  const QString absolute = cleanAbsolute(path);
  if (!isUnder(absolute, lexical_)) return false;
  if (canonical_.isEmpty()) return true;  // nothing exists there to lead out
  // Resolved from the path as written: "link/.." climbs from the link's target.
  const QString resolved = resolvedPath(path);
  if (!resolved.isEmpty()) return isUnder(resolved, canonical_);
  if (entryExists(path)) return false;  // a link that leads nowhere
  // A missing file: where its directory leads decides.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // The slash stays in the parent, so "/x" yields "/" and not an empty path, which would fail to
  // resolve.
  const QString parent = resolvedPath(slash < 0 ? QStringLiteral(".") : path.left(slash + 1));
  return parent.isEmpty() || isUnder(parent, canonical_);
}

TFileProblem ChapterFileProblem(const QString& FileName) {
  struct stat info {};
  if (::stat(QFile::encodeName(FileName).constData(), &info) != 0) return TFileProblem::Missing;
  if (!S_ISREG(info.st_mode)) return TFileProblem::NotRegular;
  if (::access(QFile::encodeName(FileName).constData(), R_OK) != 0) return TFileProblem::Unreadable;
  return TFileProblem::None;
}
