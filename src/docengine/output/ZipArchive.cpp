/*
 * Writes a ZIP archive through minizip onto a QIODevice, which the callbacks here wrap for it. The
 * calls go from the constructor through BeginEntry and Write, or BeginRawEntry, Write and
 * EndRawEntry, for each entry, to Close. inEntry_ and rawEntry_ track the open entry: beginning
 * another or closing the archive ends a normal one, but a raw one must have been ended with its
 * size and CRC. A minizip error turns into an exception by way of fail, which prefers the device's
 * own reason.
 */
#include "docengine/output/ZipArchive.h"

#include <zip.h>

#include <QFileDevice>
#include <algorithm>
#include <limits>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"

namespace docengine {

namespace {

// minizip reaches the device through these: it writes each entry's local
// header, its data, then seeks back to put the sizes into the header.
voidpf openDevice(voidpf opaque, const void* /*name*/, int /*mode*/) {
  // The device passed as opaque is open already, and becomes the stream the other callbacks
  // receive.
  return opaque;
}

// Nothing is read back, since the archive is created new and not appended to.
uLong readDevice(voidpf /*opaque*/, voidpf /*stream*/, void* /*buffer*/, uLong /*size*/) {
  return 0;
}

uLong writeDevice(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
  auto* device = static_cast<QIODevice*>(stream);
  const qint64 written = device->write(static_cast<const char*>(buffer), static_cast<qint64>(size));
  // A failed write of -1 would turn into a huge count when made unsigned, so it becomes 0, which
  // is short of the size asked for.
  return written < 0 ? 0 : static_cast<uLong>(written);
}

ZPOS64_T tellDevice(voidpf /*opaque*/, voidpf stream) {
  return static_cast<ZPOS64_T>(static_cast<QIODevice*>(stream)->pos());
}

long seekDevice(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* device = static_cast<QIODevice*>(stream);
  qint64 target = static_cast<qint64>(offset);
  // The offset stays as it is for a seek from the start; from the current position 100, an offset
  // of 10 gives 110.
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) target += device->pos();
  if (origin == ZLIB_FILEFUNC_SEEK_END) target += device->size();
  return device->seek(target) ? 0 : -1;
}

// The device belongs to the caller and stays open.
int closeDevice(voidpf /*opaque*/, voidpf /*stream*/) {
  return 0;
}

int deviceError(voidpf /*opaque*/, voidpf /*stream*/) {
  return 0;
}

}  // namespace

TZipArchive::TZipArchive(QIODevice& device, QString fileName, const QDateTime& time)
    : device_(device), fileName_(std::move(fileName)) {
  // ZIP times have two-second steps and start in 1980.
  const QDateTime when = time.isValid() && time.date().year() >= 1980
                             ? time
                             : QDateTime(QDate(1980, 1, 1), QTime(0, 0), Qt::UTC);
  // Split once, so that beginEntry stamps the same parts on each entry.
  year_ = when.date().year();
  month_ = when.date().month();
  day_ = when.date().day();
  hour_ = when.time().hour();
  minute_ = when.time().minute();
  second_ = when.time().second();
  zlib_filefunc64_def io{};
  io.zopen64_file = openDevice;
  io.zread_file = readDevice;
  io.zwrite_file = writeDevice;
  io.ztell64_file = tellDevice;
  io.zseek64_file = seekDevice;
  io.zclose_file = closeDevice;
  io.zerror_file = deviceError;
  io.opaque = &device_;
  zip_ = zipOpen2_64(fileName_.toUtf8().constData(), APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip_) fail(QStringLiteral("The archive cannot be begun."));
}

TZipArchive::~TZipArchive() {
  // An abandoned archive: minizip frees its state; what it writes now does
  // not matter.
  if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
}

void TZipArchive::fail(const QString& what) const {
  // A file says why it failed (a full disk, say); minizip itself does not.
  const auto* file = dynamic_cast<const QFileDevice*>(&device_);
  const QString reason = file && file->error() != QFileDevice::NoError ? WriteFailure(*file) : what;
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TZipArchive::BeginEntry(const QString& name, bool large) {
  beginEntry(name, large, false);
}

void TZipArchive::BeginRawEntry(const QString& name, bool large) {
  beginEntry(name, large, true);
}

void TZipArchive::EndRawEntry(qint64 size, std::uint32_t crc) {
  if (!inEntry_) fail(QStringLiteral("No archive entry is open."));
  // Cleared before the call, so that after a failure endEntry does not close the entry again.
  inEntry_ = rawEntry_ = false;
  if (zipCloseFileInZipRaw64(static_cast<zipFile>(zip_), static_cast<ZPOS64_T>(size), crc) !=
      ZIP_OK)
    fail(QStringLiteral("The archive entry cannot be completed."));
}

void TZipArchive::beginEntry(const QString& name, bool large, bool raw) {
  endEntry();
  zip_fileinfo info{};
  info.tmz_date.tm_year = static_cast<uInt>(year_);
  // minizip counts months from 0, so December is 11.
  info.tmz_date.tm_mon = static_cast<uInt>(month_ - 1);
  info.tmz_date.tm_mday = static_cast<uInt>(day_);
  info.tmz_date.tm_hour = static_cast<uInt>(hour_);
  info.tmz_date.tm_min = static_cast<uInt>(minute_);
  info.tmz_date.tm_sec = static_cast<uInt>(second_);
  // With raw set minizip stores the bytes as they come but still marks the entry as deflated.
  if (zipOpenNewFileInZip2_64(static_cast<zipFile>(zip_), name.toUtf8().constData(), &info, nullptr,
                              0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                              raw ? 1 : 0, large ? 1 : 0) != ZIP_OK)
    fail(QStringLiteral("The archive entry \"%1\" cannot be begun.").arg(name));
  inEntry_ = true;
  rawEntry_ = raw;
}

void TZipArchive::Write(const char* data, qsizetype size) {
  if (!inEntry_) fail(QStringLiteral("No archive entry is open."));
  // minizip takes an unsigned length, so a longer block goes in parts: 3000000000 bytes as
  // 2147483647 and 852516353.
  constexpr qsizetype kMost = std::numeric_limits<int>::max();
  while (size > 0) {
    const auto part = static_cast<unsigned>(std::min(size, kMost));
    if (zipWriteInFileInZip(static_cast<zipFile>(zip_), data, part) != ZIP_OK)
      fail(QStringLiteral("The archive entry cannot be written."));
    data += part;
    size -= part;
  }
}

void TZipArchive::endEntry() {
  if (!inEntry_) return;
  if (rawEntry_) fail(QStringLiteral("A raw archive entry was left without its size."));
  inEntry_ = false;
  if (zipCloseFileInZip(static_cast<zipFile>(zip_)) != ZIP_OK)
    fail(QStringLiteral("The archive entry cannot be completed."));
}

void TZipArchive::Close() {
  endEntry();
  void* zip = zip_;
  // zipClose frees the state even when it fails, so the destructor must not find the handle again.
  zip_ = nullptr;
  if (zipClose(static_cast<zipFile>(zip), nullptr) != ZIP_OK)
    fail(QStringLiteral("The archive's directory cannot be written."));
}

}  // namespace docengine
