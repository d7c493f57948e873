#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// What a picture file holds, told by its content, never by its extension.
enum TPictureKind : std::uint8_t {
  pkUnknown,          // none of the formats below
  pkPng,              // PNG signature 89 50 4E 47 0D 0A 1A 0A
  pkPlaceableWmf,     // Windows metafile with the placeable header (key D7 CD C6 9A)
  pkStandardWmf,      // Windows metafile without the placeable header
  pkEnhancedMetafile  // EMF: header record type 1 with " EMF" at offset 40
};

// The number of leading bytes DetectPictureKind needs to decide.
constexpr int PictureKindProbeSize = 44;

TPictureKind DetectPictureKind(const QByteArray& leadingBytes);
// Reads the first bytes of a file; pkUnknown when it cannot be read.
TPictureKind PictureFileKind(const QString& fileName);

inline bool IsMetafileKind(TPictureKind kind) {
  return kind == pkPlaceableWmf || kind == pkStandardWmf || kind == pkEnhancedMetafile;
}
