#include "docengine/docx/DeflatingBody.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <vector>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"
#include "docengine/output/ZipArchive.h"

namespace docengine {

namespace {

constexpr qint64 kChunk = 1 << 20;
// How far the worker may fall behind the writer.
constexpr qint64 kMostBehind = 8 * kChunk;

// The last of the fast levels (4 and up search lazily and take several times
// as long): the body is mostly the same markup again and again, which it
// shrinks to a thirtieth while keeping pace with the layout.
constexpr int kLevel = 3;

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

TDeflatingBody::~TDeflatingBody() {
  Discard();
}

void TDeflatingBody::fail(const QString& reason) {
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TDeflatingBody::Open(const QString& folder, const QString& fileName) {
  Discard();
  fileName_ = fileName;
  if (!raw_.Open(folder)) fail(raw_.ErrorString());
  if (!deflated_.Open(folder)) fail(deflated_.ErrorString());
  ready_ = taken_ = 0;
  finishing_ = stopping_ = done_ = false;
  error_.clear();
  rawSize_ = deflatedSize_ = 0;
  crc_ = 0;
  openSlots_.clear();
  worker_ = std::thread([this] { work(); });
}

void TDeflatingBody::Reserve(qint64 offset) {
  openSlots_.insert(offset);
}

void TDeflatingBody::Fill(qint64 offset, const QByteArray& bytes) {
  if (openSlots_.erase(offset) == 0) return;  // given up already
  QFile& raw = raw_.Device();
  const qint64 end = raw.pos();
  if (!raw.seek(offset) || raw.write(bytes) != bytes.size() || !raw.seek(end))
    fail(WriteFailure(raw));
}

qint64 TDeflatingBody::safeEnd() {
  qint64 end = raw_.Device().pos();
  if (!openSlots_.empty()) end = std::min(end, *openSlots_.begin());
  return end;
}

void TDeflatingBody::Advance() {
  if (!raw_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  if (!raw_.Device().flush()) fail(WriteFailure(raw_.Device()));
  std::unique_lock lock(mutex_);
  if (!error_.isEmpty()) {
    const QString error = error_;
    lock.unlock();
    fail(error);
  }
  ready_ = safeEnd();
  changed_.notify_all();
  changed_.wait(lock, [this] { return ready_ - taken_ <= kMostBehind || done_; });
}

void TDeflatingBody::StoreIn(TZipArchive& zip, const QString& name) {
  openSlots_.clear();
  Advance();
  {
    std::unique_lock lock(mutex_);
    finishing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
  }
  worker_.join();
  if (!error_.isEmpty()) fail(error_);
  QFile& deflated = deflated_.Device();
  if (!deflated.seek(0)) fail(deflated.errorString());
  zip.BeginRawEntry(name, true);
  QByteArray chunk(kChunk, Qt::Uninitialized);
  for (qint64 at = 0; at < deflatedSize_;) {
    const qint64 got = deflated.read(chunk.data(), std::min(kChunk, deflatedSize_ - at));
    if (got <= 0) fail(deflated.errorString());
    zip.Write(chunk.constData(), got);
    at += got;
  }
  zip.EndRawEntry(rawSize_, crc_);
  raw_.Discard();
  deflated_.Discard();
}

void TDeflatingBody::work() {
  // The worker reads and writes through the descriptors, at offsets of its
  // own: the writer's buffered file objects are not shared.
  const int in = raw_.Device().handle();
  const int out = deflated_.Device().handle();
  z_stream z{};
  QString error;
  if (deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    error = QStringLiteral("The compressor cannot be started.");
  std::vector<unsigned char> input(kChunk), output(kChunk);
  qint64 read = 0, written = 0, released = 0;
  bool canRelease = true;
  std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
  while (error.isEmpty()) {
    qint64 ready = 0;
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || finishing_ || ready_ > read; });
      if (stopping_) break;
      ready = ready_;
      last = finishing_ && ready_ <= read + kChunk;
    }
    const qint64 want = std::min(kChunk, ready - read);
    const ssize_t got = want > 0 ? ::pread(in, input.data(), static_cast<size_t>(want), read) : 0;
    if (got < 0 || got != want) {
      error = got < 0 ? systemError() : QStringLiteral("The scratch file ended early.");
      break;
    }
    crc = static_cast<std::uint32_t>(crc32(crc, input.data(), static_cast<uInt>(got)));
    read += got;
    // What is deflated is not read again: its blocks go back to the file
    // system, so that the scratch file takes only the worker's lag on the
    // disk, not the whole body (gigabytes for a million rows). Slots are
    // never behind the worker. Where the file system cannot, the file keeps
    // them until it goes.
    {
      std::lock_guard lock(mutex_);
      taken_ = read;
      changed_.notify_all();
    }
    if (const qint64 whole = read / kChunk * kChunk; canRelease && whole > released) {
      canRelease = ::fallocate(in, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, released,
                               whole - released) == 0;
      released = whole;
    }
    z.next_in = input.data();
    z.avail_in = static_cast<uInt>(got);
    const int flush = last && read == ready ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      z.next_out = output.data();
      z.avail_out = static_cast<uInt>(output.size());
      status = deflate(&z, flush);
      const qint64 produced = static_cast<qint64>(output.size()) - z.avail_out;
      errno = 0;
      if (produced > 0 && ::pwrite(out, output.data(), static_cast<size_t>(produced), written) !=
                              static_cast<ssize_t>(produced)) {
        // A short write without a reason is a full disk.
        error = errno == 0 ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : systemError();
        break;
      }
      written += produced;
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  std::lock_guard lock(mutex_);
  error_ = error;
  rawSize_ = read;
  deflatedSize_ = written;
  crc_ = crc;
  done_ = true;
  changed_.notify_all();
}

void TDeflatingBody::stopWorker() noexcept {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  worker_.join();
}

void TDeflatingBody::Discard() noexcept {
  stopWorker();
  raw_.Discard();
  deflated_.Discard();
  openSlots_.clear();
}

}  // namespace docengine
