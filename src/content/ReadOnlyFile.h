#pragma once

#include <QByteArray>
#include <QString>

#include "sharelib/components/ReportError.h"

// A file that could not be opened; the message is
// "Cannot open file "<name>". <reason>".
class EFOpenError : public EInOutError {
 public:
  EFOpenError(const QString& fileName, const QString& reason);
};

// A regular file opened for reading. Opening never blocks: a FIFO, a device
// or a directory is refused rather than read. With a shared lock, writers
// that take an exclusive flock() lock wait (or fail) until the file is
// closed; Linux has no mandatory locks, so this protects only against writers
// that lock.
class TReadOnlyFile {
 public:
  enum TLock : bool { lkNone = false, lkShared = true };

  // Opens path; on failure IsOpen() is false and ErrorText() says why.
  TReadOnlyFile(const QString& path, TLock lock);
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const QString& ErrorText() const { return error_; }
  // Throws EFOpenError naming path unless the file is open.
  void CheckOpen(const QString& path) const;

  int Handle() const { return fd_; }
  // The size when the file was opened.
  qint64 Size() const { return size_; }
  // Up to max bytes; 0 at the end. A read error throws EInOutError naming path.
  qint64 Read(char* buffer, qint64 max, const QString& path);
  // Up to max bytes from the start; -1 on a read error.
  qint64 ReadHead(char* buffer, qint64 max);

 private:
  int fd_ = -1;
  qint64 size_ = 0;
  QString error_;
};
