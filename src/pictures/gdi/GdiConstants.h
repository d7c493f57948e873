/*
 * Gives the record values names that code can compare directly with integers read from a file, and
 * packs and unpacks colours. The enumerations are unscoped, so their values convert to integers
 * without a cast. Several of them are bit fields with masks: mask first, then compare, because
 * some values contain the bits of others.
 */
#pragma once

#include <cstdint>

// The GDI values that metafile records carry, under their Windows names.
namespace metafile {

using TColorRef = std::uint32_t;  // 0x00BBGGRR

// Red sits in the lowest byte: ColorRef(192, 220, 192) is 0x00C0DCC0. Components must be 0 to 255,
// as a larger one would spill into its neighbour.
constexpr TColorRef ColorRef(int r, int g, int b) {
  return static_cast<TColorRef>(r) | (static_cast<TColorRef>(g) << 8) |
         (static_cast<TColorRef>(b) << 16);
}
// Scales a byte to the 0 to 1 range cairo takes for colours: 255 gives 1.0 and 51 gives 0.2.
constexpr double RedF(TColorRef c) {
  return (c & 0xFF) / 255.0;
}
constexpr double GreenF(TColorRef c) {
  return ((c >> 8) & 0xFF) / 255.0;
}
constexpr double BlueF(TColorRef c) {
  return ((c >> 16) & 0xFF) / 255.0;
}

// Mapping modes.
enum : int {
  // These names are macros in the Windows headers; including those first would replace the
  // enumerators with numbers and break the build.
  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8
};

enum : int { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

// Text alignment flags.
enum : std::uint32_t {
  // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. Testing a single
  // bit would confuse them, so compare the value under the horizontal or vertical mask.
  TA_UPDATECP = 1,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_HORIZONTAL_MASK = 6,
  TA_VERTICAL_MASK = 24
};
// ExtTextOut options.
enum : std::uint32_t {
  ETO_OPAQUE = 0x2,
  ETO_CLIPPED = 0x4,
  ETO_GLYPH_INDEX = 0x10,
  ETO_NO_RECT = 0x100,
  ETO_SMALL_CHARS = 0x200,
  ETO_PDY = 0x2000
};

// Pen styles.
enum : std::uint32_t {
  // One word holds four fields: 0x12201 is a geometric pen with mitred joins, flat caps and
  // dashes. Solid, round cap and round join are zero, so they can only be recognised after
  // masking.
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  PS_ALTERNATE = 8,
  PS_STYLE_MASK = 0xF,
  PS_ENDCAP_ROUND = 0x000,
  PS_ENDCAP_SQUARE = 0x100,
  PS_ENDCAP_FLAT = 0x200,
  PS_ENDCAP_MASK = 0xF00,
  PS_JOIN_ROUND = 0x0000,
  PS_JOIN_BEVEL = 0x1000,
  PS_JOIN_MITER = 0x2000,
  PS_JOIN_MASK = 0xF000,
  PS_GEOMETRIC = 0x10000
};

// Brush styles and hatches.
enum : std::uint32_t {
  BS_SOLID = 0,
  BS_NULL = 1,
  BS_HATCHED = 2,
  BS_PATTERN = 3,
  BS_DIBPATTERN = 5,
  BS_DIBPATTERNPT = 6
};
enum : std::uint32_t {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5
};

// Binary raster operations (pens and brushes).
enum : int {
  // The code less one is a truth table, with bit 2 * pen + destination giving the result.
  // R2_COPYPEN is 13, and 12 is binary 1100: set exactly where the pen bit is set.
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16
};

// Ternary raster operations (bitmaps).
enum : std::uint32_t {
  // Bits 16 to 23 are the truth table over pattern (0xF0), source (0xCC) and destination (0xAA).
  // SRCAND has 0xCC & 0xAA = 0x88 there.
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328,
  NOTSRCCOPY = 0x00330008,
  NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA,
  MERGEPAINT = 0x00BB0226,
  PATCOPY = 0x00F00021,
  PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062
};

// Region combination modes.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// DIB colour usage and compression.
enum : std::uint32_t { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
enum : std::uint32_t {
  BI_RGB = 0,
  BI_RLE8 = 1,
  BI_RLE4 = 2,
  BI_BITFIELDS = 3,
  BI_JPEG = 4,
  BI_PNG = 5
};

// Character sets of LOGFONT.
enum : std::uint8_t {
  ANSI_CHARSET = 0,
  DEFAULT_CHARSET_GDI = 1,
  SYMBOL_CHARSET = 2,
  MAC_CHARSET = 77,
  SHIFTJIS_CHARSET = 128,
  HANGUL_CHARSET = 129,
  JOHAB_CHARSET = 130,
  GB2312_CHARSET = 134,
  CHINESEBIG5_CHARSET = 136,
  GREEK_CHARSET_GDI = 161,
  TURKISH_CHARSET = 162,
  VIETNAMESE_CHARSET = 163,
  HEBREW_CHARSET = 177,
  ARABIC_CHARSET = 178,
  BALTIC_CHARSET = 186,
  RUSSIAN_CHARSET = 204,
  THAI_CHARSET = 222,
  EASTEUROPE_CHARSET = 238,
  OEM_CHARSET = 255
};

}  // namespace metafile
