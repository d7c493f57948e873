#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <vector>

#include "content/ListError.h"
#include "sharelib/components/ReportError.h"

class TTableData;
class TWorkControl;

// What an empty cell is stored as (U+202F, narrow no-break space), so that no
// stored cell is ever empty.
inline constexpr char16_t kEmptyCell = 0x202F;

// One row of a table: its cell texts. A row keeps all its cells in one block
// (the cell count, the cell ends, then the texts), one allocation per row.
class TRow {
 public:
  TRow() = default;  // a row without cells
  // Splits Line into cells: cut at each Separator from the left (a separator
  // at the end of the line gives no extra cell), each cell trimmed of
  // characters up to U+0020, one leading "#" removed, and an empty cell
  // stored as kEmptyCell. Pending events of Work, when given, are let
  // through before each cell.
  TRow(QStringView Line, QChar Separator, TWorkControl* Work = nullptr);
  // Splits Line as above and appends the row to Table, which owns it from
  // then on; the result is the row in the table.
  static const TRow& Create(QStringView Line, QChar Separator, TTableData& Table,
                            TWorkControl* Work = nullptr);

  int CellCount() const;
  // The cell text; empty when Index is out of range.
  QString Cell(int Index) const;
  // The same without a copy; valid while the row lives.
  QStringView CellView(int Index) const;

 private:
  const std::uint32_t* ends() const;
  const char16_t* text() const;
  std::unique_ptr<std::byte[]> data_;
};

// A line of a table file with more cells than the report being made can
// show.
class ETooManyColumns : public EReportError {
 public:
  using EReportError::EReportError;
};

// What a report needs of a table it reads.
struct TTableReading {
  // More cells in one line raise ETooManyColumns before the line is split
  // into cells, so that memory never grows with their number; 0: no limit.
  int MaxColumns = 0;
  // Why the report shows no more columns, for the error's message.
  QString MaxColumnsReason;
  // Whether the longest cell of each column is collected (LongestCell).
  bool LongestCells = true;
  // The run the table is read for: its pending events are let through while
  // a long line is split. None: the reading goes on alone.
  TWorkControl* Work = nullptr;
};

// Whether Row is a table's alignment row: its first cell is an alignment
// token ("$ALIGN_LEFT$" ...). Only a table's first row can be one.
bool IsAlignmentRow(const TRow& Row);

// The number of cells TRow makes of Line.
qsizetype CellCount(QStringView Line, QChar Separator);

// A table read from a tab-separated text file: the rows in file order and
// the column figures the renderers lay out with. The figures are collected
// as rows are added and are not recomputed when a row is deleted.
class TTableData {
 public:
  TTableData() = default;
  TTableData(const TTableData&) = delete;
  TTableData& operator=(const TTableData&) = delete;

  // Reads every line of the file as one row. False when the file does not
  // exist (the table is unchanged) or loading was cancelled (the rows read so
  // far stay); errors of the text reader propagate, and ETooManyColumns for
  // a line beyond Reading's limit.
  bool LoadFromFile(const QString& FileName, const TTableReading& Reading = {});
  // Updates ColumnCount and (unless LoadFromFile was told not to collect
  // them) the longest cells, then appends Row.
  void AddRow(TRow Row);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // EListError when Index is out of range.
  const TRow& Row(int Index) const;
  // Removes the row; later rows move up. EListError when out of range.
  void DeleteRow(int Index);
  // The largest number of cells of any row added.
  int ColumnCount() const { return columnCount_; }
  // The longest text (in UTF-16 code units) of column Index over all rows
  // added but an alignment row, which is never shown; on equal length the
  // earlier row's. EListError when out of range or not collected.
  QString LongestCell(int Index) const;
  // Makes a running LoadFromFile stop after the current line. Never cleared.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  struct TTextSpan {
    qsizetype Offset;
    qsizetype Length;
  };
  // The longest cells live in one pool: a longer text is appended and the
  // old one left behind, so the pool never exceeds the text of the table.
  QString longestPool_;
  std::vector<TTextSpan> longestCells_;
  std::vector<TRow> rows_;
  int columnCount_ = 0;
  bool cancelled_ = false;
  bool collectLongest_ = true;
};

// True when S consists of the digits 0-9, ".", "E", "+" and "-" only, with at
// most one ".", one "E", one "+" and one "-" directly after an "E", and one
// "+" and one "-" elsewhere. The order is not examined; the empty text passes.
bool IsNumber(QStringView S);
