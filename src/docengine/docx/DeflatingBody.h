#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

#include "docengine/output/ReportFile.h"

namespace docengine {

class TZipArchive;

// The body of a document part (word/document.xml) as it is written: the XML
// goes to a scratch file without a name, and a worker thread deflates it into
// a second one while the writer lays out the next pages, so that the
// compression costs next to no time at the end. Bytes the writer has yet to
// fill in (slots, such as the page numbers of contents entries, known only
// once their headings are written) hold the worker back until they are
// filled in or given up. Failures throw EDocumentFileError naming fileName.
class TDeflatingBody {
 public:
  TDeflatingBody() = default;
  ~TDeflatingBody();
  TDeflatingBody(const TDeflatingBody&) = delete;
  TDeflatingBody& operator=(const TDeflatingBody&) = delete;

  // Creates the scratch files in folder and starts the worker.
  void Open(const QString& folder, const QString& fileName);
  // The file the XML is written to; the writer appends to it only.
  QFile& Raw() { return raw_.Device(); }
  // A slot of the given size at offset (already written) that Fill will
  // write over.
  void Reserve(qint64 offset);
  // Writes bytes over the slot at offset, which is then complete.
  void Fill(qint64 offset, const QByteArray& bytes);
  // Hands what was written so far to the worker (up to the first slot still
  // open). Waits while the worker is more than a few megabytes behind, so
  // that the scratch file's bytes on the disk stay few (the deflated ones
  // are given back to the file system) however fast either side is.
  void Advance();
  // Gives up the open slots (they keep what they hold), waits for the worker
  // to deflate everything and adds the result to zip as the entry name.
  void StoreIn(TZipArchive& zip, const QString& name);
  void Discard() noexcept;

 private:
  [[noreturn]] void fail(const QString& reason);
  void work();
  void stopWorker() noexcept;
  qint64 safeEnd();

  QString fileName_;
  TReportFile raw_;       // the XML
  TReportFile deflated_;  // the worker's output
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Shared with the worker, under mutex_.
  qint64 ready_ = 0;        // bytes the worker may deflate
  qint64 taken_ = 0;        // bytes it has read to deflate
  bool finishing_ = false;  // ready_ is the end
  bool stopping_ = false;
  bool done_ = false;
  QString error_;
  qint64 rawSize_ = 0;
  qint64 deflatedSize_ = 0;
  std::uint32_t crc_ = 0;
  // The writer's own.
  std::set<qint64> openSlots_;
};

}  // namespace docengine
