/*
 * Collects the fonts and glyphs that pages use and embeds each font as a subset at the end.
 * Prepare reads a font through FreeType into a TPdfFace and reserves its object number, so pages
 * can refer to it at once. Use then hands out a pointer to that face, through which Advance reads
 * widths and Mark records glyphs with their text. WriteAll turns the records into font objects, so
 * it has to follow the last Mark. The mutex guards the containers and is not recursive: load and
 * write run with it held and must not call a public method that locks it.
 */
#include "docengine/pdf/PdfFontSet.h"

#include <cairo-ft.h>
#include <hb-subset.h>
#include <hb.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>

#include "docengine/DocumentError.h"
#include "docengine/pdf/Deflate.h"
#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

// What is kept of one font file from load until its subset is written. It owns both HarfBuzz
// handles, and its address stays fixed because faces_ holds it by unique_ptr.
struct TPdfFace {
  int Object = 0;  // the Type0 font
  std::string PostScriptName;
  hb_blob_t* File = nullptr;
  hb_face_t* Face = nullptr;
  unsigned UnitsPerEm = 1000;
  std::vector<float> Advances;  // thousandths of the em, per glyph
  // Set once a glyph's text is recorded; later texts for it are then ignored.
  std::vector<bool> Seen;
  std::map<std::uint32_t, std::string> Text;  // glyph -> UTF-8 it stands for
  double Ascent = 0, Descent = 0, CapHeight = 0, ItalicAngle = 0;
  double BBox[4] = {0, 0, 0, 0};
  bool FixedPitch = false;

  // HarfBuzz ignores null handles here, so a face that load gave up on half way is destroyed the
  // same way.
  ~TPdfFace() {
    hb_face_destroy(Face);
    hb_blob_destroy(File);
  }
};

namespace {

// FreeType gives a face's whole font file for the tag 0; a collection comes
// whole, and the face index picks the font in it.
hb_blob_t* fontFile(FT_Face face) {
  FT_ULong length = 0;
  // With no buffer FreeType only reports the length; the second call fills the memory.
  if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) != 0 || length == 0) return nullptr;
  auto* data = static_cast<char*>(std::malloc(length));
  if (data == nullptr) return nullptr;
  if (FT_Load_Sfnt_Table(face, 0, 0, reinterpret_cast<FT_Byte*>(data), &length) != 0) {
    std::free(data);
    return nullptr;
  }
  // The blob takes over the memory and frees it with std::free, which is why it comes from malloc.
  return hb_blob_create(data, static_cast<unsigned>(length), HB_MEMORY_MODE_WRITABLE, data,
                        std::free);
}

// A PDF name holds no delimiters, white space or bytes outside the printable
// ASCII range.
std::string nameOf(const char* postScriptName) {
  // Unfit characters are dropped, not escaped: "My Font(1)" becomes "MyFont1". A name with nothing
  // left becomes "Font".
  std::string name;
  for (const char* p = postScriptName; p != nullptr && *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c > 32 && c < 127 &&
        std::string_view("()<>[]{}/%#").find(static_cast<char>(c)) == std::string_view::npos)
      name += static_cast<char>(c);
  }
  return name.empty() ? std::string("Font") : name;
}

// Six capital letters that name the subset, from the glyphs it holds: the
// same glyphs give the same name, so the file stays the same for the same
// input.
std::string subsetTag(const std::string& name, const std::map<std::uint32_t, std::string>& text,
                      const std::vector<std::uint32_t>& glyphs) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  for (char c : name)
    mix(static_cast<unsigned char>(c));
  for (std::uint32_t g : glyphs)
    mix(g);
  mix(text.size());
  std::string tag;
  // The letters are base 26 digits, lowest first: a hash of 27 would give "BBAAAA".
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

// UTF-8 to the UTF-16BE digits of a ToUnicode entry.
std::string utf16Hex(const std::string& utf8) {
  std::string out;
  // QString holds UTF-16, so a character above U+FFFF comes out as two units: U+1F600 gives
  // D83DDE00, and the ligature text "fi" gives 00660069.
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (QChar c : text)
    AppendHex4(out, c.unicode());
  return out;
}

// Builds the CMap from which a reader gets text back for copying and searching. The codes are the
// font's own glyph numbers, as in the page contents. Glyphs with empty text get no entry, and 250
// entries make blocks of 100, 100 and 50.
std::string toUnicodeMap(const std::map<std::uint32_t, std::string>& text) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  std::vector<std::pair<std::uint32_t, std::string>> entries;
  for (const auto& [glyph, utf8] : text)
    if (!utf8.empty()) entries.emplace_back(glyph, utf16Hex(utf8));
  // A block holds at most 100 entries.
  for (std::size_t i = 0; i < entries.size(); i += 100) {
    const std::size_t end = std::min(entries.size(), i + 100);
    AppendInteger(map, static_cast<long long>(end - i));
    map += " beginbfchar\n";
    for (std::size_t j = i; j < end; ++j) {
      map += '<';
      AppendHex4(map, entries[j].first);
      map += "><";
      map += entries[j].second;
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  return map;
}

// What tells one font file (and face of a collection) from another. cairo
// closes and reopens FreeType faces as it needs, so a face's address may
// later stand for another font.
std::string fileKey(FT_Face ft) {
  FT_ULong length = 0;
  FT_Load_Sfnt_Table(ft, 0, 0, nullptr, &length);
  const char* name = FT_Get_Postscript_Name(ft);
  // The parts are joined as name/face index/glyph count/file length, so two fonts of one
  // collection differ at least in the index.
  std::string key = name != nullptr ? name : "";
  for (long long value : {static_cast<long long>(ft->face_index),
                          static_cast<long long>(ft->num_glyphs), static_cast<long long>(length)}) {
    key += '/';
    key += std::to_string(value);
  }
  return key;
}

}  // namespace

TPdfFontSet::TPdfFontSet(TPdfFile& file) : file_(file) {}

TPdfFontSet::~TPdfFontSet() = default;

// Uses handed out earlier point into faces_ and must not be used after this.
void TPdfFontSet::Clear() {
  const std::lock_guard lock(mutex_);
  faces_.clear();
  faceOfFile_.clear();
  uses_.clear();
}

std::unique_ptr<TPdfFace> TPdfFontSet::load(FT_Face ft) {
  auto face = std::make_unique<TPdfFace>();
  face->PostScriptName = nameOf(FT_Get_Postscript_Name(ft));
  face->File = fontFile(ft);
  // FreeType keeps the number of a variable font's named instance in the upper 16 bits; the lower
  // ones pick the font in a collection.
  const unsigned index = static_cast<unsigned>(ft->face_index & 0xFFFF);
  const double em = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
  // PDF font metrics are in thousandths of the em: 1024 units in a font of 2048 to the em become
  // 500.
  auto scaled = [em](double units) { return units * 1000.0 / em; };
  face->UnitsPerEm = static_cast<unsigned>(em);
  face->Ascent = scaled(ft->ascender);
  face->Descent = scaled(ft->descender);
  face->CapHeight = face->Ascent;
  // The OS/2 table has a capital height only from version 2 on; without one the ascent stands in.
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
      os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0)
    face->CapHeight = scaled(os2->sCapHeight);
  // The angle is a 16.16 fixed-point number: -786432 is -12 degrees.
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
    face->ItalicAngle = static_cast<double>(post->italicAngle) / 65536.0;
  face->BBox[0] = scaled(static_cast<double>(ft->bbox.xMin));
  face->BBox[1] = scaled(static_cast<double>(ft->bbox.yMin));
  face->BBox[2] = scaled(static_cast<double>(ft->bbox.xMax));
  face->BBox[3] = scaled(static_cast<double>(ft->bbox.yMax));
  face->FixedPitch = FT_IS_FIXED_WIDTH(ft);
  const long glyphs = ft->num_glyphs;
  if (face->File == nullptr)
    throw EDocumentEngineError(QStringLiteral("The font %1 cannot be embedded.")
                                   .arg(QString::fromStdString(face->PostScriptName)));
  face->Face = hb_face_create(face->File, index);
  // A new HarfBuzz font is scaled to its units per em, so the advances below are in font units and
  // go through scaled() like the other metrics.
  hb_font_t* metrics = hb_font_create(face->Face);
  // The larger of the two libraries' glyph counts sizes the arrays, so a glyph number valid in
  // either has a slot.
  const unsigned count = std::max<unsigned>(hb_face_get_glyph_count(face->Face),
                                            static_cast<unsigned>(std::max(glyphs, 0L)));
  face->Advances.resize(count);
  for (unsigned g = 0; g < count; ++g)
    face->Advances[g] = static_cast<float>(scaled(hb_font_get_glyph_h_advance(metrics, g)));
  hb_font_destroy(metrics);
  face->Seen.assign(count, false);
  // Reserved only after the steps that can reject the font, so a font that cannot be embedded
  // takes no number.
  face->Object = file_.Reserve();
  return face;
}

// Maps a scaled font to its embedded face. Several sizes of one font file share a face through
// fileKey, while bold and oblique synthesis is noted per scaled font. uses_ is filled last, so
// after an exception the font counts as unprepared and the next call tries again.
void TPdfFontSet::Prepare(cairo_scaled_font_t* font) {
  const std::lock_guard lock(mutex_);
  if (uses_.find(font) != uses_.end()) return;
  TPdfFontUse use;
  FT_Face ft = cairo_ft_scaled_font_lock_face(font);
  if (ft == nullptr) throw EDocumentEngineError(QStringLiteral("A font cannot be embedded."));
  try {
    const std::string key = fileKey(ft);
    if (auto known = faceOfFile_.find(key); known != faceOfFile_.end()) {
      use.Font = known->second;
    } else {
      faces_.push_back(load(ft));
      use.Font = static_cast<int>(faces_.size() - 1);
      faceOfFile_.emplace(key, use.Font);
    }
  } catch (...) {
    // cairo's lock on the face has to be released on the error path too, or the face would stay
    // locked.
    cairo_ft_scaled_font_unlock_face(font);
    throw;
  }
  cairo_ft_scaled_font_unlock_face(font);
  use.Face = faces_[static_cast<std::size_t>(use.Font)].get();
  const unsigned synthesis =
      cairo_ft_font_face_get_synthesize(cairo_scaled_font_get_font_face(font));
  use.Bold = (synthesis & CAIRO_FT_SYNTHESIZE_BOLD) != 0;
  use.Oblique = (synthesis & CAIRO_FT_SYNTHESIZE_OBLIQUE) != 0;
  uses_.emplace(font, std::make_pair(TScaledFontRef(font), use));
}

// Throws std::out_of_range for a font that was not prepared. The result is a copy, so it stays
// usable after the lock is released, even when faces_ grows.
TPdfFontUse TPdfFontSet::Use(cairo_scaled_font_t* font) const {
  const std::lock_guard lock(mutex_);
  return uses_.at(font).second;
}

int TPdfFontSet::Object(int font) const {
  const std::lock_guard lock(mutex_);
  return faces_[static_cast<std::size_t>(font)]->Object;
}

double TPdfFontSet::Advance(const TPdfFontUse& font, std::uint32_t glyph) {
  const TPdfFace& face = *font.Face;
  return glyph < face.Advances.size() ? face.Advances[glyph] : 0.0;
}

// Takes no lock, since it changes the face and not the containers. A glyph with empty text is
// still recorded, because write() takes the glyphs to keep from the keys of Text.
void TPdfFontSet::Mark(const TPdfFontUse& font, std::uint32_t glyph, const char* utf8,
                       int utf8Length) {
  TPdfFace& face = *font.Face;
  if (glyph < face.Seen.size() && face.Seen[glyph]) return;
  if (glyph >= face.Seen.size()) {
    // A glyph the font does not have: readers show nothing for it.
    face.Seen.resize(glyph + 1, false);
    face.Advances.resize(glyph + 1, 0.0f);
  }
  face.Seen[glyph] = true;
  face.Text[glyph].assign(utf8, static_cast<std::size_t>(std::max(utf8Length, 0)));
}

void TPdfFontSet::WriteAll() {
  const std::lock_guard lock(mutex_);
  for (const std::unique_ptr<TPdfFace>& face : faces_)
    write(*face);
}

void TPdfFontSet::write(TPdfFace& face) {
  // Text is an ordered map, so the glyphs come out ascending, which the width runs below rely on.
  // Numbers beyond the font's glyph count, which Mark accepts, are left out of the subset.
  std::vector<std::uint32_t> glyphs;
  const unsigned available = hb_face_get_glyph_count(face.Face);
  for (const auto& [glyph, text] : face.Text)
    if (glyph < available) glyphs.push_back(glyph);

  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) throw std::bad_alloc();
  hb_set_t* keep = hb_subset_input_glyph_set(input);
  // Glyph 0 is the one shown for missing characters, and codes without a mapping lead to it.
  hb_set_add(keep, 0);
  for (std::uint32_t g : glyphs)
    hb_set_add(keep, g);
  // The PDF reaches glyphs by number: character maps, layout and names of
  // glyphs are of no use to a reader.
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "morx", "kerx",
                          "DSIG", "vhea", "vmtx", "VORG", "hdmx", "LTSH", "VDMX"})
    hb_set_add(drop, hb_tag_from_string(tag, -1));
  // The default flags let HarfBuzz renumber the glyphs closely, so the old numbers in the pages
  // need the map built below.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_DEFAULT);
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face.Face, input);
  hb_subset_input_destroy(input);
  if (plan == nullptr) throw std::bad_alloc();
  hb_face_t* subset = hb_subset_plan_execute_or_fail(plan);
  // The map belongs to the plan, so it is read before the plan is destroyed.
  const hb_map_t* newGlyph = hb_subset_plan_old_to_new_glyph_mapping(plan);
  std::uint32_t last = 0;
  for (std::uint32_t g : glyphs)
    last = std::max(last, g);
  // Two bytes per old glyph number, high byte first, up to the last one used. If glyph 300 becomes
  // 5, bytes 600 and 601 hold 0 and 5; numbers not used stay 0.
  std::string cidToGid(2 * (static_cast<std::size_t>(last) + 1), '\0');
  for (std::uint32_t g : glyphs) {
    const hb_codepoint_t mapped = hb_map_get(newGlyph, g);
    if (mapped == HB_MAP_VALUE_INVALID) continue;
    const std::size_t at = 2 * static_cast<std::size_t>(g);
    cidToGid[at] = static_cast<char>(mapped >> 8);
    cidToGid[at + 1] = static_cast<char>(mapped & 0xFF);
  }
  hb_subset_plan_destroy(plan);
  if (subset == nullptr)
    throw EDocumentEngineError(QStringLiteral("The font %1 cannot be embedded.")
                                   .arg(QString::fromStdString(face.PostScriptName)));
  hb_blob_t* program = hb_face_reference_blob(subset);
  unsigned programLength = 0;
  // The bytes belong to the blob, which may be released only after they are compressed.
  const char* programData = hb_blob_get_data(program, &programLength);

  TDeflate deflate;
  const int fontFile = file_.Reserve();
  // /Length1 is the size of the font program before compression; WriteStream adds the compressed
  // /Length.
  std::string dictionary = "/Length1 ";
  AppendInteger(dictionary, programLength);
  file_.WriteStream(fontFile, dictionary, deflate.Compress({programData, programLength}), true);
  hb_blob_destroy(program);
  hb_face_destroy(subset);

  const int map = file_.Reserve();
  file_.WriteStream(map, {}, deflate.Compress(cidToGid), true);

  const int toUnicode = file_.Reserve();
  file_.WriteStream(toUnicode, {}, deflate.Compress(toUnicodeMap(face.Text)), true);

  const std::string name =
      subsetTag(face.PostScriptName, face.Text, glyphs) + "+" + face.PostScriptName;
  const int descriptor = file_.Reserve();
  std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
  // 32 marks the font as symbolic, and 1 is added for a fixed pitch.
  AppendInteger(d, face.FixedPitch ? 33 : 32);
  d += "/FontBBox[";
  for (int i = 0; i < 4; ++i) {
    if (i > 0) d += ' ';
    AppendNumber(d, face.BBox[i], 0);
  }
  d += "]/ItalicAngle ";
  AppendNumber(d, face.ItalicAngle, 1);
  d += "/Ascent ";
  AppendNumber(d, face.Ascent, 0);
  d += "/Descent ";
  AppendNumber(d, face.Descent, 0);
  d += "/CapHeight ";
  AppendNumber(d, face.CapHeight, 0);
  d += "/StemV 80/FontFile2 ";
  AppendReference(d, fontFile);
  d += ">>";
  file_.WriteObject(descriptor, d);

  const int cidFont = file_.Reserve();
  std::string c = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                  "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                  "/FontDescriptor ";
  AppendReference(c, descriptor);
  c += "/CIDToGIDMap ";
  AppendReference(c, map);
  c += "/W[";
  // Runs of consecutive glyphs share one array.
  for (std::size_t i = 0; i < glyphs.size();) {
    // Glyphs 5, 6, 7 and 20 give 5[a b c]20[d], where the letters are their widths. The widths go
    // by the old glyph numbers, since those are the codes in the pages.
    std::size_t end = i + 1;
    while (end < glyphs.size() && glyphs[end] == glyphs[end - 1] + 1)
      ++end;
    AppendInteger(c, glyphs[i]);
    c += '[';
    for (std::size_t j = i; j < end; ++j) {
      if (j > i) c += ' ';
      AppendNumber(c, face.Advances[glyphs[j]], 2);
    }
    c += ']';
    i = end;
  }
  c += "]>>";
  file_.WriteObject(cidFont, c);

  std::string t =
      "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
  AppendReference(t, cidFont);
  t += "]/ToUnicode ";
  AppendReference(t, toUnicode);
  t += ">>";
  // Fills the number reserved in load, to which the pages already refer. Identity-H takes each
  // two-byte code as the glyph number unchanged, and /CIDToGIDMap then leads to the subset's
  // glyph.
  file_.WriteObject(face.Object, t);
}

}  // namespace docengine
