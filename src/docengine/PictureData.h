#pragma once

#include <QByteArray>
#include <cstdint>

// The formats a picture file can be embedded in: PNG, a Windows metafile
// with or without the 22-byte placeable header, an enhanced metafile.
enum class TgtPictureFormat : std::uint8_t { Png, PlaceableWmf, Wmf, Emf };

// A picture file as it is, for formats that embed the file itself (RTF)
// rather than draw it.
struct TgtPictureData {
  TgtPictureFormat Format = TgtPictureFormat::Png;
  QByteArray Data;  // the whole file
  int Width = 0;    // natural size in pixels
  int Height = 0;
  int ScalePercent = 100;  // the size it is shown at
};
