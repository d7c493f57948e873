#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>

// Builds tiny metafiles in memory for the tests: records are given as their
// numbers and fields, the builders add sizes, headers and the end record.
namespace testpictures {

// Little-endian field writers.
void PutU8(QByteArray& b, std::uint8_t v);
void PutU16(QByteArray& b, std::uint16_t v);
void PutU32(QByteArray& b, std::uint32_t v);
void PutF32(QByteArray& b, float v);
// `text` as UTF-16LE units, padded with zeros to `units` when given.
void PutUtf16(QByteArray& b, const QString& text, int units = 0);

// An enhanced metafile whose reference device has 96 pixels per inch, so
// that one device pixel is one pixel of the picture's natural size.
class TEmfBuilder {
 public:
  // The frame in device pixels (converted to 0.01 mm for the header).
  TEmfBuilder(int widthPixels, int heightPixels);
  // A record of 32-bit fields after type and size.
  TEmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> fields);
  // A record with a ready payload (everything after type and size).
  TEmfBuilder& RecordBytes(std::uint32_t type, const QByteArray& payload);
  QByteArray Finish() const;

  // Common records.
  TEmfBuilder& SolidBrush(std::uint32_t index, std::uint32_t color);
  TEmfBuilder& NullPen(std::uint32_t index);
  TEmfBuilder& Select(std::uint32_t index);
  TEmfBuilder& Rectangle(int left, int top, int right, int bottom);
  // EXTCREATEFONTINDIRECTW with a height in logical units.
  TEmfBuilder& Font(std::uint32_t index, int height, const QString& face, int escapement = 0,
                    std::uint8_t charset = 1);
  // EXTTEXTOUTW in the compatible graphics mode, with an optional dx array.
  TEmfBuilder& TextOutW(int x, int y, const QString& text, std::initializer_list<int> dx = {});
  // POLYTEXTOUTW: one text at each x, all showing the same letters.
  TEmfBuilder& PolyTextOutW(std::initializer_list<int> xs, int y, const QString& text);
  // STRETCHDIBITS of a ready BITMAPINFO and bits.
  TEmfBuilder& StretchDib(int x, int y, int w, int h, int srcW, int srcH, const QByteArray& info,
                          const QByteArray& bits, std::uint32_t rop = 0x00CC0020);

 private:
  int width_, height_;
  QByteArray records_;
  int count_ = 0;
};

// A placeable Windows metafile with a box and units per inch.
class TWmfBuilder {
 public:
  TWmfBuilder(int left, int top, int right, int bottom, int unitsPerInch);
  // A record of 16-bit words after size and function.
  TWmfBuilder& Record(std::uint16_t function, std::initializer_list<int> words);
  TWmfBuilder& RecordBytes(std::uint16_t function, const QByteArray& payload);
  // The metafile without the placeable header (a standard WMF).
  QByteArray FinishStandard() const;
  QByteArray Finish() const;

  TWmfBuilder& SolidBrush(std::uint32_t color);
  TWmfBuilder& NullPen();
  TWmfBuilder& Select(int index);
  TWmfBuilder& Rectangle(int left, int top, int right, int bottom);
  // CREATEFONTINDIRECT with an 8-bit face name, height in logical units.
  TWmfBuilder& Font(int height, std::uint8_t charset, const QByteArray& face);
  TWmfBuilder& TextOut(int x, int y, const QByteArray& bytes);

 private:
  int left_, top_, right_, bottom_, unitsPerInch_;
  QByteArray records_;
  int objects_ = 0;
  int largest_ = 0;
};

// A BITMAPINFOHEADER (40 bytes) followed by a colour table of BGRA entries.
QByteArray BitmapInfo(int width, int height, int bitCount, std::uint32_t compression = 0,
                      std::initializer_list<std::uint32_t> colors = {});

}  // namespace testpictures
