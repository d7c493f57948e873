#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <cstdint>

namespace docengine {

// A ZIP archive (the package of a word processor's document) written onto a
// seekable device as it goes: an entry's bytes are deflated as they come,
// so that no entry ever stands whole in memory, whatever its size. Entries
// follow one another. Every entry carries the same time, so that the same
// content makes the same archive byte for byte. A failure throws
// EDocumentFileError naming fileName; an archive not closed is abandoned
// (its device keeps what was written, which is no archive).
class TZipArchive {
 public:
  TZipArchive(QIODevice& device, QString fileName, const QDateTime& time);
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Begins an entry (ending the one before). large: its size may pass
  // 4 GiB, for which it gets the ZIP64 extension.
  void BeginEntry(const QString& name, bool large = false);
  // Begins an entry whose bytes come deflated already (a raw deflate
  // stream); EndRawEntry ends it with the size and CRC-32 of what they hold.
  void BeginRawEntry(const QString& name, bool large = false);
  void EndRawEntry(qint64 size, std::uint32_t crc);
  void Write(const char* data, qsizetype size);
  void Write(const QByteArray& data) { Write(data.constData(), data.size()); }
  // Ends the last entry and writes the central directory.
  void Close();

 private:
  [[noreturn]] void fail(const QString& what) const;
  void beginEntry(const QString& name, bool large, bool raw);
  void endEntry();

  QIODevice& device_;
  QString fileName_;
  void* zip_ = nullptr;  // minizip's zipFile
  bool inEntry_ = false;
  bool rawEntry_ = false;  // ended by EndRawEntry only
  int year_, month_, day_, hour_, minute_, second_;
};

// The open entry of an archive as a device, for writers that write to one
// (QXmlStreamWriter): what is written goes into the entry.
class TZipEntryDevice final : public QIODevice {
 public:
  explicit TZipEntryDevice(TZipArchive& archive) : archive_(archive) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char* /*data*/, qint64 /*maxSize*/) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    archive_.Write(data, size);
    return size;
  }

 private:
  TZipArchive& archive_;
};

}  // namespace docengine
