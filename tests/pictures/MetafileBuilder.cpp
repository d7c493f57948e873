/*
 * Serialises metafile records into byte arrays, field by field in little-endian order. Both
 * builders append each finished record to a buffer and keep running totals, since the file headers
 * need sizes and counts known only at the end; the finishing methods therefore write the header
 * last and put it in front of the records. They are const and leave the buffer as it is. The
 * enhanced format measures in bytes and aligns to four, the older one measures in 16-bit words and
 * often stores its arguments in reverse. The shape and text helpers only lay out a payload and
 * pass it to the common record writers.
 */
#include "pictures/MetafileBuilder.h"

#include <algorithm>
#include <cstring>

namespace testpictures {

void PutU8(QByteArray& b, std::uint8_t v) {
  b.append(static_cast<char>(v));
}

// The low byte goes first by arithmetic, so the result does not depend on the byte order of the
// host.
void PutU16(QByteArray& b, std::uint16_t v) {
  PutU8(b, v & 0xFF);
  PutU8(b, v >> 8);
}

void PutU32(QByteArray& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// Copies the bits of the float unchanged: 1.0 is 0x3F800000 and is written as 00 00 80 3F.
void PutF32(QByteArray& b, float v) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(b, bits);
}

// Characters outside the basic plane count as two units. The unit count is a minimum: longer text
// is written in full.
void PutUtf16(QByteArray& b, const QString& text, int units) {
  for (QChar c : text)
    PutU16(b, c.unicode());
  for (int i = static_cast<int>(text.size()); i < units; ++i)
    PutU16(b, 0);
}

// ---- EMF ----

TEmfBuilder::TEmfBuilder(int widthPixels, int heightPixels)
    : width_(widthPixels), height_(heightPixels) {}

// The size field counts the padding and the 8 bytes of type and size. A payload of 5 bytes is
// padded to 8 and gives a size of 16.
TEmfBuilder& TEmfBuilder::RecordBytes(std::uint32_t type, const QByteArray& payload) {
  QByteArray padded = payload;
  while (padded.size() % 4)
    padded.append('\0');
  PutU32(records_, type);
  PutU32(records_, static_cast<std::uint32_t>(8 + padded.size()));
  records_.append(padded);
  ++count_;
  return *this;
}

// Negative fields keep their two's complement bits: -1 becomes FF FF FF FF.
TEmfBuilder& TEmfBuilder::Record(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
  QByteArray payload;
  for (std::int32_t f : fields)
    PutU32(payload, static_cast<std::uint32_t>(f));
  return RecordBytes(type, payload);
}

// Frame sizes are cut to whole 0.01 mm: 96 pixels are exactly 2540, 200 pixels are 5291.
QByteArray TEmfBuilder::Finish() const {
  // Reference device: 960 x 960 pixels on 254 x 254 mm, 96 pixels per inch.
  const auto hmm = [](int pixels) { return static_cast<std::int32_t>(pixels * 2540 / 96); };
  QByteArray h;
  // Record type 1 and its size. The 108 bytes must equal what is written up to the last device
  // field, because readers find the first record by this size.
  PutU32(h, 1);
  PutU32(h, 108);
  for (std::int32_t v : {0, 0, width_ - 1, height_ - 1})
    PutU32(h, v);  // bounds
  for (std::int32_t v : {0, 0, hmm(width_), hmm(height_)})
    PutU32(h, v);         // frame
  PutU32(h, 0x464D4520);  // " EMF"
  PutU32(h, 0x10000);
  // The end record has no palette entries, and its last field repeats its size of 20 bytes.
  const QByteArray eof = [] {
    QByteArray e;
    for (std::uint32_t v : {14u, 20u, 0u, 0u, 20u})
      PutU32(e, v);
    return e;
  }();
  // Header and end record count in both totals: an empty picture has 128 bytes and 2 records.
  PutU32(h, static_cast<std::uint32_t>(108 + records_.size() + eof.size()));
  PutU32(h, static_cast<std::uint32_t>(count_ + 2));
  // Handle 0 stands for the metafile itself, so object indices run from 1 to 63.
  PutU16(h, 64);  // handles
  PutU16(h, 0);
  for (std::uint32_t v : {0u, 0u, 0u})
    PutU32(h, v);  // description, palette
  for (std::int32_t v : {960, 960, 254, 254})
    PutU32(h, v);
  for (std::uint32_t v : {0u, 0u, 0u})
    PutU32(h, v);  // pixel format, OpenGL
  // The device size once more, in micrometres.
  for (std::int32_t v : {254000, 254000})
    PutU32(h, v);
  return h + records_ + eof;
}

// Index, solid style, colour with red in the lowest byte, and an unused hatch.
TEmfBuilder& TEmfBuilder::SolidBrush(std::uint32_t index, std::uint32_t color) {
  return Record(39, {static_cast<std::int32_t>(index), 0, static_cast<std::int32_t>(color), 0});
}

// Style 5 is the null pen; width and colour do not matter for it.
TEmfBuilder& TEmfBuilder::NullPen(std::uint32_t index) {
  return Record(38, {static_cast<std::int32_t>(index), 5, 0, 0, 0});
}

TEmfBuilder& TEmfBuilder::Select(std::uint32_t index) {
  return Record(37, {static_cast<std::int32_t>(index)});
}

TEmfBuilder& TEmfBuilder::Rectangle(int left, int top, int right, int bottom) {
  return Record(43, {left, top, right, bottom});
}

// Lays out a LOGFONTW: escapement and orientation are equal and in tenths of a degree, 400 is the
// normal weight, and the character set is the fourth of eight single bytes. The face name fills a
// fixed 32 units.
TEmfBuilder& TEmfBuilder::Font(std::uint32_t index, int height, const QString& face, int escapement,
                               std::uint8_t charset) {
  QByteArray p;
  PutU32(p, index);
  for (std::int32_t v : {height, 0, escapement, escapement, 400})
    PutU32(p, v);
  for (std::uint8_t v : {0, 0, 0})
    PutU8(p, v);
  PutU8(p, charset);
  for (std::uint8_t v : {0, 0, 0, 0})
    PutU8(p, v);
  PutUtf16(p, face, 32);
  return RecordBytes(82, p);
}

namespace {

// The fields every text record starts with: bounds, graphics mode, scales.
QByteArray textRecordStart() {
  QByteArray p;
  for (std::int32_t v : {0, 0, -1, -1})
    PutU32(p, v);  // bounds
  PutU32(p, 1);    // GM_COMPATIBLE
  PutF32(p, 1);
  PutF32(p, 1);
  return p;
}

}  // namespace

TEmfBuilder& TEmfBuilder::TextOutW(int x, int y, const QString& text,
                                   std::initializer_list<int> dx) {
  const int n = static_cast<int>(text.size());
  // Offsets count from the start of the record: 8 bytes of type and size, 28 common ones and 40
  // for the text fields.
  const int stringOffset = 76;
  // Rounds up to whole 32-bit fields so that the spacing array is aligned. Three letters take 6
  // bytes, padded to 8, and the array starts at 84.
  const int stringBytes = ((n * 2 + 3) / 4) * 4;
  QByteArray p = textRecordStart();
  PutU32(p, x);
  PutU32(p, y);
  PutU32(p, n);
  PutU32(p, stringOffset);
  PutU32(p, 0);  // options
  for (std::int32_t v : {0, 0, -1, -1})
    PutU32(p, v);  // rectangle
  PutU32(p, dx.size() ? stringOffset + stringBytes : 0);
  PutUtf16(p, text, stringBytes / 2);
  for (int d : dx)
    PutU32(p, d);
  return RecordBytes(84, p);
}

TEmfBuilder& TEmfBuilder::PolyTextOutW(std::initializer_list<int> xs, int y, const QString& text) {
  QByteArray p = textRecordStart();
  PutU32(p, static_cast<std::uint32_t>(xs.size()));
  // After 8 bytes of type and size come 28 common ones, the count and 40 per text. Two texts put
  // the string at 120; it is stored once and each entry points to it.
  const int stringOffset = 8 + 32 + 40 * static_cast<int>(xs.size());
  for (int x : xs) {
    PutU32(p, x);
    PutU32(p, y);
    PutU32(p, static_cast<std::uint32_t>(text.size()));
    PutU32(p, stringOffset);
    PutU32(p, 0x100);  // ETO_NO_RECT
    PutU32(p, 0);      // no spacing array
    for (int k = 0; k < 4; ++k)
      PutU32(p, 0);  // the rest of the text's 40 bytes
  }
  PutUtf16(p, text);
  return RecordBytes(97, p);
}

TEmfBuilder& TEmfBuilder::StretchDib(int x, int y, int w, int h, int srcW, int srcH,
                                     const QByteArray& info, const QByteArray& bits,
                                     std::uint32_t rop) {
  // The size of all fields before the bitmap header, type and size included. With a header of 40
  // bytes the pixels start at 120. A new field must be added here too.
  const int fixed = 80;
  QByteArray p;
  for (std::int32_t v : {x, y, x + w, y + h})
    PutU32(p, v);  // bounds
  for (std::int32_t v : {x, y, 0, 0, srcW, srcH})
    PutU32(p, v);
  PutU32(p, fixed);
  PutU32(p, info.size());
  PutU32(p, fixed + info.size());
  PutU32(p, bits.size());
  PutU32(p, 0);  // DIB_RGB_COLORS
  PutU32(p, rop);
  PutU32(p, w);
  PutU32(p, h);
  return RecordBytes(81, p + info + bits);
}

// ---- WMF ----

TWmfBuilder::TWmfBuilder(int left, int top, int right, int bottom, int unitsPerInch)
    : left_(left), top_(top), right_(right), bottom_(bottom), unitsPerInch_(unitsPerInch) {}

// Sizes are in 16-bit words and include the 3 words of size and function, so a rectangle with four
// arguments has 7. The largest record and the number of created objects are noted for the file
// header.
TWmfBuilder& TWmfBuilder::RecordBytes(std::uint16_t function, const QByteArray& payload) {
  QByteArray padded = payload;
  if (padded.size() % 2) padded.append('\0');
  const int words = 3 + static_cast<int>(padded.size()) / 2;
  PutU32(records_, words);
  PutU16(records_, function);
  records_.append(padded);
  largest_ = std::max(largest_, words);
  // Creation records take an object slot.
  if ((function & 0xFF) >= 0xF7 || function == 0x0142) ++objects_;
  return *this;
}

// Keeps the low 16 bits, so both -1 and 0xFFFF can be given.
TWmfBuilder& TWmfBuilder::Record(std::uint16_t function, std::initializer_list<int> words) {
  QByteArray payload;
  for (int w : words)
    PutU16(payload, static_cast<std::uint16_t>(w));
  return RecordBytes(function, payload);
}

QByteArray TWmfBuilder::FinishStandard() const {
  QByteArray b;
  PutU16(b, 1);
  PutU16(b, 9);
  PutU16(b, 0x0300);
  // The whole file in words: 18 bytes of header, the records and 6 bytes for the end record.
  // Without records that is 12.
  PutU32(b, static_cast<std::uint32_t>((18 + records_.size() + 6) / 2));
  PutU16(b, static_cast<std::uint16_t>(objects_));
  PutU32(b, static_cast<std::uint32_t>(largest_));
  PutU16(b, 0);
  b.append(records_);
  PutU32(b, 3);
  PutU16(b, 0);
  return b;
}

QByteArray TWmfBuilder::Finish() const {
  QByteArray p;
  PutU32(p, 0x9AC6CDD7);
  PutU16(p, 0);
  for (int v : {left_, top_, right_, bottom_})
    PutU16(p, static_cast<std::uint16_t>(v));
  PutU16(p, static_cast<std::uint16_t>(unitsPerInch_));
  PutU32(p, 0);
  // The checksum is the XOR of the ten words before it, so it has to follow all other header
  // fields.
  std::uint16_t checksum = 0;
  for (int i = 0; i < 20; i += 2)
    checksum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[i]) |
                                           (static_cast<std::uint8_t>(p[i + 1]) << 8));
  PutU16(p, checksum);
  return p + FinishStandard();
}

// The 32-bit colour is split into two words, the low one first.
TWmfBuilder& TWmfBuilder::SolidBrush(std::uint32_t color) {
  return Record(0x02FC, {0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), 0});
}

TWmfBuilder& TWmfBuilder::NullPen() {
  return Record(0x02FA, {5, 0, 0, 0, 0});
}

TWmfBuilder& TWmfBuilder::Select(int index) {
  return Record(0x012D, {index});
}

TWmfBuilder& TWmfBuilder::Rectangle(int left, int top, int right, int bottom) {
  // WMF stores the arguments last to first.
  return Record(0x041B, {bottom, right, top, left});
}

TWmfBuilder& TWmfBuilder::Font(int height, std::uint8_t charset, const QByteArray& face) {
  QByteArray p;
  for (int v : {height, 0, 0, 0, 400})
    PutU16(p, static_cast<std::uint16_t>(v));
  for (std::uint8_t v : {0, 0, 0})
    PutU8(p, v);
  PutU8(p, charset);
  for (std::uint8_t v : {0, 0, 0, 0})
    PutU8(p, v);
  // Cut to 31 bytes so that the 32 byte field always ends in a zero.
  QByteArray name = face.left(31);
  name.append(QByteArray(32 - name.size(), '\0'));
  return RecordBytes(0x02FB, p + name);
}

TWmfBuilder& TWmfBuilder::TextOut(int x, int y, const QByteArray& bytes) {
  QByteArray p;
  // The count is that of the real letters; the padding byte after an odd number is left out of it,
  // yet needed to keep y and x on whole words.
  PutU16(p, static_cast<std::uint16_t>(bytes.size()));
  p.append(bytes);
  if (bytes.size() % 2) p.append('\0');
  PutU16(p, static_cast<std::uint16_t>(y));
  PutU16(p, static_cast<std::uint16_t>(x));
  return RecordBytes(0x0521, p);
}

// Colours are given as 0x00RRGGBB, which little-endian order turns into blue, green, red, zero. A
// negative height keeps its bits and means rows from the top down.
QByteArray BitmapInfo(int width, int height, int bitCount, std::uint32_t compression,
                      std::initializer_list<std::uint32_t> colors) {
  QByteArray b;
  PutU32(b, 40);
  PutU32(b, static_cast<std::uint32_t>(width));
  PutU32(b, static_cast<std::uint32_t>(height));
  PutU16(b, 1);
  PutU16(b, static_cast<std::uint16_t>(bitCount));
  PutU32(b, compression);
  for (int i = 0; i < 3; ++i)
    PutU32(b, 0);
  PutU32(b, static_cast<std::uint32_t>(colors.size()));
  PutU32(b, 0);
  for (std::uint32_t c : colors)
    PutU32(b, c);
  return b;
}

}  // namespace testpictures
