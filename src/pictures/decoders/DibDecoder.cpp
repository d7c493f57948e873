/*
 * Decodes a Windows device-independent bitmap, given as a header with its colour table and a
 * separate run of pixel bits, into an image surface. DecodeDib reads the header, turns down
 * formats it does not handle, finds the band of rows the data reaches and charges the pixel budget
 * for that band before allocating it. The rows are then filled from run-length indices or plain
 * scan lines, and alpha is settled last. An embedded PNG goes through the PNG decoder instead.
 * DecodePackedDib finds where the bits start in a joined block and hands both parts to DecodeDib.
 */
#include "pictures/decoders/DibDecoder.h"

#include <bit>
#include <cstdlib>

#include "pictures/decoders/PngDecoder.h"
#include "pictures/decoders/RleDecoder.h"

namespace metafile {

namespace {

// Both header layouts in one form. Height keeps its sign, which gives the row order, and has 64
// bits so that even the lowest 32-bit value can be negated.
struct TDibHeader {
  std::uint32_t HeaderSize = 0;
  std::int64_t Width = 0, Height = 0;
  int BitCount = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t ColorsUsed = 0;
  std::uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  std::size_t TableOffset = 0;
  std::size_t TableEntrySize = 4;
};

bool readHeader(const TByteView& info, TDibHeader& h) {
  h.HeaderSize = info.U32(0);
  // This short header has unsigned 16-bit sizes, three-byte table entries and no compression
  // field, so Compression stays BI_RGB.
  if (h.HeaderSize == 12) {  // BITMAPCOREHEADER
    if (!info.Has(0, 12)) return false;
    h.Width = info.U16(4);
    h.Height = info.U16(6);
    h.BitCount = info.U16(10);
    h.TableOffset = 12;
    h.TableEntrySize = 3;
    return true;
  }
  if (h.HeaderSize < 40 || !info.Has(0, 40)) return false;
  h.Width = info.I32(4);
  h.Height = info.I32(8);
  h.BitCount = info.U16(14);
  h.Compression = info.U32(16);
  h.ColorsUsed = info.U32(32);
  h.TableOffset = h.HeaderSize;
  if (h.Compression == BI_BITFIELDS) {
    // Masks inside a V2+ header, or right after a plain BITMAPINFOHEADER.
    const std::size_t at = h.HeaderSize >= 52 ? 40 : h.HeaderSize;
    for (int i = 0; i < 3; ++i)
      h.Masks[i] = info.U32(at + 4 * i);
    if (h.HeaderSize >= 56) h.Masks[3] = info.U32(52);
    if (h.HeaderSize < 52) h.TableOffset += 12;
  }
  return true;
}

std::uint32_t opaquePixel(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// TColorRef has red in its lowest byte, a surface pixel has blue there: 0x0000FF becomes
// 0xFFFF0000.
std::uint32_t pixelOf(TColorRef c) {
  return opaquePixel(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::vector<std::uint32_t> colorTable(const TByteView& info, const TDibHeader& h,
                                      std::uint32_t usage, const TGdiPalette* palette) {
  std::vector<std::uint32_t> table;
  if (h.BitCount > 8) return table;
  const std::uint32_t maximum = 1u << h.BitCount;
  // Zero stands for a full table, and a count too large for the depth is cut: 300 colours at 4
  // bits become 16.
  const std::uint32_t count =
      (h.ColorsUsed == 0 || h.ColorsUsed > maximum) ? maximum : h.ColorsUsed;
  const TGdiPalette& pal = palette ? *palette : DefaultPalette();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (usage == DIB_PAL_COLORS) {
      // Here the table holds 16-bit palette indices; the modulo below keeps an index past the
      // palette's end inside it.
      const std::size_t at = h.TableOffset + 2 * i;
      if (!info.Has(at, 2)) break;
      const std::uint16_t index = info.U16(at);
      table.push_back(pal.Entries.empty() ? pixelOf(0)
                                          : pixelOf(pal.Entries[index % pal.Entries.size()]));
    } else {
      const std::size_t at = h.TableOffset + h.TableEntrySize * i;
      if (!info.Has(at, 3)) break;
      table.push_back(opaquePixel(info.U8(at + 2), info.U8(at + 1), info.U8(at)));
    }
  }
  // A missing table gives a grey ramp rather than nothing.
  if (table.empty())
    for (std::uint32_t i = 0; i < maximum; ++i) {
      // At 4 bits the steps are 17 apart, from 0 to 255.
      const int v = maximum > 1 ? static_cast<int>(i * 255 / (maximum - 1)) : 0;
      table.push_back(opaquePixel(v, v, v));
    }
  return table;
}

// One channel of a bit-field pixel scaled to 0..255.
int channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  // For mask 0x7C00 the shift is 10 and the largest value 31, so pixel 0x4000 gives 16 * 255 / 31
  // = 131.
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift;
  const std::uint32_t v = (value & mask) >> shift;
  return bits == 0 ? 0 : static_cast<int>(v * 255 / bits);
}

// The number of rows whose bits are all there.
int presentRows(const TByteView& bits, const TDibHeader& h, int width, int height) {
  // Scan lines are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32. A line that
  // is cut short does not count as present, which lets decodeUncompressed read whole lines without
  // bounds checks; both must compute the same stride.
  const std::size_t stride = ((static_cast<std::size_t>(width) * h.BitCount + 31) / 32) * 4;
  return static_cast<int>(std::min<std::size_t>(bits.Size() / stride, height));
}

void decodeUncompressed(const TByteView& bits, const TDibHeader& h,
                        const std::vector<std::uint32_t>& table, const TDib& dib, bool keepAlpha) {
  const std::size_t stride = ((static_cast<std::size_t>(dib.Width) * h.BitCount + 31) / 32) * 4;
  const std::size_t rows = static_cast<std::size_t>(dib.Rows);
  std::uint32_t masks[3] = {h.Masks[0], h.Masks[1], h.Masks[2]};
  // Without masks the plain layouts apply: five bits per channel at 16 bits, eight at 32.
  if (h.Compression != BI_BITFIELDS || (masks[0] | masks[1] | masks[2]) == 0) {
    if (h.BitCount == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
  }
  // An index beyond a short table gets the table's last colour.
  const std::uint32_t fallback = table.empty() ? opaquePixel(0, 0, 0) : table.back();
  for (std::size_t r = 0; r < rows; ++r) {
    const std::uint8_t* src = bits.Data() + r * stride;
    // Row takes a position in the full image, not in the band: with height 10, bottom-up file row
    // 0 goes to row 9.
    const int y = dib.BottomUp ? dib.Height - 1 - static_cast<int>(r) : static_cast<int>(r);
    std::uint32_t* dst = dib.Row(y);
    for (int x = 0; x < dib.Width; ++x) {
      switch (h.BitCount) {
        case 1:
        case 2:
        case 4:
        case 8: {
          const int perByte = 8 / h.BitCount;
          // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
          // 0.
          const int shift = 8 - h.BitCount * (x % perByte + 1);
          const unsigned index = (src[x / perByte] >> shift) & ((1u << h.BitCount) - 1);
          dst[x] = index < table.size() ? table[index] : fallback;
          break;
        }
        case 16: {
          const std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
          dst[x] = opaquePixel(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
          break;
        }
        case 24:
          dst[x] = opaquePixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        case 32: {
          const std::uint32_t v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                  (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
          dst[x] = opaquePixel(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
          if (keepAlpha) dst[x] = (dst[x] & 0x00FFFFFFu) | (v & 0xFF000000u);
          break;
        }
        default:
          break;
      }
    }
  }
}

void decodeRle(const TRleBand& band, const std::vector<std::uint32_t>& table, const TDib& dib) {
  for (int r = 0; r < band.Rows; ++r) {
    // RLE bitmaps are bottom-up: file row 0 is the last row of the image.
    std::uint32_t* dst = dib.Row(dib.Height - 1 - (band.FirstRow + r));
    if (!dst) continue;
    for (int x = 0; x < dib.Width; ++x) {
      const int index = band.Indices[static_cast<std::size_t>(r) * dib.Width + x];
      // Skipped pixels are -1 and leave the surface as it was, as do indices outside the table.
      if (index >= 0 && static_cast<std::size_t>(index) < table.size()) dst[x] = table[index];
    }
  }
}

// Alpha as AlphaBlend reads it: premultiplied, so no colour channel may
// exceed it. A bitmap whose alpha is empty everywhere was not meant to be
// invisible: it stays opaque.
void settleAlpha(const TDib& dib) {
  // The whole band must be searched before any pixel changes, because one non-zero alpha decides
  // how all of them are treated.
  bool anyAlpha = false;
  for (int y = dib.Top; y < dib.Top + dib.Rows && !anyAlpha; ++y) {
    const std::uint32_t* line = dib.Row(y);
    for (int x = 0; x < dib.Width; ++x)
      if (line[x] >> 24) anyAlpha = true;
  }
  for (int y = dib.Top; y < dib.Top + dib.Rows; ++y) {
    std::uint32_t* line = dib.Row(y);
    for (int x = 0; x < dib.Width; ++x) {
      const std::uint32_t p = line[x];
      if (!anyAlpha) {
        line[x] = p | 0xFF000000u;
        continue;
      }
      const std::uint32_t a = p >> 24;
      // Caps a channel at the alpha: 0x80FF2010 becomes 0x80802010.
      const auto limit = [&](int shift) { return std::min((p >> shift) & 0xFF, a) << shift; };
      line[x] = (a << 24) | limit(16) | limit(8) | limit(0);
    }
  }
}

}  // namespace

bool DecodeDib(TByteView info, TByteView bits, std::uint32_t usage, const TGdiPalette* palette,
               TPixelBudget& budget, TDib& dib, bool keepAlpha) {
  // Whatever dib held before is gone, even when the result is false.
  dib = TDib();
  TDibHeader h;
  if (!readHeader(info, h)) return false;
  // A PNG brings its own size and depth, so of the header only the sign of the height is used, and
  // the checks below are passed over.
  if (h.Compression == BI_PNG) {
    docengine::TSharedSurface image = DecodePngBytes(bits, budget);
    if (!image) return false;
    dib.Surface = image;
    dib.Width = cairo_image_surface_get_width(image.get());
    dib.Height = dib.Rows = cairo_image_surface_get_height(image.get());
    dib.BottomUp = h.Height > 0;
    return true;
  }
  const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
  if (rle && h.BitCount != (h.Compression == BI_RLE8 ? 8 : 4)) return false;
  if (!rle && h.Compression != BI_RGB && h.Compression != BI_BITFIELDS) return false;
  switch (h.BitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  const std::int64_t height = std::llabs(h.Height);
  // Has to come before the narrowing to int.
  if (!AcceptableBitmapSize(h.Width, height)) return false;
  dib.Width = static_cast<int>(h.Width);
  dib.Height = static_cast<int>(height);
  dib.BottomUp = h.Height > 0 || rle;
  dib.Monochrome = h.BitCount == 1;
  // The band of rows the data reaches.
  if (rle) {
    int first = 0, rows = 0;
    RleRowRange(bits, h.BitCount, dib.Width, dib.Height, first, rows);
    // The range counts from the bottom: with height 100, first 10 and 20 rows, the band starts at
    // image row 70.
    dib.Top = dib.Height - first - rows;
    dib.Rows = rows;
  } else {
    dib.Rows = presentRows(bits, h, dib.Width, dib.Height);
    // Bottom-up data that ends early lacks the upper rows: 30 of 100 rows present put Top at 70.
    dib.Top = dib.BottomUp ? dib.Height - dib.Rows : 0;
  }
  if (dib.Rows == 0 ||
      !budget.Take(static_cast<std::uint64_t>(dib.Width) * static_cast<std::uint64_t>(dib.Rows)))
    return false;
  dib.Surface = NewImageSurface(dib.Width, dib.Rows);
  if (!dib.Surface) return false;
  // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards.
  cairo_surface_flush(dib.Surface.get());
  const std::vector<std::uint32_t> table = colorTable(info, h, usage, palette);
  // Height - Top - Rows turns the band back into its first file row: 100 - 70 - 20 = 10.
  if (rle)
    decodeRle(ExpandRle(bits, h.BitCount, dib.Width, dib.Height, dib.Height - dib.Top - dib.Rows,
                        dib.Rows),
              table, dib);
  else
    decodeUncompressed(bits, h, table, dib, keepAlpha && h.BitCount == 32);
  if (keepAlpha && h.BitCount == 32) settleAlpha(dib);
  cairo_surface_mark_dirty(dib.Surface.get());
  return true;
}

bool DecodePackedDib(TByteView packed, std::uint32_t usage, const TGdiPalette* palette,
                     TPixelBudget& budget, TDib& dib) {
  TDibHeader h;
  if (!readHeader(packed, h)) return false;
  std::size_t tableEntries = 0;
  if (h.BitCount <= 8) {
    const std::uint32_t maximum = 1u << std::min(h.BitCount, 8);
    tableEntries = (h.ColorsUsed == 0 || h.ColorsUsed > maximum) ? maximum : h.ColorsUsed;
  } else if (h.HeaderSize >= 40) {
    // Above 8 bits colorTable ignores these entries, but they still lie before the bits and must
    // be stepped over.
    tableEntries = std::min<std::uint32_t>(h.ColorsUsed, 256);
  }
  const std::size_t entrySize = usage == DIB_PAL_COLORS ? 2 : h.TableEntrySize;
  // An 8-bit bitmap with a 40-byte header and no colour count has its bits at 40 + 256 * 4 = 1064.
  const std::size_t bitsOffset = h.TableOffset + tableEntries * entrySize;
  // The minimum matters because Sub answers an empty view when asked for more than there is, which
  // would lose the header too.
  return DecodeDib(packed.Sub(0, std::min(bitsOffset, packed.Size())), packed.From(bitsOffset),
                   usage, palette, budget, dib);
}

}  // namespace metafile
