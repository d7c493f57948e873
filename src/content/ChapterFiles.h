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

// Why a chapter file cannot be read, as the user is told it (an English key
// of the catalogues): "the file does not exist", "it is no regular file",
// "it cannot be read"; empty when it can be opened for reading.
QString ChapterFileProblem(const QString& FileName);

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
