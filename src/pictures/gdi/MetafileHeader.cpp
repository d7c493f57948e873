/*
 * Reads the fixed header fields of Windows and enhanced metafiles and turns their extents into
 * pixels. Both parsers reset the caller's header first, then fill it step by step, so after a
 * false answer it can hold some of the new values. The two size functions rest on MulDiv, and the
 * density methods of TEmfHeader share one helper that picks the best device size on record.
 */
#include "pictures/gdi/MetafileHeader.h"

#include <cstdlib>

namespace metafile {

int MulDiv(int a, int b, int c) {
  // A result outside 32 bits also gives -1, so -1 alone does not tell an error from a true
  // quotient of -1.
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  // Rounding works on magnitudes because integer division truncates: 1000 * 96 / 1440 gives (96000
  // + 720) / 1440 = 67.
  const long long magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const bool negative = (product < 0) != (c < 0);
  const long long result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7u;
constexpr std::size_t placeableSize = 22;
constexpr std::uint32_t emfSignature = 0x464D4520u;

TRectL readRect(const TByteView& v, std::size_t offset) {
  return {v.I32(offset), v.I32(offset + 4), v.I32(offset + 8), v.I32(offset + 12)};
}

double pixelsPerHundredthMm(std::int32_t pixels, std::int32_t millimeters,
                            std::int32_t micrometers) {
  // Micrometres are preferred as the finer measure; one hundredth of a millimetre is 10 of them.
  // 1920 pixels over 508 mm give 1920 / 50800, about 0.0378, the same as 96 DPI.
  if (pixels > 0 && micrometers > 0) return pixels / (micrometers / 10.0);
  if (pixels > 0 && millimeters > 0) return pixels / (millimeters * 100.0);
  return 96.0 / 2540.0;
}

}  // namespace

double TEmfHeader::DevicePixelsPerHundredthMmX() const {
  return pixelsPerHundredthMm(DeviceWidth, MillimetersWidth, MicrometersWidth);
}

double TEmfHeader::DevicePixelsPerHundredthMmY() const {
  return pixelsPerHundredthMm(DeviceHeight, MillimetersHeight, MicrometersHeight);
}

bool ParseWmfHeader(TByteView data, TWmfHeader& header, QString& reason) {
  header = TWmfHeader();
  std::size_t offset = 0;
  if (data.U32(0) == placeableKey) {
    if (!data.Has(0, placeableSize)) {
      reason = QStringLiteral("its placeable header is incomplete");
      return false;
    }
    header.Placeable = true;
    header.Box = {data.I16(6), data.I16(8), data.I16(10), data.I16(12)};
    header.UnitsPerInch = data.U16(14);
    // Refused here because the value later serves as a divisor in PlaceableWmfPixels.
    if (header.UnitsPerInch == 0) {
      reason = QStringLiteral("its placeable header gives 0 units per inch");
      return false;
    }
    offset = placeableSize;
  }
  // The standard header: type, header size in 16-bit words, version, file
  // size, number of objects, largest record, unused member.
  if (!data.Has(offset, 18)) {
    reason = QStringLiteral("its header is incomplete");
    return false;
  }
  const std::uint16_t type = data.U16(offset);
  const std::uint16_t headerWords = data.U16(offset + 2);
  if ((type != 1 && type != 2) || headerWords < 9) {
    reason = QStringLiteral("its header is not a Windows metafile header");
    return false;
  }
  header.NumberOfObjects = data.U16(offset + 10);
  // With a placeable header and the usual 9 words, records start at 22 + 18 = 40.
  header.FirstRecord = offset + static_cast<std::size_t>(headerWords) * 2;
  return true;
}

bool ParseEmfHeader(TByteView data, TEmfHeader& header, QString& reason) {
  header = TEmfHeader();
  if (!data.Has(0, 88) || data.U32(0) != 1 || data.U32(40) != emfSignature) {
    reason = QStringLiteral("its enhanced metafile header is incomplete");
    return false;
  }
  header.HeaderSize = data.U32(4);
  if (header.HeaderSize < 88 || !data.Has(0, header.HeaderSize)) {
    reason = QStringLiteral("its enhanced metafile header has an invalid size");
    return false;
  }
  header.Bounds = readRect(data, 8);
  header.Frame = readRect(data, 24);
  header.Handles = data.U16(56);
  header.DeviceWidth = data.I32(72);
  header.DeviceHeight = data.I32(76);
  header.MillimetersWidth = data.I32(80);
  header.MillimetersHeight = data.I32(84);
  // Both fields end at byte 108. A shorter header leaves them 0, which sends the density helper on
  // to millimetres.
  if (header.HeaderSize >= 108) {
    header.MicrometersWidth = data.I32(100);
    header.MicrometersHeight = data.I32(104);
  }
  return true;
}

int PlaceableWmfPixels(std::int32_t extent, int unitsPerInch, int ppi) {
  return MulDiv(static_cast<int>(std::llabs(extent)), ppi, unitsPerInch);
}

int EmfFramePixels(std::int32_t extentHundredthMm, int ppi) {
  // The sign stays, unlike in the placeable case. 21000 at 96 ppi gives 793.7, so 794.
  return MulDiv(extentHundredthMm, ppi, 2540);
}

}  // namespace metafile
