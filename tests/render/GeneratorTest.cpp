#include "render/GeneratorThread.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "content/ProcessEvents.h"
#include "render/ReportRun.h"
#include "sharelib/Components/UserMessages.h"

using testsupport::ReadFile;

namespace {

class GeneratorEstimateTest : public ::testing::Test {
 protected:
  GeneratorEstimateTest() : generator(model) {
    TFont font;
    font.Size = 10;  // header 8, chapter 15
    model.SetMainFont(font);
  }
  void chapters(std::initializer_list<std::pair<int, double>> rowsAndSizes) {
    for (const auto& [rows, size] : rowsAndSizes)
      generator.Chapters.Add(std::make_shared<TChapterData>(
          QStringLiteral("1"), rows, size, QStringLiteral("/c/t.txt"), QStringLiteral("T")));
  }
  TReportModel model;
  TGeneratorThread generator;
};

TEST_F(GeneratorEstimateTest, PagesOfADocumentFollowTheContentHeight) {
  model.ExportType = etRTF;
  model.PageSettings.SetMeasureUnit(umCm);
  chapters({{100, 0}, {1, 0}});
  EXPECT_EQ(generator.EstimatePages(), 7);  // 2 + (3 + 1) + (0 + 1)
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umCm);
}

TEST_F(GeneratorEstimateTest, PagesOfAnHtmlReportCount500RowsEach) {
  model.ExportType = etHTML;
  chapters({{1, 0}, {499, 0}, {500, 0}, {1200, 0}});
  EXPECT_EQ(generator.EstimatePages(), 11);
}

TEST_F(GeneratorEstimateTest, SizeDependsOnTheExportType) {
  chapters({{1, 4000}, {1000, 0}, {1200, 800}});
  model.ExportType = etPDF;
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 1200);
  model.ExportType = etHTML;
  ASSERT_EQ(generator.EstimatePages(), 11);
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 4800 + 11 * 1173.0);
}

TEST_F(GeneratorEstimateTest, WithoutChaptersOnlyTheOpeningPagesCount) {
  EXPECT_EQ(generator.EstimatePages(), 2);
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 0);
  model.ExportType = etHTML;
  EXPECT_EQ(generator.EstimatePages(), 4);
  EXPECT_DOUBLE_EQ(generator.EstimateSize(), 4692);
}

TEST_F(GeneratorEstimateTest, APageWithoutRoomStillGivesAnEstimate) {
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
  TGeneratorThread generator(model);
  QStringList seen;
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
  EXPECT_TRUE(QFileInfo::exists(report + QStringLiteral("/content/index4.html")));
}

TEST(GeneratorRunTest, AFailingChapterIsReportedAndLeavesTheEarlierReport) {
  for (const TExportType type : {etHTML, etRTF, etPDF}) {
    SCOPED_TRACE(static_cast<int>(type));
    TContentFixture fixture;
    fixture.AddTable(QStringLiteral("ok.txt"), NumberedRows(2));
    fixture.AddFile(QStringLiteral("plot.wmf"), QByteArray("this is no metafile at all"));
    fixture.AddChapter(QStringLiteral("Fine"), QStringLiteral("ok.txt"));
    fixture.AddChapter(QStringLiteral("Broken plot"), QStringLiteral("plot.wmf"));
    fixture.AddChapter(QStringLiteral("Never"), QStringLiteral("ok.txt"));
    // Half a report once replaced the earlier one.
    const QString earlier =
        fixture.OutputDir() + QStringLiteral("/Dam") +
        (type == etHTML ? QStringLiteral("/index.html") : QLatin1String(ExportExtensions[type]));
    testsupport::WriteFile(earlier, "earlier report");
    TReportModel model;
    TGeneratorThread generator(model);
    MakeReport(fixture, model, type, true, &generator);
    EXPECT_TRUE(generator.FatalError.contains(QStringLiteral("Broken plot")))
        << generator.FatalError.toStdString();
    EXPECT_TRUE(generator.FatalError.contains(QStringLiteral("plot.wmf")));
    EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
    EXPECT_EQ(ReadFile(earlier), QByteArray("earlier report"));
    EXPECT_EQ(QDir(fixture.OutputDir()).entryList(QDir::Files | QDir::Hidden).size(),
              type == etHTML ? 0 : 1)
        << "no temporary file is left behind";
  }
}

TEST(GeneratorRunTest, StopWhileATableLoadsEndsTheRunAfterThatChapter) {
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("small.txt"), NumberedRows(2));
  fixture.AddTable(QStringLiteral("big.txt"), NumberedRows(20000));
  fixture.AddChapter(QStringLiteral("Small"), QStringLiteral("small.txt"));
  fixture.AddChapter(QStringLiteral("Big"), QStringLiteral("big.txt"));
  fixture.AddChapter(QStringLiteral("After"), QStringLiteral("small.txt"));
  TReportModel model;
  TGeneratorThread generator(model);
  SetProcessEventsHook(
      [&generator] {
        if (generator.CurrentIndex == 1) generator.Stop();
      },
      std::chrono::milliseconds(0));
  const QString report = MakeReport(fixture, model, etHTML, false, &generator);
  SetProcessEventsHook(nullptr);
  EXPECT_TRUE(generator.Terminated());
  EXPECT_TRUE(generator.FatalError.isEmpty());
  const QByteArray bigPage = ReadFile(report + QStringLiteral("/content/index3.html"));
  EXPECT_TRUE(bigPage.contains("Big"));
  EXPECT_FALSE(bigPage.contains("<TABLE"));  // its table was left out
  EXPECT_FALSE(ReadFile(report + QStringLiteral("/index.html")).contains("After"));
}

TEST(GeneratorRunTest, ExhaustedMemoryEndsTheRunWithItsMessageAndKeepsTheContent) {
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("a.txt"), NumberedRows(2));
  fixture.AddChapter(QStringLiteral("First"), QStringLiteral("a.txt"));
  fixture.AddChapter(QStringLiteral("Second"), QStringLiteral("a.txt"));
  TReportModel model;
  TGeneratorThread generator(model);
  generator.OnProgress = [](TGeneratorThread& g) {
    if (g.CurrentIndex == 1) throw std::bad_alloc();
  };
  QStringList shown;
  SetMessagePresenter([&shown](TMessageKind, const QString& text, const QString& caption) {
    shown << caption + QLatin1Char('|') + text;
    return 1;
  });
  const QString report = MakeReport(fixture, model, etHTML, true, &generator);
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
  qputenv("HOME", QFile::encodeName(fixture.ContentDir()));
  TReportModel model;
  TGeneratorThread generator(model);
  MakeReport(fixture, model, etRTF, true, &generator);
  qputenv("HOME", home);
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
  TGeneratorThread generator(model);
  generator.Stop();
  const QString report = MakeReport(fixture, model, etHTML, true, &generator);
  EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral("/index.html")));
  EXPECT_TRUE(QFileInfo::exists(fixture.IndexFile()));
}

}  // namespace
