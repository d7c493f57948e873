// The texts reportgen-batch shows: the progress line on terminals of any
// width, and what a stopped run says the report holds.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "batch/BatchMessages.h"
#include "batch/BatchProgress.h"
#include "common/TestSupport.h"
#include "content/ChapterData.h"

namespace {

TEST(BatchProgressTest, TheLineFitsTheTerminalAndShowsTheRowsWithinATable) {
  // The locale has to be set before the first call of Line or DisplayWidth below.
  std::setlocale(LC_ALL, "C.UTF-8");  // column widths of CJK text
  const QString longTitle =
      QStringLiteral("Results of the long-term settlement survey, stations 1 to 12");
  // Reading is set but no row has been counted yet, so the line must say "reading" without a row
  // number.
  TTableProgress opened;
  opened.Reading = true;
  TTableProgress reading;
  reading.Reading = true;
  reading.RowsRead = 12000;
  // With 61,204 of 500,000 rows drawn in the second of two chapters, the bar stands at (1 +
  // 0.1224) / 2 = 0.561 of its 24 cells, 13.47, shown as 13. Reading, in contrast, leaves it at
  // the 12 cells of the chapter's beginning.
  TTableProgress drawing;
  drawing.RowsDrawn = 61204;
  drawing.Rows = 500000;
  const struct {
    const char* Name;
    int Index, Total;
    QString Title;
    TTableProgress Table;
    // The line may take one column less than this. Bar and chapter number with their spaces take
    // 31 columns, the cut title 18 and the rows with their space 20: together 69, which just fits
    // a width of 70. At 50 the rows have to go, which leaves 31 + 18 = 49; at 20 the line itself
    // is cut to 19.
    int Columns;
    // In the wide-character case four characters of two columns and the dots make 31 + 8 + 3 = 42
    // columns; a fifth character would make 44, one more than the 43 allowed.
    QString Line;
  } cases[] = {
      {"a chapter begins",
       0,
       4,
       QStringLiteral("Loads"),
       {},
       80,
       QStringLiteral("[........................] 1/4 Loads")},
      {"a long title, shortened as the desktop program does",
       1,
       2,
       longTitle,
       {},
       120,
       QStringLiteral("[############............] 2/2 Results ...ng-term settlement survey, "
                      "stations 1 to 12")},
      {"a table whose reading has begun", 1, 2, QStringLiteral("Big"), opened, 80,
       QStringLiteral("[############............] 2/2 Big reading")},
      {"a table being read", 1, 2, QStringLiteral("Big"), reading, 80,
       QStringLiteral("[############............] 2/2 Big reading row 12,000")},
      {"the bar moves within a table", 1, 2, QStringLiteral("Big"), drawing, 80,
       QStringLiteral("[#############...........] 2/2 Big 61,204/500,000 rows")},
      {"a narrow terminal cuts the title", 1, 2, longTitle, drawing, 70,
       QStringLiteral("[#############...........] 2/2 Results ...ng-t... 61,204/500,000 rows")},
      {"a very narrow one drops the rows", 1, 2, longTitle, drawing, 50,
       QStringLiteral("[#############...........] 2/2 Results ...ng-t...")},
      {"and cuts the line at its last column but one", 1, 2, longTitle, drawing, 20,
       QStringLiteral("[#############.....")},
      {"wide characters count twice",
       0,
       1,
       QStringLiteral("堤防の沈下量と間隙水圧"),
       {},
       44,
       QStringLiteral("[........................] 1/1 堤防の沈...")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString line = TBatchProgress::Line(c.Index, c.Total, c.Title, c.Table, c.Columns);
    EXPECT_EQ(line, c.Line);
    // Strictly less, so that the last column stays free. The width is counted in columns, not in
    // characters, which differ for the Japanese title.
    EXPECT_LT(DisplayWidth(line), c.Columns);
  }
}

// However quickly a table is read, its reading and its drawing each show on
// the line as they begin; a chapter's title shows as it begins.
TEST(BatchProgressTest, EachStepOfAChapterIsDrawnAsItBegins) {
  char* text = nullptr;
  std::size_t size = 0;
  // The stream writes to memory that open_memstream allocates. text and size are dependable only
  // after a flush or close, and the buffer is the caller's to free.
  std::FILE* stream = open_memstream(&text, &size);
  ASSERT_NE(stream, nullptr);
  {
    // The inner block ends the life of progress before its stream is closed.
    TBatchProgress progress(true, stream);
    TTableProgress table;
    progress.ShowTable(table);  // before the first chapter: nothing to show
    progress.Show(0, 1, QStringLiteral("Big"));
    table.Reading = true;
    table.RowsRead = 3;
    progress.ShowTable(table);
    // RowsRead keeps its 3; clearing Reading is what turns the line from the rows read to the rows
    // drawn.
    table.Reading = false;
    table.Rows = 10;
    table.RowsDrawn = 1;
    progress.ShowTable(table);
    progress.Finish();
  }
  std::fclose(stream);
  const QString shown = QString::fromUtf8(text, static_cast<qsizetype>(size));
  std::free(text);
  EXPECT_EQ(shown.count(QLatin1Char('\r')), 4) << shown.toStdString();  // three lines, one erase
  // Each line starts with a carriage return and ends with the terminal sequence that erases to the
  // end of the line. Without that, "1/10 rows" would leave the tail of the longer "reading row 3"
  // standing.
  EXPECT_TRUE(shown.startsWith(QStringLiteral("\r[........................] 1/1 Big\x1b[K")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("1/1 Big reading row 3\x1b[K"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("1/1 Big 1/10 rows\x1b[K"))) << shown.toStdString();
}

TEST(BatchMessagesTest, AStoppedRunSaysWhatTheReportHolds) {
  // Three chapters, so that the stops below can fall on a first, a middle and a last one.
  TChapterList chapters;
  for (const char* title : {"Loads", "Big", "Plot"})
    chapters.Add(std::make_shared<TChapterData>(QStringLiteral("1"), 1, 0, QStringLiteral("f"),
                                                QString::fromLatin1(title)));
  const QString report = QStringLiteral("/r/k.pdf");
  // Chapter counts from 0, while the messages count from 1; -1 stands for a stop before the first
  // chapter. Every stop gets the same row counts, so the cases also show that the rows are named
  // just where a table was cut.
  const auto at = [](TStopPoint::TPhase phase, int chapter, TChapterCut cut = ctWhole) {
    TStopPoint stop;
    stop.Phase = phase;
    stop.Chapter = chapter;
    stop.Cut = cut;
    stop.Table.RowsDrawn = 61204;
    stop.Table.Rows = 500000;
    return stop;
  };
  // Chapter 0 gives the singular "holds chapter 1", chapter 1 the range "chapters 1 to 2", and a
  // stop after chapter 2, the last, calls the report complete. The stops while writing and at once
  // name no chapter, although one is set.
  const struct {
    TStopPoint Stop;
    QString Message;
  } cases[] = {
      {at(TStopPoint::spBeforeChapters, -1),
       QStringLiteral("stopped before the first chapter; no report was written")},
      {at(TStopPoint::spAfterChapter, 0),
       QStringLiteral("stopped after chapter 1 of 3 \"Loads\"; the report \"/r/k.pdf\" holds "
                      "chapter 1")},
      {at(TStopPoint::spAfterChapter, 1),
       QStringLiteral("stopped after chapter 2 of 3 \"Big\"; the report \"/r/k.pdf\" holds "
                      "chapters 1 to 2")},
      {at(TStopPoint::spAfterChapter, 2),
       QStringLiteral("stopped after the last chapter; the report \"/r/k.pdf\" is complete")},
      {at(TStopPoint::spInChapter, 0, ctTableCut),
       QStringLiteral("stopped in chapter 1 of 3 \"Loads\" after 61,204 of 500,000 rows; the "
                      "report \"/r/k.pdf\" holds chapter 1, cut after that row")},
      {at(TStopPoint::spInChapter, 1, ctTableUnread),
       QStringLiteral("stopped in chapter 2 of 3 \"Big\" while its table was read; the report "
                      "\"/r/k.pdf\" holds chapters 1 to 2, the last one without its table")},
      {at(TStopPoint::spInChapter, 2, ctPictureLeftOut),
       QStringLiteral("stopped in chapter 3 of 3 \"Plot\" while its picture was drawn; the "
                      "report \"/r/k.pdf\" holds chapters 1 to 3, the last one without its "
                      "picture")},
      {at(TStopPoint::spWriting, 2),
       QStringLiteral("stopped while the report's files were written; no report was written")},
      {at(TStopPoint::spAbandoned, 1), QStringLiteral("stopped at once; no report was written")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StopMessage(c.Stop, chapters, report), c.Message);
}

TEST(BatchMessagesTest, APartOfAMessageIsOneLineInLowerCaseWithoutItsFullStop) {
  // The line break, two characters long, becomes a single space, and the full stop inside the
  // message stays; only the one at the end goes.
  EXPECT_EQ(MessagePart(QStringLiteral("Cannot write file \"a\".\r\nNo space left.")),
            QStringLiteral("cannot write file \"a\". No space left"));
  // Three dots are an ellipsis rather than a full stop, and they stay both before a closing quote
  // and at the very end.
  EXPECT_EQ(MessagePart(QStringLiteral("chapter \"Loads...\"")),
            QStringLiteral("chapter \"Loads...\""));
  EXPECT_EQ(MessagePart(QStringLiteral("Ends in dots...")), QStringLiteral("ends in dots..."));
  // A word in capitals, such as PNG, is not put in lower case.
  EXPECT_EQ(MessagePart(QStringLiteral("PNG file \"a\" unreadable.")),
            QStringLiteral("PNG file \"a\" unreadable"));
}

}  // namespace
