/*
 * Tells a picture's format from its leading bytes: the signatures are tried in turn, each after a
 * length check so that a short buffer is never read past its end, and what matches none is
 * pkUnknown.
 */
#include "pictures/PictureKind.h"

#include <QFile>

#include "sharelib/components/RegularFile.h"

namespace {

std::uint32_t le32(const QByteArray& b, int offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + offset;
  // The top byte is widened to unsigned first, since 0x80 or more shifted by 24 does not fit an
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const QByteArray& b, int offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + offset;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

TPictureKind DetectPictureKind(const QByteArray& b) {
  static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
  if (b.startsWith(pngSignature)) return pkPng;
  if (b.size() >= 4 && le32(b, 0) == 0x9AC6CDD7u) return pkPlaceableWmf;
  // The second key fills bytes 40 to 43, hence the minimum of 44.
  if (b.size() >= 44 && le32(b, 0) == 1 && le32(b, 40) == 0x464D4520u) return pkEnhancedMetafile;
  // A standard WMF header: type 1 (memory) or 2 (disk), header size 9 words,
  // version 0x0100 or 0x0300.
  if (b.size() >= 6) {
    const std::uint16_t type = le16(b, 0), headerWords = le16(b, 2), version = le16(b, 4);
    if ((type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300))
      return pkStandardWmf;
  }
  return pkUnknown;
}

TPictureKind PictureFileKind(const QString& fileName) {
  QFile file;
  QString error;
  if (!OpenRegularFile(file, fileName, error)) return pkUnknown;
  return DetectPictureKind(file.read(PictureKindProbeSize));
}
