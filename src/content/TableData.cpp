#include "content/TableData.h"

#include <QFileInfo>
#include <cstring>

#include "content/ProcessEvents.h"
#include "content/VorTextFile.h"

namespace {

constexpr char16_t kTab = u'\t';

struct TCellRange {
  qsizetype Start;
  qsizetype Length;  // 0 for a cell stored as kEmptyCell
};

}  // namespace

TRow::TRow(QStringView Line, QChar Separator) {
  thread_local std::vector<TCellRange> cells;
  cells.clear();
  const char16_t* line = Line.utf16();
  const qsizetype size = Line.size();
  qsizetype textSize = 0;
  for (qsizetype start = 0; start < size;) {
    ProcessPendingEvents();
    qsizetype end = Line.indexOf(Separator, start);  // a vectorised search
    if (end < 0) end = size;
    qsizetype first = start;
    qsizetype last = end;
    while (first < last && line[first] <= u' ')
      ++first;
    while (last > first && line[last - 1] <= u' ')
      --last;
    if (first < last && line[first] == u'#') ++first;
    cells.push_back({first, last - first});
    textSize += last > first ? last - first : 1;
    start = end + 1;
  }
  if (cells.empty()) return;

  const std::size_t count = cells.size();
  const std::size_t header = (count + 1) * sizeof(std::uint32_t);
  Data =
      std::make_unique_for_overwrite<std::byte[]>(header + static_cast<std::size_t>(textSize) * 2);
  auto* counts = reinterpret_cast<std::uint32_t*>(Data.get());
  auto* text = reinterpret_cast<char16_t*>(Data.get() + header);
  counts[0] = static_cast<std::uint32_t>(count);
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const TCellRange& cell = cells[i];
    if (cell.Length == 0) {
      text[offset++] = kEmptyCell;
    } else {
      std::memcpy(text + offset, line + cell.Start, static_cast<std::size_t>(cell.Length) * 2);
      offset += static_cast<std::uint32_t>(cell.Length);
    }
    counts[i + 1] = offset;
  }
}

const TRow& TRow::Create(QStringView Line, QChar Separator, TTableData& Table) {
  Table.AddRow(TRow(Line, Separator));
  return Table.Row(Table.RowCount() - 1);
}

const std::uint32_t* TRow::ends() const {
  return reinterpret_cast<const std::uint32_t*>(Data.get()) + 1;
}

const char16_t* TRow::text() const {
  return reinterpret_cast<const char16_t*>(Data.get() + (CellCount() + 1) * sizeof(std::uint32_t));
}

int TRow::CellCount() const {
  return Data ? static_cast<int>(*reinterpret_cast<const std::uint32_t*>(Data.get())) : 0;
}

QStringView TRow::CellView(int Index) const {
  if (Index < 0 || Index >= CellCount()) return {};
  const std::uint32_t start = Index == 0 ? 0 : ends()[Index - 1];
  return QStringView(text() + start, ends()[Index] - start);
}

QString TRow::Cell(int Index) const {
  return CellView(Index).toString();
}

bool TTableData::LoadFromFile(const QString& FileName) {
  if (!QFileInfo(FileName).isFile()) return false;
  TVorTextFile reader(FileName);
  reader.Open();
  while (!Cancelled_ && !reader.Eof())
    TRow::Create(reader.ReadLnView(), QChar(kTab), *this);
  return !Cancelled_;
}

void TTableData::AddRow(TRow Row) {
  const int count = Row.CellCount();
  if (count > ColumnCount_) ColumnCount_ = count;
  for (int i = 0; i < count; ++i) {
    const QStringView cell = Row.CellView(i);
    if (static_cast<std::size_t>(i) < LongestCells.size() && LongestCells[i].Length >= cell.size())
      continue;
    const TTextSpan span{LongestPool.size(), cell.size()};
    LongestPool.append(cell);
    if (static_cast<std::size_t>(i) < LongestCells.size())
      LongestCells[i] = span;
    else
      LongestCells.push_back(span);
  }
  Rows.push_back(std::move(Row));
}

const TRow& TTableData::Row(int Index) const {
  if (Index < 0 || Index >= RowCount()) throw EListError(Index);
  return Rows[static_cast<std::size_t>(Index)];
}

void TTableData::DeleteRow(int Index) {
  if (Index < 0 || Index >= RowCount()) throw EListError(Index);
  Rows.erase(Rows.begin() + Index);
}

QString TTableData::LongestCell(int Index) const {
  if (Index < 0 || static_cast<std::size_t>(Index) >= LongestCells.size()) throw EListError(Index);
  const TTextSpan& span = LongestCells[static_cast<std::size_t>(Index)];
  return LongestPool.mid(span.Offset, span.Length);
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
