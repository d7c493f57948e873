#pragma once

#include <QString>
#include <cstdint>

#include "pictures/decoders/ByteReader.h"

namespace metafile {

// Windows MulDiv: a * b / c with a 64-bit product, rounded to the nearest
// integer with halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

struct TRectL {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The header of a Windows metafile, with or without the placeable header.
struct TWmfHeader {
  bool Placeable = false;
  TRectL Box;            // placeable bounding box in metafile units
  int UnitsPerInch = 0;  // placeable "Inch"
  std::size_t FirstRecord = 0;
  std::uint16_t NumberOfObjects = 0;
};

// The EMR_HEADER fields the player and the size rule need.
struct TEmfHeader {
  TRectL Bounds;                                             // in reference-device pixels
  TRectL Frame;                                              // in 0.01 mm, inclusive
  std::int32_t DeviceWidth = 0, DeviceHeight = 0;            // reference device, pixels
  std::int32_t MillimetersWidth = 0, MillimetersHeight = 0;  // reference device, mm
  std::int32_t MicrometersWidth = 0, MicrometersHeight = 0;  // 0 when the header has none
  std::uint16_t Handles = 0;
  std::uint32_t HeaderSize = 0;

  // Reference-device pixels per 0.01 mm, per axis; 96 DPI when the header
  // gives no usable device size.
  double DevicePixelsPerHundredthMmX() const;
  double DevicePixelsPerHundredthMmY() const;
};

// Each parser answers false with a short English reason for a header that
// cannot be used.
bool ParseWmfHeader(TByteView data, TWmfHeader& header, QString& reason);
bool ParseEmfHeader(TByteView data, TEmfHeader& header, QString& reason);

// Natural sizes in whole pixels at `ppi`, each rounded to the nearest
// pixel, halves away from zero (as MulDiv rounds): a placeable WMF's box
// extent times ppi over its units per inch (the extent's sign dropped), an
// EMF's frame extent in 0.01 mm times ppi over 2540.
int PlaceableWmfPixels(std::int32_t extent, int unitsPerInch, int ppi);
int EmfFramePixels(std::int32_t extentHundredthMm, int ppi);

}  // namespace metafile
