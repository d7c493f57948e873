#include "docengine/output/RtfOutput.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"

namespace docengine {

namespace {

constexpr char kClosing[] = "}\n";

// The permissions a new file gets, or those of the file it replaces.
mode_t permissionsFor(const QString& target) {
  struct stat existing {};
  if (::stat(QFile::encodeName(target).constData(), &existing) == 0)
    return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TRtfOutput::~TRtfOutput() {
  Discard();
}

void TRtfOutput::Open(const QString& fileName) {
  Discard();
  fileName_ = fileName;
  const QFileInfo target(fileName);
  file_ = std::make_unique<QTemporaryFile>(
      target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!file_->open()) {
    const QString reason = file_->errorString();
    file_.reset();
    throw EDocumentFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
  }
  const QByteArray reserve(kReserve, '\n');
  if (file_->write(reserve) != reserve.size()) fail(WriteFailure(*file_));
}

void TRtfOutput::fail(const QString& reason) {
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TRtfOutput::AppendBody(const QByteArray& rtf) {
  if (!file_) fail(QStringLiteral("The document was abandoned after an error."));
  if (file_->write(rtf) != rtf.size()) fail(WriteFailure(*file_));
}

void TRtfOutput::replaceTarget(QFileDevice& file, const QString& temporaryName) {
  if (!file.flush()) fail(WriteFailure(file));
  if (::fchmod(file.handle(), permissionsFor(fileName_)) != 0 || ::fsync(file.handle()) != 0)
    fail(QString::fromLocal8Bit(std::strerror(errno)));
  if (std::rename(QFile::encodeName(temporaryName).constData(),
                  QFile::encodeName(fileName_).constData()) != 0)
    fail(QString::fromLocal8Bit(std::strerror(errno)));
}

void TRtfOutput::Close(const QByteArray& prolog) {
  if (!file_) fail(QStringLiteral("The document was abandoned after an error."));
  if (prolog.size() > kReserve) {
    closeWithCopy(prolog);
    return;
  }
  if (file_->write(kClosing) != 2 || !file_->seek(0) || file_->write(prolog) != prolog.size())
    fail(WriteFailure(*file_));
  replaceTarget(*file_, file_->fileName());
  file_->setAutoRemove(false);
  file_.reset();
}

void TRtfOutput::closeWithCopy(const QByteArray& prolog) {
  QTemporaryFile copy(QFileInfo(file_->fileName()).absoluteFilePath() + QStringLiteral(".XXXXXX"));
  if (!copy.open()) fail(copy.errorString());
  if (!file_->flush() || !file_->seek(kReserve)) fail(file_->errorString());
  if (copy.write(prolog) != prolog.size()) fail(WriteFailure(copy));
  constexpr qint64 kChunk = 1 << 20;
  while (!file_->atEnd()) {
    const QByteArray chunk = file_->read(kChunk);
    if (chunk.isEmpty()) fail(file_->errorString());
    if (copy.write(chunk) != chunk.size()) fail(WriteFailure(copy));
  }
  if (copy.write(kClosing) != 2) fail(WriteFailure(copy));
  replaceTarget(copy, copy.fileName());
  copy.setAutoRemove(false);
  file_.reset();
}

void TRtfOutput::Discard() noexcept {
  file_.reset();
}

}  // namespace docengine
