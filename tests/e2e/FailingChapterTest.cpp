// A chapter that cannot be rendered ends the run with exit code 1 and a
// message naming the chapter and the cause; the content stays for a retry.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/TestSupport.h"
#include "e2e/BatchFixture.h"
#include "e2e/TerminalRun.h"

namespace {

// Drives reportgen-batch into chapters it cannot render as asked, and checks the exit code, the
// messages and the files left behind. The first test feeds it broken pictures and a broken table
// cell and expects code 1, one line on stderr and nothing on stdout. The second holds a run in a
// terminal, removes a table and lets it go on, expecting code 0 with a warning or, with --strict,
// code 4 and no report. In both, the content's index must still exist afterwards.
class FailingChapter : public TBatchFixture {};

TEST_F(FailingChapter, EndsTheRunWithExitOneNamingChapterAndCause) {
  const TTestChapter good{QStringLiteral("Gauges"), QStringLiteral("tables/gauges.txt"),
                          TableFile({{QStringLiteral("Gauge")}, {QStringLiteral("G1")}})};
  // The same 3000 bytes on every run, between 0 and 250: 13 first, then 7932 % 251 = 151. A PNG
  // file begins with 137, so this is none, whatever the file name says.
  QByteArray garbage(3000, '\0');
  for (int i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  struct TCase {
    const char* Format;
    TTestChapter Broken;
    QString Cause;
  };
  // The bad picture and the bad table cell are each tried in two formats. For the cell "RGB 1, 2,
  // 3 px" the message must quote '3 px', the piece after the last comma.
  const std::vector<TCase> cases = {
      {"pdf",
       {QStringLiteral("Pore pressure plot"), QStringLiteral("pictures/plot.png"), garbage},
       QStringLiteral("neither a PNG image nor a Windows metafile")},
      {"html",
       {QStringLiteral("Pore pressure plot"), QStringLiteral("pictures/plot.wmf"), garbage},
       QStringLiteral("neither a PNG image nor a Windows metafile")},
      {"rtf",
       {QStringLiteral("Status lights"), QStringLiteral("tables/status.txt"),
        TableFile({{QStringLiteral("Case"), QStringLiteral("Status")},
                   {QStringLiteral("LC1"), QStringLiteral("RGB 1, 2, 3 px")}})},
       QStringLiteral("'3 px' is not a valid integer")},
      {"pdf",
       {QStringLiteral("Status lights"), QStringLiteral("tables/status.txt"),
        TableFile({{QStringLiteral("Case"), QStringLiteral("Status")},
                   {QStringLiteral("LC1"), QStringLiteral("RGB 1, 2, 3 px")}})},
       QStringLiteral("'3 px' is not a valid integer")},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1, %2").arg(QLatin1String(c.Format), c.Broken.File).toStdString());
    const QString folder = QStringLiteral("content%1").arg(++n);
    // The sound chapter comes first, so the failure strikes after one chapter is done, and the
    // message must not name that one.
    const QString index = MakeContent(folder, {good, c.Broken});
    const testsupport::TRunResult run =
        Batch(Arguments(index, QStringLiteral("Report%1").arg(n))
              << QStringLiteral("--format") << QString::fromLatin1(c.Format));
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Stdout.isEmpty()) << "a failed report is never offered as finished";
    const QStringList lines = OutputLines(run.Stderr);
    // An assertion that ends the test, since lines[0] is read below and an empty list has none.
    ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
    const QString brokenPath = Path(folder + QLatin1Char('/') + c.Broken.File);
    for (const QString& part :
         {QStringLiteral("chapter \"%1\"").arg(c.Broken.Title), brokenPath, c.Cause})
      EXPECT_TRUE(lines[0].contains(part))
          << lines[0].toStdString() << "\nshould name: " << part.toStdString();
    EXPECT_FALSE(lines[0].contains(good.Title)) << "the chapters before it rendered fine";
    EXPECT_TRUE(QFileInfo::exists(index)) << "the content directory stays after a failure";
    EXPECT_TRUE(QFileInfo::exists(brokenPath));
  }
}

}  // namespace

// A table removed while the run goes on (moved away, or taken by another
// run's clean-up) is told as a table missing at the start is: a warning and
// a chapter without its table, or with --strict an error that writes
// nothing; the content directory stays either way. The run is held at the
// first chapter's progress line while the second chapter's table goes.
TEST_F(FailingChapter, ATableGoneDuringTheRunIsToldAndStrictRefusesIt) {
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "--strict" : "without --strict");
    const QString folder = strict ? QStringLiteral("strict") : QStringLiteral("lenient");
    const QString index =
        MakeContent(folder, {{QStringLiteral("First"), QStringLiteral("tables/first.txt"),
                              TableFile({{QStringLiteral("A")}, {QStringLiteral("1")}})},
                             {QStringLiteral("Second"), QStringLiteral("tables/second.txt"),
                              TableFile({{QStringLiteral("B")}, {QStringLiteral("2")}})}});
    const QString gone = Path(folder + QStringLiteral("/tables/second.txt"));
    // --remove-content is passed so that the later check on the index means something: even when
    // asked to clean up, the run must keep content that lost a table.
    QStringList arguments = Arguments(index, folder)
                            << QStringLiteral("--format") << QStringLiteral("pdf")
                            << QStringLiteral("--remove-content");
    if (strict) arguments << QStringLiteral("--strict");
    TTerminalRun run(testsupport::ProgramPath(QStringLiteral("reportgen-batch")), arguments, 200,
                     true);
    // The order counts: removed before the start, the table would be missing from the outset, and
    // removed after the release, it might already have been read. The held text means chapter 1 of
    // 2, titled First.
    ASSERT_TRUE(run.HoldAtWrite("] 1/2 First")) << run.Screen().toStdString();
    ASSERT_TRUE(QFile::remove(gone));
    run.Release();
    const int exitCode = run.Wait(120000);
    const QString screen = QString::fromUtf8(run.Screen());
    // Both modes use these words and differ in what stands before them: "reportgen-batch: warning:
    // " or, with --strict, just "reportgen-batch: ". As the text must follow directly, neither
    // line can pass for the other.
    const QString warning =
        QStringLiteral(
            "chapter 2 \"Second\": the table file \"%1\" is gone or no regular file any "
            "more; the chapter has no table")
            .arg(gone);
    EXPECT_TRUE(screen.contains(warning)) << screen.toStdString();
    EXPECT_TRUE(QFileInfo::exists(index)) << "the content directory was removed";
    const QString pdf = Output(folder + QStringLiteral(".pdf"));
    if (strict) {
      EXPECT_EQ(exitCode, 4) << screen.toStdString();
      EXPECT_TRUE(screen.contains(QStringLiteral("reportgen-batch: ") + warning));
      EXPECT_FALSE(QFileInfo::exists(pdf));
    } else {
      EXPECT_EQ(exitCode, 0) << screen.toStdString();
      EXPECT_TRUE(screen.contains(QStringLiteral("reportgen-batch: warning: ") + warning));
      EXPECT_TRUE(QFileInfo(pdf).isFile());
    }
  }
}
