/*
 * Checks how a table's first row is read as column alignments. Each test writes its rows to a
 * file, loads them into a table and passes that to ReadAlignmentRow, then looks at the result, the
 * alignments and, in places, what is left of the table.
 */
#include <gtest/gtest.h>

#include "render/AlignmentRow.h"

#include "content/TableData.h"
#include "render/ContentFixture.h"

namespace {

void load(TContentFixture& fixture, const QStringList& rows, TTableData& table) {
  fixture.AddTable(QStringLiteral("t.txt"), rows);
  EXPECT_TRUE(table.LoadFromFile(fixture.ContentDir() + QStringLiteral("/t.txt")));
}

TEST(AlignmentRowTest, ReadsTokensPerColumnAndDeletesTheRow) {
  TContentFixture fixture;
  TTableData table;
  load(fixture,
       {QStringLiteral("$ALIGN_LEFT$\t$ALIGN_RIGHT$"), QStringLiteral("a\tb\tc"),
        QStringLiteral("1\t2\t3")},
       table);
  std::vector<TgtHAlignment> alignments;
  ASSERT_TRUE(ReadAlignmentRow(table, alignments));
  // Two tokens for three columns: the column without one gets haGeneral.
  EXPECT_EQ(alignments, (std::vector<TgtHAlignment>{haLeft, haRight, haGeneral}));
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Row(0).Cell(0), QStringLiteral("a"));
  EXPECT_EQ(table.LongestCell(0), QStringLiteral("a"));  // the tokens size no column
}

TEST(AlignmentRowTest, TokensAreCaseSensitiveAndOtherTextIsGeneral) {
  TContentFixture fixture;
  TTableData table;
  // The first two cells make this an alignment row, so the other two merely read as haGeneral.
  load(fixture, {QStringLiteral("$ALIGN_CENTER$\t$ALIGN_JUSTIFY$\t$align_left$\tx")}, table);
  std::vector<TgtHAlignment> alignments;
  ASSERT_TRUE(ReadAlignmentRow(table, alignments));
  EXPECT_EQ(alignments, (std::vector<TgtHAlignment>{haCenter, haJustify, haGeneral, haGeneral}));
}

TEST(AlignmentRowTest, AnOrdinaryFirstRowOrNoRowIsNoAlignmentRow) {
  TContentFixture fixture;
  TTableData table;
  load(fixture, {QStringLiteral("$align_left$\tb"), QStringLiteral("1\t2")}, table);
  std::vector<TgtHAlignment> alignments;
  EXPECT_FALSE(ReadAlignmentRow(table, alignments));
  // With no alignment row, both columns get haLeft, not haGeneral.
  EXPECT_EQ(alignments, (std::vector<TgtHAlignment>{haLeft, haLeft}));
  EXPECT_EQ(table.RowCount(), 2);
  TTableData empty;
  // The vector still holds two entries here, so old results must be cleared.
  EXPECT_FALSE(ReadAlignmentRow(empty, alignments));
  EXPECT_TRUE(alignments.empty());
}

}  // namespace
