// Hostile content indexes and table files: huge indexes, chapter files that
// are no regular files, a sparse table of 2 GB, a table line of 50 MB and
// table rows of more cells than a page can show.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/TestSupport.h"
#include "hostile/HostileFiles.h"
#include "hostile/HostileWorkspace.h"

namespace {

TEST(HostileContent, AnIndexOfAHundredThousandChaptersIsEstimatedAndRendered) {
  THostileWorkspace w;
  w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
  std::vector<std::pair<QString, QString>> chapters;
  chapters.reserve(100000);
  for (int i = 1; i <= 100000; ++i)
    chapters.emplace_back(QStringLiteral("Chapter %1").arg(i), QStringLiteral("tables/t.txt"));
  w.WriteIndex(chapters);

  const THostileWorkspace::TRun estimate = w.Batch({QStringLiteral("--estimate")});
  ExpectSuccess(estimate);
  EXPECT_EQ(QString::fromUtf8(estimate.Stdout).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(),
            2)
      << estimate.Stdout.toStdString();

  // Every chapter makes a page; memory stays that of one page at a time.
  const THostileWorkspace::TRun run = RunGuarded(w, QStringLiteral("rtf"));
  ExpectSuccess(run);
  const QByteArray rtf = testsupport::ReadFile(w.ReportPath(QStringLiteral("rtf")));
  EXPECT_EQ(rtf.count("\\outlinelevel0 {\\*\\bkmkstart _Toc"), 100000);
  EXPECT_TRUE(rtf.contains("Chapter 100000{\\*\\bkmkend _Toc100000}\\par"));
  // The contents list them all, each with its page (the title page and the
  // contents' pages come first).
  EXPECT_EQ(rtf.count("PAGEREF _Toc"), 100000);
  const QByteArray lastSlot = "PAGEREF _Toc100000 \\\\h }{\\fldrslt ";
  const qsizetype at = rtf.indexOf(lastSlot);
  ASSERT_GE(at, 0);
  EXPECT_GT(rtf.mid(at + lastSlot.size(), 10).trimmed().toInt(), 100000);
  EXPECT_FALSE(QFileInfo::exists(w.ContentDir())) << "a complete run removes the content";
}

struct TNotAFile {
  const char* Name;
  const char* File;  // relative to the content directory
  bool Fifo;         // else a directory
  const char* Format;
  int ExitCode;  // a table that is no file is a missing table; a picture is an error
};

class ChapterFilesThatAreNoRegularFiles : public ::testing::TestWithParam<TNotAFile> {};

TEST_P(ChapterFilesThatAreNoRegularFiles, AreMissingTablesOrFailingPicturesAndNeverBlock) {
  const TNotAFile& c = GetParam();
  THostileWorkspace w;
  const QString file = QString::fromLatin1(c.File);
  w.Write(QStringLiteral("content/tables/before.txt"), hostilefiles::Table(3));
  if (c.Fifo)
    w.MakeFifo(QStringLiteral("content/") + file);
  else
    QDir().mkpath(w.Path(QStringLiteral("content/") + file));
  w.WriteIndex({{QStringLiteral("Before"), QStringLiteral("tables/before.txt")},
                {QStringLiteral("Not a file"), file}});
  const QString format = QString::fromLatin1(c.Format);
  const THostileWorkspace::TRun run = RunGuarded(w, format);
  if (c.ExitCode == 0) {
    ExpectSuccessWarningOf(run, {w.Path(QStringLiteral("content/") + file)});
    EXPECT_TRUE(QFileInfo::exists(w.ReportPath(format)));
  } else {
    ExpectFailureNaming(run, c.ExitCode, w.Path(QStringLiteral("content/") + file));
    EXPECT_TRUE(QFileInfo::exists(w.IndexFile())) << "the content stays after a failure";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChapterFilesThatAreNoRegularFiles,
    ::testing::Values(TNotAFile{"table_directory", "tables/folder.txt", false, "rtf", 0},
                      TNotAFile{"table_fifo", "tables/pipe.txt", true, "pdf", 0},
                      TNotAFile{"png_directory", "pictures/folder.png", false, "rtf", 1},
                      TNotAFile{"png_fifo", "pictures/pipe.png", true, "pdf", 1},
                      TNotAFile{"png_fifo_rtf", "pictures/pipe.png", true, "rtf", 1},
                      TNotAFile{"metafile_fifo_html", "pictures/pipe.wmf", true, "html", 1}),
    [](const ::testing::TestParamInfo<TNotAFile>& info) { return std::string(info.param.Name); });

// A table file of 2 GB without a line end (a sparse file of zero bytes): its
// first line alone is beyond what any page can show. The run ends at once
// with an error naming the file, rather than decoding gigabytes first.
TEST(HostileContent, ASparseTwoGigabyteTableEndsTheRunNamingTheFile) {
  THostileWorkspace w;
  const QString big = w.Path(QStringLiteral("content/tables/big.txt"));
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(2LL << 30));
  }
  w.Write(QStringLiteral("content/tables/small.txt"), hostilefiles::Table(3));
  w.WriteIndex({{QStringLiteral("Small"), QStringLiteral("tables/small.txt")},
                {QStringLiteral("Big"), QStringLiteral("tables/big.txt")}});
  for (const char* format : {"rtf", "html"}) {
    SCOPED_TRACE(format);
    const THostileWorkspace::TRun run = RunGuarded(w, QString::fromLatin1(format));
    ExpectFailureNaming(run, 1, big);
    EXPECT_TRUE(run.Stderr.contains("chapter \"Big\"")) << run.Stderr.toStdString();
  }
  EXPECT_EQ(QFileInfo(big).size(), 2LL << 30) << "the content stays";

  // Without an earlier report, a failed run leaves no trace of one.
  const THostileWorkspace::TRun fresh =
      w.Batch({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("--name"),
               QStringLiteral("Fresh")});
  EXPECT_EQ(fresh.ExitCode, 1);
  EXPECT_EQ(QDir(w.Path(QStringLiteral("out"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            (QStringList{QStringLiteral("Hostile"), QStringLiteral("Hostile.rtf"),
                         QStringLiteral("unrelated.txt")}));
}

TEST(HostileContent, ATableLineOfFiftyMegabytesIsRendered) {
  THostileWorkspace w;
  const QByteArray cell(50 << 20, 'y');
  w.Write(QStringLiteral("content/tables/long.txt"), "Name\tValue\r\nlong\t" + cell + "\r\n");
  w.WriteIndex({{QStringLiteral("Long line"), QStringLiteral("tables/long.txt")}});
  const THostileWorkspace::TRun run = RunGuarded(w, QStringLiteral("html"));
  ExpectSuccess(run);
  qsizetype letters = 0;
  QDirIterator pages(w.ReportPath(QStringLiteral("html")), {QStringLiteral("*.html")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (pages.hasNext())
    letters += testsupport::ReadFile(pages.next()).count('y');
  EXPECT_GE(letters, cell.size()) << "the whole cell is in the report";
}

// A table line of cells, each "x".
QByteArray wideRow(int cells) {
  QByteArray line = "\xEF\xBB\xBF";
  line.reserve(cells * 2 + 5);
  for (int i = 0; i < cells; ++i)
    line += "x\t";
  return line + "\r\n";
}

// A row of more columns than a page of the RTF or PDF report can show (one
// pixel each), or than Word shows in a DOCX report (63), is refused while the
// table is read, before the row is split into cells: one line naming the
// chapter, the file and the number of columns; the content and an earlier
// report stay. A row of as many columns as the page's pixels is drawn, and
// one of 63 columns is a DOCX table of 63 columns.
TEST(HostileContent, ATableRowOfMoreColumnsThanThePageShowsEndsTheRun) {
  THostileWorkspace w;
  w.Write(QStringLiteral("content/tables/small.txt"), hostilefiles::Table(3));
  w.WriteIndex({{QStringLiteral("Small"), QStringLiteral("tables/small.txt")},
                {QStringLiteral("Wide"), QStringLiteral("tables/wide.txt")}});
  const QString wide = w.Path(QStringLiteral("content/tables/wide.txt"));
  const auto refused = [&](const char* format, int cells) {
    SCOPED_TRACE(std::string(format) + ", " + std::to_string(cells) + " cells");
    w.Write(QStringLiteral("content/tables/wide.txt"), wideRow(cells));
    const THostileWorkspace::TRun run = RunGuarded(w, QString::fromLatin1(format));
    ExpectFailureNaming(run, 1, wide);
    for (const QString& part :
         {QStringLiteral("chapter \"Wide\""), QStringLiteral("has %1 columns").arg(cells)})
      EXPECT_TRUE(QString::fromUtf8(run.Stderr).contains(part)) << run.Stderr.toStdString();
    EXPECT_TRUE(QFileInfo::exists(wide)) << "the content stays";
    return QRegularExpression(QStringLiteral("at most (\\d+) columns"))
        .match(QString::fromUtf8(run.Stderr))
        .captured(1)
        .toInt();
  };
  refused("rtf", 1000000);
  const int limit = refused("pdf", 1000000);
  ASSERT_GT(limit, 100);
  refused("pdf", limit + 1);
  // As many columns as the page can show are drawn; those that run past the
  // paper's edge are cut there, and the run says so.
  w.Write(QStringLiteral("content/tables/wide.txt"), wideRow(limit));
  ExpectSuccessWarningOf(RunGuarded(w, QStringLiteral("pdf")),
                         {QStringLiteral("cells reach past the paper's edge")});

  // The run above removed the content.
  w.Write(QStringLiteral("content/tables/small.txt"), hostilefiles::Table(3));
  w.WriteIndex({{QStringLiteral("Small"), QStringLiteral("tables/small.txt")},
                {QStringLiteral("Wide"), QStringLiteral("tables/wide.txt")}});
  EXPECT_EQ(refused("docx", 64), 63);
  // A line of 25 million cells is refused before it is split into cells.
  EXPECT_EQ(refused("docx", 25000000), 63);
  w.Write(QStringLiteral("content/tables/wide.txt"), wideRow(63));
  ExpectSuccess(RunGuarded(w, QStringLiteral("docx")));
  const testsupport::TRunResult body = testsupport::Run(
      QStringLiteral("unzip"), {QStringLiteral("-p"), w.ReportPath(QStringLiteral("docx")),
                                QStringLiteral("word/document.xml")});
  EXPECT_EQ(body.Stdout.count("<w:gridCol "), 63 + 2) << "the wide table and the small one";
}

// HTML shows any number of columns: a row of 200,000 cells is one table row.
TEST(HostileContent, AnHtmlTableRowOfTwoHundredThousandCellsIsRendered) {
  THostileWorkspace w;
  w.Write(QStringLiteral("content/tables/wide.txt"), wideRow(200000));
  w.WriteIndex({{QStringLiteral("Wide"), QStringLiteral("tables/wide.txt")}});
  ExpectSuccess(RunGuarded(w, QStringLiteral("html")));
  const QByteArray page = testsupport::ReadFile(w.ReportPath(QStringLiteral("html")) +
                                                QStringLiteral("/content/index2.html"));
  EXPECT_EQ(page.count("<TD"), 200000);
  EXPECT_EQ(page.count("> x </p>"), 200000);
  EXPECT_TRUE(page.endsWith("</DIV>\r\n\r\n</BODY>\r\n"));
}

}  // namespace
