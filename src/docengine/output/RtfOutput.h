#pragma once

#include <QByteArray>
#include <QString>

#include "docengine/output/ReportFile.h"

namespace docengine {

// The RTF file. The font and colour tables must stand in front of the body
// but are complete only at the end. The body is streamed, as pages complete,
// into a file without a name beside the target behind a reserved run of line
// feeds (which RTF readers ignore); at the end the prolog is written over the
// reserve and the file replaces the target in one step. A prolog too large
// for the reserve is written with a copy of the body instead. A failed,
// abandoned or killed document leaves the target as it was, and nothing
// beside it.
class TRtfOutput {
 public:
  ~TRtfOutput();
  void Open(const QString& fileName);
  void AppendBody(const QByteArray& rtf);
  // Where the next body bytes go, as an offset in the file.
  qint64 BodyEnd();
  // Writes bytes over body bytes written before, at offset (a BodyEnd).
  void Patch(qint64 offset, const QByteArray& bytes);
  // Completes the document under fileName.
  void Close(const QByteArray& prolog, const QString& fileName);
  void Discard() noexcept;

  static constexpr qint64 kReserve = qint64{16} * 1024;

 private:
  [[noreturn]] void fail(const QString& reason);
  void closeWithCopy(const QByteArray& prolog);
  void commit(TReportFile& file);

  QString fileName_;
  TReportFile file_;
};

}  // namespace docengine
