/*
 * Streams body bytes behind a reserve of 16384 line feeds and fills in the prolog at the end.
 * After Open the device's position is the end of the body, which AppendBody and BodyEnd rely on
 * and Patch restores. Close adds the closing brace and commits either this file or, for a long
 * prolog, a copy of it. A failure discards the file before throwing, so further writing throws
 * until the next Open.
 */
#include "docengine/output/RtfOutput.h"

#include <QFileInfo>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"

namespace docengine {

namespace {

// Written without its terminating zero, hence the 2 in the length checks.
constexpr char kClosing[] = "}\n";

}  // namespace

TRtfOutput::~TRtfOutput() {
  Discard();
}

void TRtfOutput::Open(const QString& fileName) {
  Discard();
  fileName_ = fileName;
  if (!file_.Open(QFileInfo(fileName).absolutePath()))
    throw EDocumentFileError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.ErrorString()));
  const QByteArray reserve(kReserve, '\n');
  if (file_.Device().write(reserve) != reserve.size()) fail(WriteFailure(file_.Device()));
}

void TRtfOutput::fail(const QString& reason) {
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TRtfOutput::AppendBody(const QByteArray& rtf) {
  if (!file_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  if (file_.Device().write(rtf) != rtf.size()) fail(WriteFailure(file_.Device()));
}

qint64 TRtfOutput::BodyEnd() {
  if (!file_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  return file_.Device().pos();
}

void TRtfOutput::Patch(qint64 offset, const QByteArray& bytes) {
  if (!file_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  QFile& body = file_.Device();
  const qint64 end = body.pos();
  // Only bytes already in the body may be replaced: at offset 16384 ten bytes need an end of at
  // least 16394.
  if (offset < kReserve || offset + bytes.size() > end || !body.seek(offset) ||
      body.write(bytes) != bytes.size() || !body.seek(end))
    fail(WriteFailure(body));
}

void TRtfOutput::commit(TReportFile& file) {
  if (!file.Commit(fileName_)) fail(file.ErrorString());
}

void TRtfOutput::Close(const QByteArray& prolog, const QString& fileName) {
  if (!file_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  fileName_ = fileName;
  // A prolog of exactly 16384 bytes still fits; one of 1000 leaves 15384 line feeds before the
  // body.
  if (prolog.size() > kReserve) {
    closeWithCopy(prolog);
    return;
  }
  QFile& body = file_.Device();
  if (body.write(kClosing) != 2 || !body.seek(0) || body.write(prolog) != prolog.size())
    fail(WriteFailure(body));
  commit(file_);
}

void TRtfOutput::closeWithCopy(const QByteArray& prolog) {
  TReportFile copy;
  if (!copy.Open(QFileInfo(fileName_).absolutePath())) fail(copy.ErrorString());
  QFile& body = file_.Device();
  QFile& out = copy.Device();
  // Starts behind the reserve, which the copy does not need.
  if (!body.flush() || !body.seek(kReserve)) fail(body.errorString());
  if (out.write(prolog) != prolog.size()) fail(WriteFailure(out));
  constexpr qint64 kChunk = 1 << 20;
  while (!body.atEnd()) {
    const QByteArray chunk = body.read(kChunk);
    // Nothing read although the end is not reached means a read error; going on would loop
    // forever.
    if (chunk.isEmpty()) fail(body.errorString());
    if (out.write(chunk) != chunk.size()) fail(WriteFailure(out));
  }
  if (out.write(kClosing) != 2) fail(WriteFailure(out));
  commit(copy);
  file_.Discard();
}

void TRtfOutput::Discard() noexcept {
  file_.Discard();
}

}  // namespace docengine
