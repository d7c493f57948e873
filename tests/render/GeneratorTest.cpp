/*
 * Checks a report generator's page and size estimates and how its runs end. The estimate tests put
 * chapters straight into the generator and run nothing, so row counts, sizes, font and export type
 * decide the result. The run tests fill a content directory through a fixture, hand a generator to
 * MakeReport, then compare what is left on disk with what the generator says of itself. Hooks on
 * the generator and on its work control act in the middle of a run: they stop it, throw, or note
 * its progress. Success, stop, failure and exhausted memory differ in whether content and report
 * remain.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "render/GeneratorThread.h"

#include "content/WorkControl.h"
#include "render/ReportRun.h"
#include "sharelib/components/UserMessages.h"

using testsupport::ReadFile;

namespace {

// Holds a generator that is never run. Tests change the model after the generator is built and the
// estimates follow, so the generator reads the model when asked, not at construction.
class GeneratorEstimateTest : public ::testing::Test {
 protected:
  GeneratorEstimateTest() : generator(model, work) {
    TFont font;
    font.Size = 10;  // header 8, chapter 15
    model.SetMainFont(font);
  }
  // Adds one chapter for each pair of row count and size. Identifier, path and title are the same
  // throughout, as the expected figures differ by the two numbers alone.
  void chapters(std::initializer_list<std::pair<int, double>> rowsAndSizes) {
    for (const auto& [rows, size] : rowsAndSizes)
      generator.Chapters.Add(std::make_shared<TChapterData>(
          QStringLiteral("1"), rows, size, QStringLiteral("/c/t.txt"), QStringLiteral("T")));
  }
  TReportModel model;
  TWorkControl work;
  // Must stay below model and work: members are built in the order of declaration, and the
  // constructor passes both to the generator.
  TGeneratorThread generator;
};

TEST_F(GeneratorEstimateTest, PagesOfADocumentFollowTheContentHeight) {
  model.ExportType = etRTF;
  // A unit set on purpose, so that the last check can tell whether the estimate left the caller's
  // page settings in the unit it found them in.
  model.PageSettings.SetMeasureUnit(umCm);
  chapters({{100, 0}, {1, 0}});
  EXPECT_EQ(generator.EstimatePages(), 7);  // 2 + (3 + 1) + (0 + 1)
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umCm);
}

TEST_F(GeneratorEstimateTest, PagesOfAnHtmlReportCount500RowsEach) {
  model.ExportType = etHTML;
  chapters({{1, 0}, {499, 0}, {500, 0}, {1200, 0}});
  // Four opening pages, then rows / 500 + 1 for each chapter: 4 + 1 + 1 + 2 + 3 = 11. The 499 and
  // 500 rows sit on either side of the step, so a full 500 already counts a second page.
  EXPECT_EQ(generator.EstimatePages(), 11);
}

TEST_F(GeneratorEstimateTest, SizeDependsOnTheExportType) {
  chapters({{1, 4000}, {1000, 0}, {1200, 800}});
  model.ExportType = etPDF;
  // The chapter sizes add up to 4800, and the PDF is expected at a quarter of that.
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 1200);
  model.ExportType = etHTML;
  ASSERT_EQ(generator.EstimatePages(), 11);
  // HTML takes the sizes in full and adds 1173 for each page. The pages are asserted first because
  // the sum rests on them: 4 + 1 + 3 + 3 = 11, which gives 17703.
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 4800 + 11 * 1173.0);
}

TEST_F(GeneratorEstimateTest, WithoutChaptersOnlyTheOpeningPagesCount) {
  EXPECT_EQ(generator.EstimatePages(), 2);
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 0);
  model.ExportType = etHTML;
  EXPECT_EQ(generator.EstimatePages(), 4);
  // The four opening pages cost 4 * 1173 even when no chapter adds a size of its own.
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 4692);
}

TEST_F(GeneratorEstimateTest, APageWithoutRoomStillGivesAnEstimate) {
  // A left margin this wide is meant to use up the page. The check asks just for more than the two
  // opening pages, not for an exact count.
  model.PageSettings.Margins().LeftPx = 2000;
  chapters({{10, 0}});
  EXPECT_GT(generator.EstimatePages(), 2);
}

TEST(GeneratorRunTest, ProgressComesBeforeEachChapterAndSuccessRemovesTheContent) {
  TContentFixture fixture;
  for (const char* name : {"a", "b", "c"}) {
    fixture.AddTable(QStringLiteral("%1.txt").arg(QLatin1String(name)), NumberedRows(3));
    fixture.AddChapter(QString::fromLatin1(name),
                       QStringLiteral("%1.txt").arg(QLatin1String(name)));
  }
  TReportModel model;
  TWorkControl work;
  TGeneratorThread generator(model, work);
  QStringList seen;
  // CurrentIndex counts from zero and, like CurrentChapter, already names the chapter about to be
  // made when the callback runs.
  generator.OnProgress = [&seen](TGeneratorThread& g) {
    seen << QStringLiteral("%1:%2").arg(g.CurrentIndex).arg(g.CurrentChapter->Description());
  };
  bool terminated = false;
  generator.OnTerminate = [&terminated](TGeneratorThread&) { terminated = true; };
  const QString report = MakeReport(fixture, model, etHTML, true, &generator);
  EXPECT_EQ(seen,
            (QStringList{QStringLiteral("0:a"), QStringLiteral("1:b"), QStringLiteral("2:c")}));
  EXPECT_TRUE(terminated && generator.Succeeded && generator.FatalError.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(fixture.ContentDir()));
  // Chapters this small take one page each, the first on index2.html, so the third ends on
  // index4.html.
  EXPECT_TRUE(QFileInfo::exists(report + QStringLiteral("/content/index4.html")));
}

TEST(GeneratorRunTest, AFailingChapterIsReportedAndLeavesTheEarlierReport) {
  for (const TExportType type : {etHTML, etRTF, etPDF, etDOCX}) {
    SCOPED_TRACE(static_cast<int>(type));
    TContentFixture fixture;
    fixture.AddTable(QStringLiteral("ok.txt"), NumberedRows(2));
    // The extension promises a metafile but the bytes are none, so the failure comes when the
    // second chapter is made, after a good one and before another.
    fixture.AddFile(QStringLiteral("plot.wmf"), QByteArray("this is no metafile at all"));
    fixture.AddChapter(QStringLiteral("Fine"), QStringLiteral("ok.txt"));
    fixture.AddChapter(QStringLiteral("Broken plot"), QStringLiteral("plot.wmf"));
    fixture.AddChapter(QStringLiteral("Never"), QStringLiteral("ok.txt"));
    // Half a report once replaced the earlier one.
    const QString earlier = fixture.OutputDir() + QStringLiteral("/Dam") +
                            (type == etHTML ? QStringLiteral("/index.html")
                                            : QLatin1String(ExportFormat(type).Extension));
    // Placed exactly where the run would write its own report, so any early overwriting shows as
    // changed bytes.
    testsupport::WriteFile(earlier, "earlier report");
    TReportModel model;
    TWorkControl work;
    TGeneratorThread generator(model, work);
    MakeReport(fixture, model, type, true, &generator);
    EXPECT_TRUE(generator.FatalError.contains(QStringLiteral("Broken plot")))
        << generator.FatalError.toStdString();
    EXPECT_TRUE(generator.FatalError.contains(QStringLiteral("plot.wmf")));
    EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
    EXPECT_EQ(ReadFile(earlier), QByteArray("earlier report"));
    // Counts plain files, hidden ones included, but no directories. The HTML report lives in the
    // Dam directory and leaves 0; for the other formats the earlier report itself is the 1.
    EXPECT_EQ(QDir(fixture.OutputDir()).entryList(QDir::Files | QDir::Hidden).size(),
              type == etHTML ? 0 : 1)
        << "no temporary file is left behind";
  }
}

// A placeable metafile of many small records (META_MOVETO), so that its
// playback lets pending events through many times.
QByteArray longMetafile(int records) {
  QByteArray wmf;
  const auto le16 = [&wmf](quint16 v) { wmf.append(char(v & 0xFF)).append(char(v >> 8)); };
  const auto le32 = [&](quint32 v) {
    le16(quint16(v & 0xFFFF));
    le16(quint16(v >> 16));
  };
  le32(0x9AC6CDD7);  // placeable key
  le16(0);
  for (quint16 v : {0, 0, 1000, 1000})
    le16(v);
  le16(1440);  // units per inch
  le32(0);
  quint16 checksum = 0;
  // The checksum is the XOR of the ten 16-bit words written so far, low byte first, so it has to
  // be computed before it is appended. With the values above it comes to 0x52B1; the two 1000s
  // cancel out.
  for (qsizetype i = 0; i < wmf.size(); i += 2)
    checksum ^= quint16(quint8(wmf[i]) | quint8(wmf[i + 1]) << 8);
  le16(checksum);
  le16(1);  // memory metafile
  le16(9);  // header words
  le16(0x300);
  // Counted in 16-bit words: 9 for the header, 5 for each record, 3 for the closing one. For
  // 100000 records that is 500012. The placeable header before it is not counted.
  le32(quint32(9 + records * 5 + 3));  // size in words
  le16(0);
  le32(5);  // largest record
  le16(0);
  for (int i = 0; i < records; ++i) {
    // Two words of size, one of function and two of coordinates make 5. The remainders below keep
    // the points inside the 1000 by 1000 box.
    le32(5);
    le16(0x0214);  // META_MOVETO y, x
    le16(quint16(i % 1000));
    le16(quint16(i % 997));
  }
  le32(3);  // META_EOF
  le16(0);
  return wmf;
}

// Where a stop comes decides what the report holds, and StopPoint says it.
TEST(GeneratorRunTest, AStopEndsTheReportWhereItCameAndSaysWhere) {
  // One moment to stop at, and the phase, chapter and cut that StopPoint must then give. Each case
  // uses one of the two predicates and sets the other to never.
  struct TCase {
    const char* Name;
    // The stop: from the events hook (called at once each time) or before
    // a chapter, given the generator.
    std::function<bool(TGeneratorThread&)> InHook;
    // Asked from OnProgress, before the chapter at CurrentIndex begins. Stopping at index 2
    // therefore means chapter 1 was the last one finished, and the case expects spAfterChapter
    // with 1.
    std::function<bool(TGeneratorThread&)> BeforeChapter;
    TStopPoint::TPhase Phase;
    // Index from zero of the chapter the stop belongs to, or -1 when none had begun.
    int Chapter;
    TChapterCut Cut;
  };
  const auto never = [](TGeneratorThread&) { return false; };
  const TCase cases[] = {
      {"before the first chapter", never, [](TGeneratorThread& g) { return g.CurrentIndex == 0; },
       TStopPoint::spBeforeChapters, -1, ctWhole},
      {"between chapters", never, [](TGeneratorThread& g) { return g.CurrentIndex == 2; },
       TStopPoint::spAfterChapter, 1, ctWhole},
      {"while a table is read",
       [](TGeneratorThread& g) { return g.CurrentIndex == 1 && g.TableProgress().RowsRead > 0; },
       never, TStopPoint::spInChapter, 1, ctTableUnread},
      {"while a table is drawn",
       [](TGeneratorThread& g) { return g.TableProgress().RowsDrawn >= 300; }, never,
       TStopPoint::spInChapter, 1, ctTableCut},
      {"while a picture is drawn",
       [](TGeneratorThread& g) {
         // The index alone is not enough: the row figures must also show no table, so that numbers
         // left from the big table before it cannot set off the stop.
         return g.CurrentIndex == 2 && g.TableProgress().Rows < 0 &&
                g.TableProgress().RowsRead == 0;
       },
       never, TStopPoint::spInChapter, 2, ctPictureLeftOut},
      {"while the pages are written",
       [](TGeneratorThread& g) {
         // All rows of the last table are drawn by now, so nothing of a chapter is cut and ctWhole
         // is expected although the run is stopped.
         return g.CurrentIndex == 3 && g.TableProgress().Rows == 20000 &&
                g.TableProgress().RowsDrawn == 20000;
       },
       never, TStopPoint::spWriting, 3, ctWhole},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TContentFixture fixture;
    fixture.AddTable(QStringLiteral("small.txt"), NumberedRows(2));
    // Large enough for the hook to be called while the table is still being read or drawn. The
    // small table's 2 rows can never reach the 300 drawn rows one case waits for.
    fixture.AddTable(QStringLiteral("big.txt"), NumberedRows(20000));
    fixture.AddFile(QStringLiteral("plot.wmf"), longMetafile(100000));
    fixture.AddChapter(QStringLiteral("Small"), QStringLiteral("small.txt"));
    fixture.AddChapter(QStringLiteral("Big"), QStringLiteral("big.txt"));
    fixture.AddChapter(QStringLiteral("Plot"), QStringLiteral("plot.wmf"));
    fixture.AddChapter(QStringLiteral("Last"), QStringLiteral("big.txt"));
    TReportModel model;
    TWorkControl work;
    TGeneratorThread generator(model, work);
    // An interval of zero lets the hook run at each opportunity, so a stop falls close to the
    // moment its case describes.
    work.SetProcessEventsHook(
        [&] {
          if (c.InHook(generator)) generator.Stop();
        },
        std::chrono::milliseconds(0));
    generator.OnProgress = [&](TGeneratorThread& g) {
      if (c.BeforeChapter(g)) g.Stop();
    };
    const QString report = MakeReport(fixture, model, etHTML, true, &generator);
    // The hook refers to the generator, which is destroyed before work because it is declared
    // after it. Clearing the hook leaves work nothing that points to a destroyed object.
    work.SetProcessEventsHook(nullptr);
    const TStopPoint& stop = generator.StopPoint();
    EXPECT_EQ(stop.Phase, c.Phase);
    EXPECT_EQ(stop.Chapter, c.Chapter);
    EXPECT_EQ(stop.Cut, c.Cut);
    EXPECT_TRUE(generator.FatalError.isEmpty()) << generator.FatalError.toStdString();
    EXPECT_EQ(QFileInfo::exists(fixture.IndexFile()), !stop.ReportWritten())
        << "a stopped run keeps its content unless it wrote its report";
    if (!stop.ReportWritten()) continue;
    const QByteArray index = ReadFile(report + QStringLiteral("/index.html"));
    EXPECT_EQ(index.contains("Last"), c.Chapter >= 3);
    // The pages from the second chapter's on.
    QByteArray pages;
    QByteArray lastPage;
    // The small first chapter fills index2.html, so the second starts at 3. The loop ends at the
    // first missing number, which leaves the last page written in lastPage.
    for (int page = 3;
         QFileInfo::exists(report + QStringLiteral("/content/index%1.html").arg(page)); ++page) {
      lastPage = ReadFile(report + QStringLiteral("/content/index%1.html").arg(page));
      pages += lastPage;
    }
    if (c.Cut == ctTableCut) {
      // The table ends with the last row drawn.
      const int drawn = stop.Table.RowsDrawn;
      EXPECT_EQ(stop.Table.Rows, 20000);
      // The space after the number keeps a longer one from matching: "Item 300 " is not found in
      // "Item 3001 ".
      EXPECT_TRUE(pages.contains("Item " + QByteArray::number(drawn) + " "));
      EXPECT_FALSE(pages.contains("Item " + QByteArray::number(drawn + 1) + " "));
    }
    if (c.Cut == ctTableUnread) {
      EXPECT_TRUE(lastPage.contains("Big"));
      EXPECT_FALSE(lastPage.contains("<TABLE"));
    }
    if (c.Cut == ctPictureLeftOut) {
      EXPECT_TRUE(lastPage.contains("Plot"));
      EXPECT_FALSE(lastPage.contains("<img"));
      EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral("/content/plot.png")));
    }
  }
}

TEST(GeneratorRunTest, ExhaustedMemoryEndsTheRunWithItsMessageAndKeepsTheContent) {
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("a.txt"), NumberedRows(2));
  fixture.AddChapter(QStringLiteral("First"), QStringLiteral("a.txt"));
  fixture.AddChapter(QStringLiteral("Second"), QStringLiteral("a.txt"));
  TReportModel model;
  TWorkControl work;
  TGeneratorThread generator(model, work);
  // Throws when the second chapter is about to start, so one finished chapter exists that must not
  // turn into a report.
  generator.OnProgress = [](TGeneratorThread& g) {
    if (g.CurrentIndex == 1) throw std::bad_alloc();
  };
  QStringList shown;
  SetMessagePresenter([&shown](TMessageKind, const QString& text, const QString& caption) {
    shown << caption + QLatin1Char('|') + text;
    return 1;
  });
  const QString report = MakeReport(fixture, model, etHTML, true, &generator);
  // The presenter is set for the whole process and refers to a local list, so it has to go before
  // this test returns.
  SetMessagePresenter(nullptr);
  EXPECT_FALSE(generator.Succeeded);
  EXPECT_EQ(shown, QStringList{QStringLiteral(
                       "Generating report...|This report is to big. Try selecting less options. "
                       "The application will close now.")});
  EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
  EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral("/index.html")))
      << "half a report is not written";
}

TEST(GeneratorRunTest, AContentDirectoryThatIsTheHomeDirectoryIsNotRemovedAndSaysWhy) {
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("a.txt"), NumberedRows(2));
  fixture.AddChapter(QStringLiteral("First"), QStringLiteral("a.txt"));
  const QByteArray home = qgetenv("HOME");
  // Makes the content directory the home directory for this run. HOME is put back before the
  // checks, so later tests in the process see the former value.
  qputenv("HOME", QFile::encodeName(fixture.ContentDir()));
  TReportModel model;
  TWorkControl work;
  TGeneratorThread generator(model, work);
  MakeReport(fixture, model, etRTF, true, &generator);
  qputenv("HOME", home);
  // A refused removal does not make the run a failure: the report counts as made, and the reason
  // goes to CleanupError.
  EXPECT_TRUE(generator.Succeeded);
  EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
  // Once "could not be removed completely", as if part of it had gone.
  EXPECT_TRUE(
      generator.CleanupError.contains(QStringLiteral("the home directory is never removed")))
      << generator.CleanupError.toStdString();
}

TEST(GeneratorRunTest, AGeneratorStoppedBeforeItRanDoesNothing) {
  TContentFixture fixture;
  TReportModel model;
  TWorkControl work;
  TGeneratorThread generator(model, work);
  // Starting the run must not clear a stop asked for earlier.
  generator.Stop();
  const QString report = MakeReport(fixture, model, etHTML, true, &generator);
  EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral("/index.html")));
  EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
}

}  // namespace
