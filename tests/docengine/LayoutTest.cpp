// The layout both formats share, read from the laid-out pages.

#include <gtest/gtest.h>

#include "RecordingEngine.h"
#include "TestPage.h"

#include "docengine/DocumentError.h"

using namespace docengine;

namespace {

// Gives each test a fresh engine on a 600 x 400 page. The side margins leave a text width of 500;
// the other margins and the two bands leave a height of 400 - 2 * 40 - 2 * 20 = 280. Positions in
// the laid-out blocks count from the top left corner of this text area, not of the page.
class LayoutTest : public ::testing::Test {
 protected:
  TRecordingEngine engine;

  void SetUp() override {
    ApplyTestPage(engine.Page(), {.Width = 600,
                                  .Height = 400,
                                  .Left = 50,
                                  .Right = 50,
                                  .Top = 40,
                                  .Bottom = 40,
                                  .Header = 20,
                                  .Footer = 20});
    // The 2 is the padding on the left: the tests expect a fitted column to be 2 + text + 5 wide
    // and a row to be 5 + line + 5 high.
    engine.TableSettings().CellPadding = {2, 5, 5, 5};
    engine.Preferences().ProcessAfterEachPage = true;
  }

  // Measured with the engine's current font rather than written as a number, so the expectations
  // hold whatever metrics the font has.
  double lineHeight() { return engine.MeasureText(QStringLiteral("W"), engine.Font()).Height; }
  double rowHeight() { return 5 + lineHeight() + 5; }

  void paragraph(const QString& text) {
    engine.OpenParagraph();
    engine.WriteText(text);
    engine.CloseParagraph();
  }

  void footer(const QString& text) {
    // Clearing first makes the new text replace the band's content instead of being added to it.
    engine.ClearFooterBand();
    engine.OpenFooterBand();
    paragraph(text);
    engine.CloseFooterBand();
  }

  // A missing band gives an empty string, just like a band without text; a test that must tell
  // them apart compares the pointer.
  static QString textOf(const TBand* band) {
    QString text;
    if (band != nullptr)
      for (const TParagraphBlock& p : band->Paragraphs)
        text += p.Text->PlainText();
    return text;
  }

  // Rows 0..rows-1 of three cells "r/c".
  TgtColumnList* table(int rows, double y = 0) {
    // The table is left open when this returns, so that the caller can still set column widths or
    // break the page; the caller closes it. y counts from the top of the text area.
    TgtColumnList* columns = engine.OpenTable(3, 0, y);
    for (int r = 0; r < rows; ++r) {
      engine.BeginTableRow();
      for (int c = 0; c < 3; ++c)
        engine.WriteCellText(c, QStringLiteral("%1/%2").arg(r).arg(c));
    }
    return columns;
  }
};

}  // namespace

TEST_F(LayoutTest, ParagraphsFlowDownTheTextArea) {
  engine.TextFormatting().SpaceBefore = 2;
  engine.StartDocument();
  paragraph(QStringLiteral("First"));
  paragraph(QStringLiteral("Second"));
  engine.FinishDocument();
  const auto paragraphs = engine.BlocksOf<TParagraphBlock>(0);
  ASSERT_EQ(paragraphs.size(), 2u);
  const TTextLine& first = paragraphs[0]->Lines.at(0);
  const TTextLine& second = paragraphs[1]->Lines.at(0);
  // With an ascent of 10 and a descent of 3, the first baseline is at 2 + 10 = 12 and the second
  // at 12 + 3 + 2 + 10 = 27: the space before applies to the first paragraph of the page too.
  EXPECT_DOUBLE_EQ(first.Baseline, 2 + first.Ascent);
  EXPECT_DOUBLE_EQ(second.Baseline, 2 + first.Ascent + first.Descent + 2 + second.Ascent);
}

TEST_F(LayoutTest, AlignmentPlacesLinesInTheTextWidth) {
  engine.StartDocument();
  const double width = engine.Page().TextArea().Width();
  const double textWidth = engine.MeasureText(QStringLiteral("abc"), engine.Font()).Width;
  // In a width of 500, a text 30 wide starts at 0, 470 or 235 for left, right and centre. General
  // alignment sets "abc" left and "42" right.
  const struct {
    TgtHAlignment Alignment;
    QString Text;
    double Left;
  } cases[] = {
      {haLeft, QStringLiteral("abc"), 0},
      {haRight, QStringLiteral("abc"), width - textWidth},
      {haCenter, QStringLiteral("abc"), (width - textWidth) / 2},
      {haGeneral, QStringLiteral("abc"), 0},
      {haGeneral, QStringLiteral("42"), width - engine.MeasureText("42", engine.Font()).Width}};
  for (const auto& c : cases) {
    // The alignment is changed between paragraphs of one document, so each paragraph has to keep
    // the value it was written with.
    engine.TextFormatting().ParagraphAlignment = c.Alignment;
    paragraph(c.Text);
  }
  engine.FinishDocument();
  const auto paragraphs = engine.BlocksOf<TParagraphBlock>(0);
  ASSERT_EQ(paragraphs.size(), std::size(cases));
  for (std::size_t i = 0; i < paragraphs.size(); ++i)
    EXPECT_NEAR(paragraphs[i]->Lines.at(0).Left, cases[i].Left, 1e-9) << i;
}

TEST_F(LayoutTest, JustifiedLinesFillTheWidthButTheLast) {
  engine.TextFormatting().ParagraphAlignment = haJustify;
  engine.StartDocument();
  paragraph(QStringLiteral("justified words ").repeated(20));
  engine.FinishDocument();
  const auto paragraphs = engine.BlocksOf<TParagraphBlock>(0);
  const std::vector<TTextLine>& lines = paragraphs.at(0)->Lines;
  ASSERT_GT(lines.size(), 2u);
  const double width = engine.Page().TextArea().Width();
  const TTextLine& full = lines.front();
  EXPECT_DOUBLE_EQ(full.Width, width);
  const TLinePiece& lastPiece = full.Pieces.back();
  // The stretched blanks must bring the end of the last piece to the right edge; the tolerance is
  // for rounding in the sum of the pieces. The last line below keeps its natural width.
  EXPECT_NEAR(lastPiece.X + lastPiece.Width, width, 1e-6);
  EXPECT_LT(lines.back().Width, width);
}

TEST_F(LayoutTest, OverflowingTextContinuesOnANewPageOnlyWithAutoPaginate) {
  const QString longText = QStringLiteral("Many words of a long paragraph. ").repeated(120);
  // Both rounds use the same engine: StartDocument has to drop the pages of the round before, or
  // the count of one page below would fail.
  for (bool autoPaginate : {true, false}) {
    engine.SetAutoPaginate(autoPaginate);
    engine.StartDocument();
    paragraph(longText);
    engine.FinishDocument();
    if (autoPaginate) {
      ASSERT_GE(engine.Pages().size(), 2u);
      const auto continued = engine.BlocksOf<TParagraphBlock>(1);
      ASSERT_EQ(continued.size(), 1u);
      EXPECT_TRUE(continued[0]->Continued);
      // The rest of the paragraph starts right at the top of the text area, with its first
      // baseline one ascent down.
      EXPECT_DOUBLE_EQ(continued[0]->Lines.front().Baseline, continued[0]->Lines.front().Ascent);
      const double bottom = engine.Page().TextArea().Height();
      for (const TPageModel& page : engine.Pages())
        for (const TBlock& block : page.Blocks)
          for (const TTextLine& line : std::get<TParagraphBlock>(block).Lines)
            EXPECT_LE(line.Baseline + line.Descent, bottom + 1e-9);
    } else {
      // Without pagination the text stays on its single page and runs on past the bottom of the
      // text area.
      EXPECT_EQ(engine.Pages().size(), 1u);
      EXPECT_GT(engine.BlocksOf<TParagraphBlock>(0).at(0)->Lines.back().Baseline,
                engine.Page().TextArea().Height());
    }
  }
}

TEST_F(LayoutTest, LineFeedsBreakLinesAndLongWordsAreCut) {
  engine.StartDocument();
  // "\r\n" counts as one break, so this makes three lines and no empty one between them.
  paragraph(QStringLiteral("one\r\ntwo\nthree"));
  paragraph(QStringLiteral("x").repeated(400));
  engine.FinishDocument();
  const auto paragraphs = engine.BlocksOf<TParagraphBlock>(0);
  EXPECT_EQ(paragraphs.at(0)->Lines.size(), 3u);
  const std::vector<TTextLine>& cut = paragraphs.at(1)->Lines;
  ASSERT_GT(cut.size(), 1u);
  // The lengths of the pieces must add up to the 400 characters written, so that cutting the word
  // neither loses nor repeats one.
  int characters = 0;
  for (const TTextLine& line : cut) {
    EXPECT_LE(line.Width, engine.Page().TextArea().Width() + 1e-9);
    characters += line.Pieces.at(0).Length;
  }
  EXPECT_EQ(characters, 400);
}

TEST_F(LayoutTest, APageShowsTheBandsCurrentWhenItCompleted) {
  engine.StartDocument();
  engine.OpenHeaderBand();
  paragraph(QStringLiteral("Header"));
  engine.CloseHeaderBand();
  footer(QStringLiteral("1"));
  EXPECT_EQ(engine.CurrentPageNumber(), 1);
  engine.StartNewPage();
  // This footer is replaced before page 2 is completed, so it must not show on any page.
  footer(QStringLiteral("written on page 2"));
  footer(QStringLiteral("2"));
  EXPECT_EQ(engine.CurrentPageNumber(), 2);
  engine.StartNewPage();
  // Taking the footer away before the end leaves the last page with a null footer, while the
  // header, written once, is on all three pages.
  engine.ClearFooterBand();
  engine.FinishDocument();
  const auto& pages = engine.Pages();
  ASSERT_EQ(pages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pages[i].Number, i + 1);
    EXPECT_EQ(textOf(pages[i].Header.get()), QStringLiteral("Header"));
  }
  EXPECT_EQ(textOf(pages[0].Footer.get()), QStringLiteral("1"));
  EXPECT_EQ(textOf(pages[1].Footer.get()), QStringLiteral("2"));
  EXPECT_EQ(pages[2].Footer, nullptr);
  // StartNewPage marks the page it completes as ending with a break; FinishDocument completes the
  // last one without that mark.
  EXPECT_TRUE(pages[0].EndsWithPageBreak);
  EXPECT_FALSE(pages[2].EndsWithPageBreak);
}

TEST_F(LayoutTest, TableRowsStandWhereTheProgramCountsThem) {
  engine.StartDocument();
  const double rh = rowHeight();
  TgtColumnList* columns = table(4, 30);
  ASSERT_NE(columns, nullptr);
  // The widths are set after the rows were written, which is in time as long as the table is still
  // open.
  for (TgtColumn& column : *columns)
    column.Width = 80;
  engine.CloseTable();
  engine.FinishDocument();
  const auto tables = engine.BlocksOf<TTableBlock>(0);
  ASSERT_EQ(tables.size(), 1u);
  const TTableBlock& t = *tables[0];
  ASSERT_EQ(t.Rows.size(), 4u);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(t.Rows[r].Index, r);
    // Rows follow each other without a gap: with a row height of 25 their tops are at 30, 55, 80
    // and 105.
    EXPECT_NEAR(t.Rows[r].Top, 30 + r * rh, 1e-9);
    EXPECT_NEAR(t.Rows[r].Height, rh, 1e-9);
  }
  EXPECT_EQ(t.ColumnWidths, (std::vector<double>{80, 80, 80}));
}

TEST_F(LayoutTest, CellDrawSeesEveryCellAndItsChangesAreDrawn) {
  std::vector<std::pair<int, int>> calls;
  // The pen, brush, font and frame are references the handler may change for the cell at hand; the
  // engine's own pen is changed here as well, through sender.
  engine.SetOnCellDraw([&calls](TgtCustomDocumentEngine& sender, int row, int column, TgtPen& pen,
                                TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment&) {
    calls.emplace_back(row, column);
    font.Bold = row == 0;
    brush.Color = row % 2 == 0 ? docengine::ColorOf(0xC0, 0xC0, 0xC0) : docengine::kWhite;
    pen.Color = brush.Color;
    sender.Pen().Color = brush.Color;
    if (column == 1) frame = frTop;
  });
  engine.StartDocument();
  engine.OpenTable(3, 0, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("only the first cell"));
  engine.BeginTableRow();
  engine.WriteCellText(2, QStringLiteral("last"));
  engine.CloseTable();
  engine.FinishDocument();
  // Two rows of three columns give six calls, row by row, although only two cells were written:
  // the handler also styles the cells left empty.
  const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(calls, expected);
  const TTableBlock& t = *engine.BlocksOf<TTableBlock>(0).at(0);
  EXPECT_TRUE(engine.FontOf(t.Rows[0].Cells[0].Style.Font).Bold);
  EXPECT_FALSE(engine.FontOf(t.Rows[1].Cells[2].Style.Font).Bold);
  EXPECT_EQ(t.Rows[1].Cells[0].Style.Brush.Color, docengine::kWhite);
  EXPECT_EQ(t.Rows[0].Cells[0].Style.Pen.Color, docengine::ColorOf(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(t.Rows[0].Cells[1].Style.Frame, frTop);
  EXPECT_EQ(t.Rows[0].Cells[0].Style.Frame, AllFrameSides);
  EXPECT_TRUE(t.Rows[1].Cells[0].Text.isEmpty());
}

TEST_F(LayoutTest, ColumnSettingsAreTakenWhenTheTableIsLaidOut) {
  engine.StartDocument();
  // The columns are set below only after all the cells are written, and must still apply to both
  // rows.
  TgtColumnList* columns = engine.OpenTable(3, 0, 0);
  engine.BeginTableRow();
  for (int c = 0; c < 3; ++c)
    engine.WriteCellText(c, QStringLiteral("12"));
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("7"));
  engine.WriteCellText(1, QStringLiteral("text"));
  engine.WriteCellText(2, QStringLiteral("3.5"));
  (*columns)[0].Alignment = haCenter;
  (*columns)[1].Alignment = haGeneral;
  (*columns)[2].Alignment = haLeft;
  (*columns)[0].Width = 123;
  engine.CloseTable();
  engine.FinishDocument();
  const TTableBlock& t = *engine.BlocksOf<TTableBlock>(0).at(0);
  EXPECT_DOUBLE_EQ(t.ColumnWidths[0], 123);
  for (const TTableRow& row : t.Rows) {
    EXPECT_EQ(row.Cells[0].Style.Align, haCenter);
    EXPECT_EQ(row.Cells[2].Style.Align, haLeft);
  }
  // General alignment is resolved for each cell and not once for the column: "12" goes right and
  // "text" left.
  EXPECT_EQ(t.Rows[0].Cells[1].Style.Align, haRight);
  EXPECT_EQ(t.Rows[1].Cells[1].Style.Align, haLeft);
}

TEST_F(LayoutTest, NarrowColumnsWidenOrWrap) {
  const QString text = QStringLiteral("a rather long cell text");
  // The column is far narrower than the text. With fitting it grows to hold the text on one line;
  // without, it keeps its 40 and the row grows instead.
  for (bool fit : {true, false}) {
    engine.TableSettings().ColumnsFitContent = fit;
    engine.StartDocument();
    TgtColumnList* columns = engine.OpenTable(1, 0, 0);
    (*columns)[0].Width = 40;
    engine.BeginTableRow();
    engine.WriteCellText(0, text);
    engine.CloseTable();
    engine.FinishDocument();
    const TTableBlock& t = *engine.BlocksOf<TTableBlock>(0).at(0);
    const double textWidth = engine.MeasureText(text, engine.Font()).Width;
    if (fit) {
      EXPECT_DOUBLE_EQ(t.ColumnWidths[0], 2 + textWidth + 5);
      // Plain text that needs no wrapping is stored without lines of its own.
      EXPECT_TRUE(t.Rows[0].Cells[0].Lines.empty());
      EXPECT_NEAR(t.Rows[0].Height, rowHeight(), 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(t.ColumnWidths[0], 40);
      const auto& lines = t.Rows[0].Cells[0].Lines;
      ASSERT_GT(lines.size(), 1u);
      // The 10 is the padding above and below: three lines of 12 would make a row of 10 + 36 = 46.
      EXPECT_NEAR(t.Rows[0].Height, 10 + lines.size() * lineHeight(), 1e-9);
    }
  }
}

// A cell's sub- and superscripts are measured as drawn: smaller than their
// text in the cell's font, and the row keeps the height of a line.
TEST_F(LayoutTest, ScriptsAreMeasuredAsDrawnAndKeepTheRowHeight) {
  const TgtRichText unit{{QStringLiteral("kN/m")},
                         {QStringLiteral("3"), TgtScript::Superscript},
                         {QStringLiteral(" E")},
                         {QStringLiteral("ref"), TgtScript::Subscript}};
  const double drawn = engine.MeasureText(unit, engine.Font()).Width;
  const double plain = engine.MeasureText(QStringLiteral("kN/m3 Eref"), engine.Font()).Width;
  // The "3" and "ref" must save clearly more than rounding could, hence the margin of 5.
  EXPECT_LT(drawn, plain - 5);
  EXPECT_EQ(engine.MeasureText(unit, engine.Font()).Height, lineHeight());
  engine.TableSettings().ColumnsFitContent = true;
  engine.StartDocument();
  TgtColumnList* columns = engine.OpenTable(1, 0, 0);
  (*columns)[0].Width = 10;
  engine.BeginTableRow();
  engine.WriteCellText(0, unit);
  engine.CloseTable();
  engine.FinishDocument();
  const TTableBlock& t = *engine.BlocksOf<TTableBlock>(0).at(0);
  EXPECT_NEAR(t.ColumnWidths[0], 2 + drawn + 5, 1e-9);
  EXPECT_NEAR(t.Rows[0].Height, rowHeight(), 1e-9);
  // Text with scripts keeps its line even when nothing wraps, unlike the plain text in the test
  // before.
  ASSERT_EQ(t.Rows[0].Cells[0].Lines.size(), 1u);  // on one line
  EXPECT_EQ(t.Rows[0].Cells[0].Text, QStringLiteral("kN/m3 Eref"));
}

TEST_F(LayoutTest, RowsThatReachTheFooterContinueOnANewPage) {
  // The title row setting decides whether row 0 is repeated at the top of each later page.
  for (bool titleRow : {false, true}) {
    engine.TableSettings().ColumnTitleRow = titleRow;
    engine.StartDocument();
    table(40);
    engine.CloseTable();
    engine.OpenParagraph();
    engine.WriteText(QStringLiteral("after"));
    engine.CloseParagraph();
    engine.FinishDocument();
    ASSERT_GE(engine.Pages().size(), 2u);
    const double area = engine.Page().TextArea().Height();
    int rows = 0;
    for (std::size_t p = 0; p < engine.Pages().size(); ++p) {
      for (const TTableBlock* t : engine.BlocksOf<TTableBlock>(static_cast<int>(p))) {
        // On every page the table's part starts at the very top, without a gap left by the page
        // before.
        EXPECT_DOUBLE_EQ(t->Rows.front().Top, 0);
        if (p > 0) {
          EXPECT_EQ(t->Rows.front().Index == 0, titleRow);
        }
        for (const TTableRow& row : t->Rows) {
          EXPECT_LE(row.Top + row.Height, area + 1e-9);
          // A repeated title row has index 0 on a later page and is not counted, so the sum is 40
          // with and without repetition; a row lost or doubled at a break would change it.
          if (row.Index != 0 || p == 0) ++rows;
        }
      }
    }
    EXPECT_EQ(rows, 40);
    // The paragraph after the table stands below its last row, or at the
    // top of the next page when the rows filled the last one.
    const int lastPage = static_cast<int>(engine.Pages().size()) - 1;
    const auto tables = engine.BlocksOf<TTableBlock>(lastPage);
    const auto paragraphs = engine.BlocksOf<TParagraphBlock>(lastPage);
    ASSERT_FALSE(paragraphs.empty());
    const TParagraphBlock& after = *paragraphs.back();
    const double tableBottom =
        tables.empty() ? 0 : tables.back()->Rows.back().Top + tables.back()->Rows.back().Height;
    EXPECT_DOUBLE_EQ(after.Lines[0].Baseline - after.Lines[0].Ascent, tableBottom);
  }
}

TEST_F(LayoutTest, ATableOpenAtAPageBreakGoesOnAtTheTopOfTheNextPage) {
  engine.StartDocument();
  // The offset of 50 holds for the first page only; after the break the table goes on at 0.
  table(2, 50);
  engine.StartNewPage();
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("next page"));
  engine.CloseTable();
  engine.FinishDocument();
  ASSERT_EQ(engine.Pages().size(), 2u);
  EXPECT_EQ(engine.BlocksOf<TTableBlock>(0).at(0)->Rows.size(), 2u);
  const TTableRow& row = engine.BlocksOf<TTableBlock>(1).at(0)->Rows.at(0);
  // Indexes run on across the break: rows 0 and 1 are on the first page, so this one is 2.
  EXPECT_EQ(row.Index, 2);
  EXPECT_DOUBLE_EQ(row.Top, 0);
}

TEST_F(LayoutTest, PicturesGoWhereTheyAreToldAndDoNotMoveTheCursor) {
  // The picture measures 40 x 30. Unstretched it keeps that size from the rectangle's top left
  // corner, ending at 10 + 40 = 50 and 20 + 30 = 50; stretched it fills the rectangle up to 110
  // and 220.
  auto picture = std::make_shared<TgtRasterPicture>(TgtRasterImage(40, 30));
  for (bool stretch : {true, false}) {
    engine.ImageSettings().StretchImages = stretch;
    engine.StartDocument();
    engine.DrawPicture({10, 20, 110, 220}, picture);
    paragraph(QStringLiteral("text"));
    engine.FinishDocument();
    const TPictureBlock& block = *engine.BlocksOf<TPictureBlock>(0).at(0);
    EXPECT_DOUBLE_EQ(block.Rect.Left, 10);
    EXPECT_DOUBLE_EQ(block.Rect.Top, 20);
    EXPECT_DOUBLE_EQ(block.Rect.Right, stretch ? 110 : 50);
    EXPECT_DOUBLE_EQ(block.Rect.Bottom, stretch ? 220 : 50);
    const TTextLine& line = engine.BlocksOf<TParagraphBlock>(0).at(0)->Lines.at(0);
    // The paragraph still starts at the top of the text area, although the picture was drawn
    // before it.
    EXPECT_DOUBLE_EQ(line.Baseline, line.Ascent);
  }
}

TEST_F(LayoutTest, CallsOutOfOrderAreRefusedClearly) {
  // Before StartDocument these calls throw, while OpenTable answers with a null pointer and the
  // page number is 0. Callers therefore have to check the result of OpenTable.
  EXPECT_THROW(engine.OpenParagraph(), EDocumentEngineError);
  EXPECT_THROW(engine.StartNewPage(), EDocumentEngineError);
  EXPECT_THROW(engine.FinishDocument(), EDocumentEngineError);
  EXPECT_EQ(engine.OpenTable(2, 0, 0), nullptr);
  EXPECT_EQ(engine.CurrentPageNumber(), 0);
  engine.StartDocument();
  EXPECT_THROW(engine.StartDocument(), EDocumentEngineError);
  EXPECT_THROW(engine.BeginTableRow(), EDocumentEngineError);
  // A table without columns, and below one inside an open band, are also refused with null; the
  // document stays usable afterwards.
  EXPECT_EQ(engine.OpenTable(0, 0, 0), nullptr);
  engine.OpenFooterBand();
  EXPECT_EQ(engine.OpenTable(2, 0, 0), nullptr);
  engine.CloseFooterBand();
  ASSERT_NE(engine.OpenTable(2, 0, 0), nullptr);
  EXPECT_THROW(engine.WriteCellText(2, QStringLiteral("x")), EDocumentEngineError);
  EXPECT_THROW(engine.WriteCellText(-1, QStringLiteral("x")), EDocumentEngineError);
  // The table is still open here, and finishing the document must cope with that without an
  // exception.
  engine.FinishDocument();
}

TEST_F(LayoutTest, CompletedPagesGoToTheWriterAtOnceWhenAskedTo) {
  for (bool eachPage : {true, false}) {
    engine.Preferences().ProcessAfterEachPage = eachPage;
    engine.StartDocument();
    paragraph(QStringLiteral("one"));
    engine.StartNewPage();
    paragraph(QStringLiteral("two"));
    engine.StartNewPage();
    // Two pages are complete and the third is still open. With the preference off, nothing is
    // handed on until FinishDocument, which then delivers all three.
    EXPECT_EQ(engine.Pages().size(), eachPage ? 2u : 0u);
    engine.FinishDocument();
    EXPECT_EQ(engine.Pages().size(), 3u);
  }
}
