#include "content/TableData.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "content/VorTextFile.h"
#include "content/WorkControl.h"

namespace {

constexpr char16_t kTab = u'\t';

// How often c occurs in the text; eight code units at a time where the
// processor compares them at once, since every line of a table is counted.
qsizetype occurrences(const char16_t* text, qsizetype size, char16_t c) {
  qsizetype count = 0;
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi16(static_cast<short>(c));
  while (size - i >= 8) {
    // Each 16-bit lane counts up to 32,767 matches before they are added up.
    __m128i lanes = _mm_setzero_si128();
    for (int blocks = 0; blocks < 32767 && size - i >= 8; ++blocks, i += 8) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(units, needle));
    }
    alignas(16) std::uint16_t sums[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), lanes);
    for (const std::uint16_t sum : sums)
      count += sum;
  }
#endif
  for (; i < size; ++i)
    count += text[i] == c ? 1 : 0;
  return count;
}

}  // namespace

qsizetype CellCount(QStringView Line, QChar Separator) {
  const char16_t separator = Separator.unicode();
  const char16_t* line = Line.utf16();
  const qsizetype size = Line.size();
  const qsizetype separators = occurrences(line, size, separator);
  // A separator at the end of the line gives no extra cell.
  return separators + (size > 0 && line[size - 1] != separator ? 1 : 0);
}

TRow::TRow(QStringView Line, QChar Separator, TWorkControl* Work) {
  const qsizetype count = ::CellCount(Line, Separator);
  if (count == 0) return;
  const char16_t* line = Line.utf16();
  const qsizetype size = Line.size();
  // The cells' text never exceeds the line: an empty cell, stored as one
  // character, takes at least its separator. The block is filled in one pass
  // over the line; what stays unused of a long line's share is never touched.
  const std::size_t header = static_cast<std::size_t>(count + 1) * sizeof(std::uint32_t);
  data_ = std::make_unique_for_overwrite<std::byte[]>(header + static_cast<std::size_t>(size) * 2);
  auto* ends = reinterpret_cast<std::uint32_t*>(data_.get());
  auto* text = reinterpret_cast<char16_t*>(data_.get() + header);
  ends[0] = static_cast<std::uint32_t>(count);
  std::uint32_t offset = 0;
  std::size_t cell = 0;
  for (qsizetype start = 0; start < size;) {
    if (Work) Work->ProcessPendingEvents();
    qsizetype end = Line.indexOf(Separator, start);  // a vectorised search
    if (end < 0) end = size;
    qsizetype first = start;
    qsizetype last = end;
    while (first < last && line[first] <= u' ')
      ++first;
    while (last > first && line[last - 1] <= u' ')
      --last;
    if (first < last && line[first] == u'#') ++first;
    if (first == last) {
      text[offset++] = kEmptyCell;
    } else {
      char16_t* const copied = text + offset;
      std::memcpy(copied, line + first, static_cast<std::size_t>(last - first) * 2);
      // A NUL would end the text early in one format and go raw into
      // another: every format shows a space.
      std::replace(copied, copied + (last - first), u'\0', u' ');
      offset += static_cast<std::uint32_t>(last - first);
    }
    ends[++cell] = offset;
    start = end + 1;
  }
}

const TRow& TRow::Create(QStringView Line, QChar Separator, TTableData& Table, TWorkControl* Work) {
  Table.AddRow(TRow(Line, Separator, Work));
  return Table.Row(Table.RowCount() - 1);
}

const std::uint32_t* TRow::ends() const {
  return reinterpret_cast<const std::uint32_t*>(data_.get()) + 1;
}

const char16_t* TRow::text() const {
  return reinterpret_cast<const char16_t*>(data_.get() + (CellCount() + 1) * sizeof(std::uint32_t));
}

int TRow::CellCount() const {
  return data_ ? static_cast<int>(*reinterpret_cast<const std::uint32_t*>(data_.get())) : 0;
}

QStringView TRow::CellView(int Index) const {
  if (Index < 0 || Index >= CellCount()) return {};
  const std::uint32_t start = Index == 0 ? 0 : ends()[Index - 1];
  return QStringView(text() + start, ends()[Index] - start);
}

QString TRow::Cell(int Index) const {
  return CellView(Index).toString();
}

bool TTableData::LoadFromFile(const QString& FileName, const TTableReading& Reading) {
  if (!QFileInfo(FileName).isFile()) return false;
  TVorTextFile reader(FileName);
  reader.Open();
  collectLongest_ = Reading.LongestCells;
  for (int number = 1; !cancelled_ && !reader.Eof(); ++number) {
    const QStringView line = reader.ReadLnView();
    if (Reading.MaxColumns > 0 && line.size() > Reading.MaxColumns) {
      const qsizetype columns = CellCount(line, QChar(kTab));
      if (columns > Reading.MaxColumns)
        throw ETooManyColumns(QStringLiteral("Line %1 of the table has %2 columns; %3.")
                                  .arg(number)
                                  .arg(columns)
                                  .arg(Reading.MaxColumnsReason));
    }
    TRow::Create(line, QChar(kTab), *this, Reading.Work);
  }
  return !cancelled_;
}

bool IsAlignmentRow(const TRow& Row) {
  return Row.CellView(0).startsWith(u"$ALIGN_");
}

void TTableData::AddRow(TRow Row) {
  const int count = Row.CellCount();
  if (count > columnCount_) columnCount_ = count;
  // The alignment row's tokens are never shown: they size no column.
  const bool collect = collectLongest_ && !(rows_.empty() && IsAlignmentRow(Row));
  for (int i = 0; collect && i < count; ++i) {
    const QStringView cell = Row.CellView(i);
    if (static_cast<std::size_t>(i) < longestCells_.size() &&
        longestCells_[i].Length >= cell.size())
      continue;
    const TTextSpan span{longestPool_.size(), cell.size()};
    longestPool_.append(cell);
    if (static_cast<std::size_t>(i) < longestCells_.size())
      longestCells_[i] = span;
    else
      longestCells_.push_back(span);
  }
  rows_.push_back(std::move(Row));
}

const TRow& TTableData::Row(int Index) const {
  if (Index < 0 || Index >= RowCount()) throw EListError(Index);
  return rows_[static_cast<std::size_t>(Index)];
}

void TTableData::DeleteRow(int Index) {
  if (Index < 0 || Index >= RowCount()) throw EListError(Index);
  rows_.erase(rows_.begin() + Index);
}

QString TTableData::LongestCell(int Index) const {
  if (Index < 0 || Index >= columnCount_ || !collectLongest_) throw EListError(Index);
  // A column that only the alignment row reaches has no text shown.
  if (static_cast<std::size_t>(Index) >= longestCells_.size()) return {};
  const TTextSpan& span = longestCells_[static_cast<std::size_t>(Index)];
  return longestPool_.mid(span.Offset, span.Length);
}

bool IsNumber(QStringView S) {
  int dots = 0, exponents = 0, plus = 0, minus = 0, exponentPlus = 0, exponentMinus = 0;
  for (qsizetype i = 0; i < S.size(); ++i) {
    const char16_t c = S[i].unicode();
    const bool afterExponent = i > 0 && S[i - 1] == u'E';
    if (c >= u'0' && c <= u'9') continue;
    if (c == u'.')
      ++dots;
    else if (c == u'E')
      ++exponents;
    else if (c == u'+')
      ++(afterExponent ? exponentPlus : plus);
    else if (c == u'-')
      ++(afterExponent ? exponentMinus : minus);
    else
      return false;
  }
  return dots <= 1 && exponents <= 1 && plus <= 1 && minus <= 1 && exponentPlus <= 1 &&
         exponentMinus <= 1;
}
