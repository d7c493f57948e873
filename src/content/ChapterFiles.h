#pragma once

#include <QString>
#include <cstdint>

// The chapter files of a content directory: what kind they are, how big,
// and whether they stay inside the directory.

// True when the file's first 8 bytes are the PNG signature. A file that
// cannot be opened, is not a regular file or is shorter is not a PNG file.
bool IsPngFile(const QString& FileName);

// The size in bytes of a regular file (links followed); 0 when there is none.
qint64 GetFileSize(const QString& FileName);

// Rows and cells of a table file, estimated from its size and the longest
// of its first three lines (a missing line counts as empty). Rows and Cells
// are 0 when the file does not exist; errors of the text reader propagate.
struct TTableEstimate {
  int Rows = 0;
  qint64 Cells = 0;
};
TTableEstimate EstimateTable(const QString& FileName);

// Why a file of the content cannot be read.
enum class TFileProblem : std::uint8_t {
  None,            // it can be opened for reading
  Missing,         // "the file does not exist"
  NotRegular,      // "it is no regular file"
  Unreadable,      // "it cannot be read"
  OutsideContent,  // "it lies outside the content directory"
};
// The problem of a chapter file (or of the content index) as it is now;
// never OutsideContent, which the content directory's walker decides.
TFileProblem ChapterFileProblem(const QString& FileName);

// A content directory, for the question whether a chapter file lies in it.
class TContentDirectory {
 public:
  // directory: a path with or without its trailing delimiter; empty for the
  // current directory.
  explicit TContentDirectory(const QString& directory);
  // Whether path stays inside the directory, both as written (".." does not
  // climb out) and with every symbolic link resolved. A path that does not
  // exist is inside when its text is; a link that leads nowhere is not.
  bool Contains(const QString& path) const;

 private:
  QString lexical_;    // absolute and cleaned
  QString canonical_;  // links resolved; empty when the directory is missing
};
