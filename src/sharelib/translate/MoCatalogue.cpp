/*
 * Turns the bytes of a .mo file into a hash from original to translation and answers look-ups from
 * it. Parse checks the size and the magic number, which also settles the byte order, then walks
 * the two string tables in step. The entry with the empty original becomes the header, and the
 * plural rule is read from it last. Keys and values stay UTF-8 bytes and become QString when asked
 * for.
 */
#include "sharelib/translate/MoCatalogue.h"

#include <QList>
#include <cstdint>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr qsizetype kHeaderSize = 28;

// Holds a reference to the data, so the QByteArray must outlive the reader. Word checks no bounds:
// its caller makes sure that four bytes exist at the offset, as Parse does with kHeaderSize.
class TMoReader {
 public:
  TMoReader(const QByteArray& data, bool swapped) : data_(data), swapped_(swapped) {}

  // Putting the number together from bytes makes it independent of the host's byte order and of
  // alignment. The bytes de 12 04 95 give 0x950412de unswapped.
  std::uint32_t Word(qsizetype offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(data_.constData() + offset);
    const std::uint32_t little = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                 std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    const std::uint32_t big = std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 |
                              std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 24;
    return swapped_ ? big : little;
  }

  // String i of the table at tableOffset (length, offset pairs); nothing
  // when the entry points outside the data.
  std::optional<QByteArray> String(std::uint32_t tableOffset, std::uint32_t i) const {
    // The sums are 64-bit because offsets near 4 GiB would wrap in 32 bits and pass the checks.
    const qint64 entry = qint64{tableOffset} + qint64{i} * 8;
    if (entry + 8 > data_.size()) return std::nullopt;
    const qint64 length = Word(entry);
    const qint64 offset = Word(entry + 4);
    if (offset + length > data_.size()) return std::nullopt;
    return data_.mid(offset, length);
  }

 private:
  const QByteArray& data_;
  bool swapped_;
};

std::optional<TMoCatalogue> fail(QString* error, const char* reason) {
  if (error) *error = QString::fromLatin1(reason);
  return std::nullopt;
}

// The singular of an original text: a text with a plural is stored as
// "singular\0plural".
QByteArray singularOf(const QByteArray& original) {
  const qsizetype nul = original.indexOf('\0');
  return nul < 0 ? original : original.left(nul);
}

}  // namespace

std::optional<TMoCatalogue> TMoCatalogue::Parse(const QByteArray& data, QString* error) {
  if (data.size() < kHeaderSize) return fail(error, "the file is too short for a catalogue");
  const TMoReader probe(data, false);
  const std::uint32_t magic = probe.Word(0);
  if (magic != kMagic && magic != kSwappedMagic) return fail(error, "the file is no catalogue");
  const TMoReader reader(data, magic == kSwappedMagic);
  // The upper 16 bits are the major revision: 0x00010001 gives 1 and is read, 0x00020000 gives 2
  // and is refused.
  if (reader.Word(4) >> 16 > 1) return fail(error, "the catalogue's format revision is unknown");
  const std::uint32_t count = reader.Word(8);
  const std::uint32_t originals = reader.Word(12);
  const std::uint32_t translations = reader.Word(16);
  // Checked before reserve, so that a damaged count cannot ask for memory out of proportion to the
  // file.
  if (qint64{count} * 8 > data.size()) return fail(error, "the catalogue's tables are damaged");

  TMoCatalogue catalogue;
  catalogue.entries_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<QByteArray> original = reader.String(originals, i);
    const std::optional<QByteArray> translation = reader.String(translations, i);
    if (!original || !translation) return fail(error, "the catalogue's tables are damaged");
    // Entries are keyed by the singular alone, which is what LookupPlural searches for. With
    // duplicate originals the later one wins.
    if (original->isEmpty())
      catalogue.header_ = *translation;
    else
      catalogue.entries_.insert(singularOf(*original), *translation);
  }
  // Without a readable rule plural_ keeps its default, the English one.
  if (auto rule = TPluralForms::Parse(catalogue.HeaderField("Plural-Forms")))
    catalogue.plural_ = std::move(*rule);
  return catalogue;
}

QStringList TMoCatalogue::Keys() const {
  QStringList keys;
  keys.reserve(entries_.size());
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
    keys << QString::fromUtf8(it.key());
  return keys;
}

QByteArray TMoCatalogue::HeaderField(const QByteArray& name) const {
  // The colon belongs to the match, so a field whose name merely begins with the wanted one is
  // passed over.
  const QByteArray wanted = name.toLower() + ':';
  for (const QByteArray& line : header_.split('\n'))
    if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
  return {};
}

bool TMoCatalogue::DeclaresUtf8() const {
  return HeaderField("Content-Type").toUpper().contains("CHARSET=UTF-8");
}

// For an entry with plural forms this gives the first form.
std::optional<QString> TMoCatalogue::Lookup(const QString& key) const {
  const auto it = entries_.constFind(key.toUtf8());
  if (it == entries_.cend() || it->isEmpty()) return std::nullopt;
  return QString::fromUtf8(singularOf(*it));
}

QString TMoCatalogue::LookupPlural(const QString& singular, const QString& plural,
                                   unsigned long n) const {
  const auto it = entries_.constFind(singular.toUtf8());
  if (it == entries_.cend() || it->isEmpty()) return n == 1 ? singular : plural;
  // With the English rule, "Datei\0Dateien" and n = 5 give form 1, "Dateien". A form the entry
  // lacks falls back to the first.
  const QList<QByteArray> forms = it->split('\0');
  const int form = plural_.FormFor(n);
  return QString::fromUtf8(form < forms.size() ? forms[form] : forms.first());
}
