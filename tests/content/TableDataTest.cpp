#include <gtest/gtest.h>
#include <sys/file.h>

#include <QFile>

#include <QStringList>

#include "content/ContentTestFiles.h"
#include "content/ReadOnlyFile.h"
#include "content/TableData.h"
#include "content/VorTextFile.h"
#include "content/WorkControl.h"

namespace {

const QString kEmpty = QString(QChar(kEmptyCell));

QStringList cells(const TRow& row) {
  QStringList list;
  for (int i = 0; i < row.CellCount(); ++i)
    list << row.Cell(i);
  return list;
}

class TableData : public ::testing::Test {
 protected:
  TContentDir Dir;
};

TEST_F(TableData, SplitsTrimsAndFillsCells) {
  const struct {
    const char16_t* Line;
    QStringList Cells;
  } cases[] = {
      {u"a\tb\t", {"a", "b"}},
      {u"a\t\tb", {"a", kEmpty, "b"}},
      {u"a\t\t", {"a", kEmpty}},
      {u"\t", {kEmpty}},
      {u"", {}},
      {u"   ", {kEmpty}},
      {u"  x  \t\x01y\x1f", {"x", "y"}},
      {u" #x\t#\t##y\t# z", {"x", kEmpty, "#y", " z"}},
      {u"\u00A0x\u202F", {QString::fromUtf16(u"\u00A0x\u202F")}},  // only codes up to U+0020
      {u"$ALIGN_LEFT$\t#sub#1#", {"$ALIGN_LEFT$", "sub#1#"}},
  };
  for (const auto& c : cases) {
    const QString line = QString::fromUtf16(c.Line);
    SCOPED_TRACE(line.toStdString());
    const TRow row(line, QChar(u'\t'));
    EXPECT_EQ(cells(row), c.Cells);
    EXPECT_EQ(CellCount(line, QChar(u'\t')), c.Cells.size());
    EXPECT_EQ(row.Cell(-1), QString());
    EXPECT_EQ(row.Cell(row.CellCount()), QString());
  }
  // A NUL inside a cell becomes a space: no format cuts the cell there.
  const QString withNul = QString::fromUtf16(u"a\0b\t\0c", 6);
  EXPECT_EQ(cells(TRow(withNul, QChar(u'\t'))), (QStringList{"a b", "c"}));
}

// An alignment row is never shown: its tokens size no column, and a column
// only it reaches has no longest text.
TEST_F(TableData, TheAlignmentRowCountsForNoLongestCell) {
  TTableData table;
  ASSERT_TRUE(table.LoadFromFile(Dir.Write(
      "t.txt", "$ALIGN_CENTER$\t$ALIGN_RIGHT$\t$ALIGN_LEFT$\nName\tE\nConcrete\t33000\n")));
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.ColumnCount(), 3);
  EXPECT_EQ(table.LongestCell(0), "Concrete");
  EXPECT_EQ(table.LongestCell(1), "33000");
  EXPECT_EQ(table.LongestCell(2), "");
  EXPECT_THROW(table.LongestCell(3), EListError);

  TTableData later;  // only a first row is an alignment row
  ASSERT_TRUE(later.LoadFromFile(Dir.Write("u.txt", "a\tb\n$ALIGN_CENTER$\tx\n")));
  EXPECT_EQ(later.LongestCell(0), "$ALIGN_CENTER$");
}

TEST_F(TableData, LoadsEveryLineAsARowAndKeepsColumnFigures) {
  TTableData table;
  EXPECT_FALSE(table.LoadFromFile(Dir.Path("missing.txt")));
  EXPECT_FALSE(table.LoadFromFile(Dir.MakeDir("folder.txt")));
  ASSERT_TRUE(table.LoadFromFile(
      Dir.Write("t.txt", Utf16WithMark("a\tbb\r\n\r\nccc\tdd\teeee\r\nf\n#gg\tx\tEEEE\tlast"))));
  ASSERT_EQ(table.RowCount(), 5);
  EXPECT_EQ(cells(table.Row(0)), (QStringList{"a", "bb"}));
  EXPECT_EQ(table.Row(1).CellCount(), 0);
  EXPECT_EQ(table.ColumnCount(), 4);
  EXPECT_EQ(table.LongestCell(0), "ccc");
  EXPECT_EQ(table.LongestCell(1), "bb");  // "bb" and "dd": the earlier row's stays
  EXPECT_EQ(table.LongestCell(2), "eeee");
  EXPECT_EQ(table.LongestCell(3), "last");
  EXPECT_THROW(table.LongestCell(4), EListError);
  EXPECT_THROW(table.Row(5), EListError);

  table.DeleteRow(0);
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.Row(1).Cell(0), "ccc");
  EXPECT_EQ(table.ColumnCount(), 4);
  EXPECT_EQ(table.LongestCell(1), "bb");  // still counts the deleted row
  EXPECT_THROW(table.DeleteRow(4), EListError);

  TTableData empty;
  EXPECT_TRUE(empty.LoadFromFile(Dir.Write("empty.txt", "")));
  EXPECT_EQ(empty.RowCount(), 0);
  EXPECT_EQ(empty.ColumnCount(), 0);
}

TEST_F(TableData, ALineOfTenMegabytes) {
  // A million cells on one line, then one cell of ten megabytes.
  TTableData table;
  ASSERT_TRUE(table.LoadFromFile(
      Dir.Write("t.txt", QByteArray("x\t").repeated(1 << 20) + "\n" + QByteArray(10 << 20, 'y'))));
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.ColumnCount(), 1 << 20);
  EXPECT_EQ(table.Row(0).Cell((1 << 20) - 1), "x");
  EXPECT_EQ(table.LongestCell(0).size(), 10 << 20);
  EXPECT_EQ(table.LongestCell(1), "x");
}

// A report that shows a limited number of columns has a longer line
// refused, naming the line and its count; one that measures no cells has
// none collected.
TEST_F(TableData, ReadingForAReport) {
  const QString path = Dir.Write("t.txt", "a\tb\tc\t\r\nd\te\r\nf\tg\th\ti");
  TTableData fits;
  EXPECT_TRUE(
      fits.LoadFromFile(path, {.MaxColumns = 4, .MaxColumnsReason = "", .LongestCells = false}));
  EXPECT_EQ(fits.ColumnCount(), 4);
  EXPECT_EQ(fits.Row(2).Cell(3), "i");
  EXPECT_THROW(fits.LongestCell(0), EListError);
  TTableData wide;
  try {
    wide.LoadFromFile(path,
                      {.MaxColumns = 3, .MaxColumnsReason = "at most 3", .LongestCells = true});
    ADD_FAILURE() << "a line of four cells was read";
  } catch (const ETooManyColumns& e) {
    EXPECT_EQ(e.Message(), "Line 3 of the table has 4 columns; at most 3.");
  }
}

TEST_F(TableData, LongestCellsCountUtf16CodeUnits) {
  TTableData table;
  ASSERT_TRUE(table.LoadFromFile(Dir.Write(
      "t.txt", Utf8WithMark(QString::fromUtf16(u"\U0001F600\nabc\n\u00E9\u00E9\u00E9")))));
  EXPECT_EQ(table.LongestCell(0), "abc");  // the emoji is two code units, "abc" three
}

TEST_F(TableData, ReaderErrorsPropagate) {
  const QString path = Dir.Write("t.txt", "a\tb");
  QFile writer(path);
  ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
  ASSERT_EQ(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
  TTableData table;
  EXPECT_THROW(table.LoadFromFile(path), EFOpenError);
}

TEST_F(TableData, CancelFromTheEventHookStopsAfterTheCurrentLine) {
  TTableData table;
  TWorkControl work;
  int calls = 0;
  work.SetProcessEventsHook([&] {
    ++calls;
    table.Cancel();
  });
  TTableReading reading;
  reading.Work = &work;
  EXPECT_FALSE(table.LoadFromFile(Dir.Write("t.txt", "a\tb\tc\nd\ne\n"), reading));
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(table.RowCount(), 1);  // the line being split is finished
  EXPECT_EQ(table.Row(0).CellCount(), 3);
  EXPECT_TRUE(table.Cancelled());
  EXPECT_FALSE(table.LoadFromFile(Dir.Path("t.txt")));  // a cancelled table loads nothing
  EXPECT_EQ(table.RowCount(), 1);
}

TEST_F(TableData, TheEventHookIsThrottled) {
  TWorkControl work;
  int calls = 0;
  work.SetProcessEventsHook([&] { ++calls; }, std::chrono::hours(1));
  for (int i = 0; i < 100000; ++i)
    work.ProcessPendingEvents();
  EXPECT_EQ(calls, 1);  // at once, then not again within the interval

  calls = 0;
  work.SetProcessEventsHook([&] { ++calls; }, std::chrono::milliseconds(0));
  for (int i = 0; i < 10 * kCallsPerClockCheck; ++i)
    work.ProcessPendingEvents();
  EXPECT_EQ(calls, 10);  // the clock is looked at every kCallsPerClockCheck calls

  work.SetProcessEventsHook({});
  for (int i = 0; i < 1000; ++i)
    work.ProcessPendingEvents();
  EXPECT_EQ(calls, 10);
}

TEST(IsNumber, Cases) {
  for (const char* text :
       {"12.5", "-3", "1.2E-5", "1E+5", "+-1", "1-2", "-", "", "0123456789", "E", "+E-"})
    EXPECT_TRUE(IsNumber(QString(text))) << text;
  for (const char* text :
       {"1..2", "1e5", "1.2E5E3", "--1", "abc", "1,5", " 1", "1 ", "++1", "\xD9\xA1"})
    EXPECT_FALSE(IsNumber(QString(text))) << text;
}

}  // namespace
