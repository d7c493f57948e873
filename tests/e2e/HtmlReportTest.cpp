// The example report as HTML: its files, and what a real browser makes of
// it. Headless Chromium opens every page once for the suite through a
// harness page that follows every link.

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <algorithm>
#include <memory>

#include "common/BrowserClient.h"
#include "e2e/BatchFixture.h"
#include "e2e/ExampleReport.h"

namespace {

struct TBrowsed {
  TBatchWorkspace Workspace;
  QString Report;  // the report directory
  QJsonObject Record;
  QString Error;
};

// The page numbers of each chapter: the title page is 1, then every chapter
// with a page per 500 table rows.
std::vector<std::vector<int>> chapterPages() {
  std::vector<std::vector<int>> pages;
  int next = 2;
  for (const TExampleChapter& chapter : ExampleChapters()) {
    std::vector<int> own;
    for (size_t i = 0; i < std::max<size_t>(1, chapter.HtmlTableRows.size()); ++i)
      own.push_back(next++);
    pages.push_back(own);
  }
  return pages;
}

std::vector<int> toInts(const QJsonValue& value) {
  std::vector<int> ints;
  for (const QJsonValue& v : value.toArray())
    ints.push_back(v.toInt());
  return ints;
}

QStringList toStrings(const QJsonValue& value) {
  QStringList strings;
  for (const QJsonValue& v : value.toArray())
    strings << v.toString();
  return strings;
}

// The browser's view of content/index<n>.html (0: the contents page).
QJsonObject pageOf(const QJsonObject& record, int n) {
  const QString suffix = n == 0 ? QStringLiteral("/Dam/index.html")
                                : QStringLiteral("/Dam/content/index%1.html").arg(n);
  for (const QJsonValue& page : record.value(QStringLiteral("pages")).toArray())
    if (page.toObject().value(QStringLiteral("url")).toString().endsWith(suffix))
      return page.toObject();
  return {};
}

class HtmlReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = std::make_unique<TBrowsed>();
    try {
      TBatchWorkspace& w = shared_->Workspace;
      const QString settings =
          w.WriteSettings(QStringLiteral("settings.xml"), {.ExportType = 2, .Colors = 1});
      const testsupport::TRunResult run = TBatchWorkspace::Batch(
          w.Arguments(w.CopyExample()) << QStringLiteral("--settings") << settings
                                       << QStringLiteral("--description") << kExampleDescription);
      if (run.ExitCode != 0)
        throw std::runtime_error("reportgen-batch failed: " + run.Stderr.toStdString());
      shared_->Report = w.Output(QStringLiteral("Dam"));
    } catch (const std::exception& e) {
      shared_->Error = QString::fromUtf8(e.what());
    }
  }
  static void TearDownTestSuite() { shared_.reset(); }

  void SetUp() override { ASSERT_TRUE(shared_->Error.isEmpty()) << shared_->Error.toStdString(); }

  static const QString& Report() { return shared_->Report; }
  // The browser's record, made on first use: Chromium runs once per process.
  static const QJsonObject& Record() {
    if (shared_->Record.isEmpty())
      shared_->Record =
          browserclient::InspectReport(Report() + QStringLiteral("/index.html"),
                                       shared_->Workspace.Path(QStringLiteral("chromium")));
    return shared_->Record;
  }

 private:
  static inline std::unique_ptr<TBrowsed> shared_;
};

TEST_F(HtmlReport, FilesOfTheReportDirectory) {
  QStringList files;
  QDirIterator it(Report(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(Report()).relativeFilePath(it.next());
  files.sort();
  QStringList expected{QStringLiteral("index.html"), QStringLiteral("content/report.css"),
                       QStringLiteral("content/cross_section.png"),
                       QStringLiteral("content/settlement.png"),
                       QStringLiteral("content/pore_pressure.png")};
  for (int n = 1; n <= 10; ++n)
    expected << QStringLiteral("content/index%1.html").arg(n);
  expected.sort();
  EXPECT_EQ(files, expected);

  for (const QString& file : files) {
    const QByteArray data = testsupport::ReadFile(Report() + QLatin1Char('/') + file);
    if (file.endsWith(QLatin1String(".html"))) {
      EXPECT_TRUE(data.startsWith("\xEF\xBB\xBF<HEAD>")) << file.toStdString();
    }
    if (file.endsWith(QLatin1String(".css"))) {
      EXPECT_TRUE(data.startsWith("body {\r\n")) << "no byte-order mark";
    }
  }
}

// Every link target exists and every page was reached by a link.
void expectLinksResolve(const QJsonObject& record) {
  EXPECT_TRUE(record.value(QStringLiteral("error")).isNull())
      << record.value(QStringLiteral("error")).toString().toStdString();
  EXPECT_EQ(toStrings(record.value(QStringLiteral("missing"))), QStringList());
  EXPECT_EQ(record.value(QStringLiteral("pages")).toArray().size(), 11)
      << "the contents page and ten pages";
  for (int n = 0; n <= 10; ++n)
    EXPECT_FALSE(pageOf(record, n).isEmpty()) << "page " << n << " was never reached by a link";

  // The contents page links each chapter's first page once, in order.
  QStringList contents;
  for (const QString& link : toStrings(pageOf(record, 0).value(QStringLiteral("links"))))
    contents << link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
  QStringList expected;
  for (const std::vector<int>& own : chapterPages())
    expected << QStringLiteral("index%1.html").arg(own.front());
  EXPECT_EQ(contents, expected);
}

// Every page has its header, right-aligned by the style sheet.
void expectHeadersAndStyleSheet(const QJsonObject& record) {
  for (const QJsonValue& value : record.value(QStringLiteral("pages")).toArray()) {
    const QJsonObject page = value.toObject();
    SCOPED_TRACE(page.value(QStringLiteral("url")).toString().toStdString());
    EXPECT_EQ(page.value(QStringLiteral("headerText")).toString(), kExampleDescription);
    // Right alignment comes only from the style sheet.
    EXPECT_EQ(page.value(QStringLiteral("headerAlign")).toString(), QStringLiteral("right"));
    const QStringList sheets = toStrings(page.value(QStringLiteral("styleSheets")));
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].endsWith(QStringLiteral("/Dam/content/report.css")))
        << sheets[0].toStdString();
  }
}

// Chapter titles, tables on their pages, pictures decoded and sized.
void expectChapters(const QJsonObject& record) {
  const auto& chapters = ExampleChapters();
  const auto pages = chapterPages();
  for (size_t c = 0; c < chapters.size(); ++c) {
    SCOPED_TRACE(chapters[c].SetTitle.toStdString());
    const QJsonObject first = pageOf(record, pages[c].front());
    EXPECT_EQ(first.value(QStringLiteral("chapterText")).toString(), chapters[c].SetTitle);
    for (size_t i = 0; i < pages[c].size(); ++i) {
      const QJsonObject page = pageOf(record, pages[c][i]);
      if (i > 0) {
        EXPECT_TRUE(page.value(QStringLiteral("chapterText")).isNull()) << "continuation page";
      }
      const std::vector<int> rows = toInts(page.value(QStringLiteral("tableRows")));
      if (chapters[c].HtmlTableRows.empty()) {
        EXPECT_TRUE(rows.empty());
      } else {
        EXPECT_EQ(rows, std::vector<int>{chapters[c].HtmlTableRows[i]}) << "page " << pages[c][i];
      }
      const QJsonArray images = page.value(QStringLiteral("images")).toArray();
      ASSERT_EQ(images.size(), chapters[c].Picture ? 1 : 0);
      for (const QJsonValue& image : images) {
        const QJsonObject img = image.toObject();
        SCOPED_TRACE(img.value(QStringLiteral("src")).toString().toStdString());
        EXPECT_GT(img.value(QStringLiteral("naturalWidth")).toInt(), 0);
        EXPECT_EQ(img.value(QStringLiteral("decodedWidth")).toInt(),
                  img.value(QStringLiteral("naturalWidth")).toInt());
        // Pictures are shown at 90 % of a 1920-pixel screen, or less in a
        // narrower window: the harness's frame is 1280 pixels wide, and the
        // page's body keeps the browser's margins of 8 pixels each side.
        EXPECT_EQ(img.value(QStringLiteral("shownWidth")).toDouble(),
                  std::min(1728.0, page.value(QStringLiteral("viewWidth")).toDouble() - 16));
      }
    }
  }
  EXPECT_EQ(toInts(pageOf(record, 6).value(QStringLiteral("tableColumns"))), std::vector<int>{8});
}

// The navigation bars at the top and bottom of the pages.
void expectNavigationBars(const QJsonObject& record) {
  const auto bars = [&record](int n) {
    std::vector<QStringList> result;
    for (const QJsonValue& bar : pageOf(record, n).value(QStringLiteral("bars")).toArray())
      result.push_back(toStrings(bar));
    return result;
  };
  QStringList first{QStringLiteral("Content"), QStringLiteral("(1)")};
  for (int p = 2; p <= 10; ++p)
    first << QString::number(p);
  first << QStringLiteral("Next") << QStringLiteral("Last");
  QStringList last{QStringLiteral("Content"), QStringLiteral("First"), QStringLiteral("Previous")};
  for (int p = 1; p <= 9; ++p)
    last << QString::number(p);
  last << QStringLiteral("(10)");
  // The title page has no place for a bar at the top: only the bottom one.
  EXPECT_EQ(bars(1), (std::vector<QStringList>{first}));
  EXPECT_EQ(bars(10), (std::vector<QStringList>{last, last}));
  // A continuation page of the long table has both bars too.
  EXPECT_EQ(bars(7).size(), 2u);
  EXPECT_TRUE(bars(7).front().contains(QStringLiteral("(7)")));
}

// Chromium opens every page of the report by its links: every link target
// exists, the style sheet applies, every image decodes, and every chapter
// has its title and its table rows where they belong.
TEST_F(HtmlReport, BrowserOpensEveryPageWithItsLinksImagesAndTables) {
  try {
    Record();
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  expectLinksResolve(Record());
  expectHeadersAndStyleSheet(Record());
  expectChapters(Record());
  expectNavigationBars(Record());
}

}  // namespace
