/*
 * The functions build test files in memory: PNG pictures, metafiles and tab-separated tables.
 * Small helpers append integers in the byte order each format asks for, and the PNG builders frame
 * their chunks through appendChunk. Some results are well formed, while others carry a size field
 * that disagrees with the bytes that follow, the rest of the file being kept regular so that a
 * reader gets as far as that field.
 */
#include "hostile/HostileFiles.h"

#include <QtEndian>
#include <array>

namespace hostilefiles {

namespace {

void appendLe16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray& out, std::uint32_t value) {
  appendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  appendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

void appendBe32(QByteArray& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(static_cast<char>((value >> shift) & 0xFF));
}

// The usual table-driven CRC-32 that PNG uses, starting from all ones and inverted at the end. The
// table is built once, on the first call.
std::uint32_t crc32(const QByteArray& data) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : data)
    crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum covers the type and the data.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
  appendBe32(png, static_cast<std::uint32_t>(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  png += typed;
  appendBe32(png, crc32(typed));
}

}  // namespace

// The pixel data is 1000 zero bytes whatever size is claimed. A claim of 1000 x 1000 would need
// 1000 * (1 + 3000) = 3,001,000 bytes.
QByteArray PngClaiming(std::uint32_t width, std::uint32_t height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  appendBe32(header, width);
  appendBe32(header, height);
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  appendChunk(png, "IHDR", header);
  // qCompress puts a four-byte length before the zlib stream, which PNG does not have, so it is
  // cut off.
  appendChunk(png, "IDAT", qCompress(QByteArray(1000, '\0')).mid(4));  // the zlib stream
  appendChunk(png, "IEND", {});
  return png;
}

QByteArray Png(std::uint32_t width, std::uint32_t height, std::uint32_t rgb) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray header;
  appendBe32(header, width);
  appendBe32(header, height);
  header.append("\x08\x02\x00\x00\x00", 5);
  appendChunk(png, "IHDR", header);
  // A row is a filter byte and three bytes per pixel, so a 2 x 3 picture has 3 * 7 = 21 bytes
  // before compression. All rows are alike and one is repeated.
  QByteArray row(1, '\0');  // no filter
  for (std::uint32_t x = 0; x < width; ++x)
    row.append(static_cast<char>(rgb >> 16))
        .append(static_cast<char>(rgb >> 8))
        .append(static_cast<char>(rgb));
  appendChunk(png, "IDAT", qCompress(row.repeated(height)).mid(4));
  appendChunk(png, "IEND", {});
  return png;
}

QByteArray EmfWithHugeRecord() {
  QByteArray emf;
  appendLe32(emf, 1);                           // EMR_HEADER
  appendLe32(emf, 108);                         // its size
  for (std::uint32_t v : {0u, 0u, 100u, 100u})  // bounds in device units
    appendLe32(emf, v);
  for (std::uint32_t v : {0u, 0u, 2000u, 2000u})  // frame in 0.01 mm
    appendLe32(emf, v);
  appendLe32(emf, 0x464D4520);  // " EMF"
  appendLe32(emf, 0x10000);
  // The total counts the rectangle record at its real 24 bytes, not at the size it claims.
  appendLe32(emf, 108 + 24 + 20);  // bytes
  appendLe32(emf, 3);              // records
  appendLe16(emf, 0);
  appendLe16(emf, 0);
  for (std::uint32_t v : {0u, 0u, 0u, 1024u, 768u, 320u, 240u})
    appendLe32(emf, v);
  // Pads the header with zeros to the 108 bytes it declares.
  emf.append(QByteArray(108 - emf.size(), '\0'));
  appendLe32(emf, 43);          // EMR_RECTANGLE
  appendLe32(emf, 0xFFFFFFFF);  // its size
  for (std::uint32_t v : {10u, 10u, 90u, 90u})
    appendLe32(emf, v);
  appendLe32(emf, 14);  // EMR_EOF
  appendLe32(emf, 20);
  for (std::uint32_t v : {0u, 0u, 20u})
    appendLe32(emf, v);
  return emf;
}

QByteArray WmfWithHugeRecord() {
  QByteArray wmf;
  appendLe32(wmf, 0x9AC6CDD7);  // placeable key
  appendLe16(wmf, 0);
  for (std::uint16_t v : {0, 0, 1000, 1000})
    appendLe16(wmf, v);
  appendLe16(wmf, 1440);  // units per inch
  appendLe32(wmf, 0);
  // The placeable header's checksum is the XOR of the ten 16-bit words before it, so it must be
  // computed before anything more is appended.
  std::uint16_t checksum = 0;
  for (qsizetype i = 0; i < wmf.size(); i += 2)
    checksum ^= qFromLittleEndian<std::uint16_t>(wmf.constData() + i);
  appendLe16(wmf, checksum);
  appendLe16(wmf, 1);  // memory metafile
  appendLe16(wmf, 9);  // header words
  appendLe16(wmf, 0x300);
  appendLe32(wmf, 100);  // size in words
  appendLe16(wmf, 0);
  appendLe32(wmf, 0xFFFFFFFF);  // largest record
  appendLe16(wmf, 0);
  appendLe32(wmf, 0xFFFFFFFF);  // META_RECTANGLE with a size of 0xFFFFFFFF words
  appendLe16(wmf, 0x041B);
  for (std::uint16_t v : {10, 10, 0, 0})
    appendLe16(wmf, v);
  appendLe32(wmf, 3);  // META_EOF
  appendLe16(wmf, 0);
  return wmf;
}

// Table(2) has the header line and the rows "1, value 7" and "2, value 14", split by tabs; with 0
// rows just the header is left.
QByteArray Table(int rows) {
  QByteArray table = "Row\tValue\r\n";
  table.reserve(rows * 20);
  for (int i = 1; i <= rows; ++i)
    table += QByteArray::number(i) + "\tvalue " + QByteArray::number(i * 7) + "\r\n";
  return table;
}

}  // namespace hostilefiles
