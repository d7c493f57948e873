#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace docengine {

// The RTF file. The font and colour tables must stand in front of the body
// but are complete only at the end. The body is streamed, as pages complete,
// into a temporary file beside the target behind a reserved run of line
// feeds (which RTF readers ignore); at the end the prolog is written over the
// reserve and the temporary file replaces the target in one step. A prolog
// too large for the reserve is written with a copy of the body instead. A
// failed or abandoned document leaves the target as it was.
class TRtfOutput {
 public:
  ~TRtfOutput();
  void Open(const QString& fileName);
  void AppendBody(const QByteArray& rtf);
  void Close(const QByteArray& prolog);
  void Discard() noexcept;

  static constexpr qint64 kReserve = 16 * 1024;

 private:
  [[noreturn]] void fail(const QString& reason);
  void closeWithCopy(const QByteArray& prolog);
  void replaceTarget(QFileDevice& file, const QString& temporaryName);

  QString fileName_;
  std::unique_ptr<QTemporaryFile> file_;
};

}  // namespace docengine
