#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace docengine {

// A report being written: a file without a name in the report's folder
// (O_TMPFILE), which gets its name only when it is complete. A run that
// fails, is abandoned or is killed leaves nothing behind, and whatever had
// the name before stays whole until the complete file takes its place.
// Where the file system has no unnamed files, a hidden temporary name
// beside the report stands in.
class TReportFile {
 public:
  TReportFile() = default;
  ~TReportFile();  // discards an uncommitted file
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;

  // Creates the file in folder; false with ErrorString() when it cannot.
  bool Open(const QString& folder);
  bool IsOpen() const { return file_ != nullptr; }
  // The file, open for reading and writing.
  QFile& Device() { return *file_; }
  // Flushes the file to the disk and gives it the name fileName (a path in
  // the folder of Open), replacing what is there in one step; a new report
  // gets the permissions the umask allows, a replaced one keeps its own.
  // False with ErrorString() when it cannot; the file stays unnamed then.
  bool Commit(const QString& fileName);
  void Discard() noexcept;
  const QString& ErrorString() const { return error_; }

 private:
  bool fail(const QString& reason);

  QString folder_;
  QString temporaryName_;  // only where unnamed files are not to be had
  std::unique_ptr<QFile> file_;
  QString error_;
};

}  // namespace docengine
