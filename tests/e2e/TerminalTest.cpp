// reportgen-batch on a terminal of its own: the progress bar (or none with
// --quiet), and Ctrl+C at every moment of a run: it stops there at once,
// says what the report holds, and the report holds exactly that.

#include <signal.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include "common/PdfClients.h"
#include "e2e/BatchFixture.h"
#include "e2e/PageTexts.h"
#include "e2e/TerminalRun.h"

namespace {

class Terminal : public TBatchFixture {};

// A stop is expected within half a second; a sanitizer build on a machine
// whose cores are busy with other work may take many times that, but
// nowhere near the whole run it once took.
constexpr qint64 kStopLimitMs = 10000;

// A table long enough that a stop in its reading or drawing leaves most of
// it undone (10 MB).
QByteArray longTable(int rows) {
  QByteArray data = "Row\tName\tValue\tRatio\r\n";
  data.reserve(rows * 36);
  for (int i = 1; i <= rows; ++i)
    data += QByteArray::number(i) + "\tItem " + QByteArray::number(i) + '\t' +
            QByteArray::number(i * 3) + '\t' + QByteArray::number(i / 7.0, 'f', 3) + "\r\n";
  return data;
}

// A short table, a long one and another short one.
QString threeTables(TBatchWorkspace& w) {
  return w.MakeContent(
      QStringLiteral("c"),
      {{QStringLiteral("Opening table"), QStringLiteral("tables/first.txt"),
        TableFile({{QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("1"), QStringLiteral("2")}})},
       {QStringLiteral("Long table"), QStringLiteral("tables/long.txt"), longTable(300000)},
       {QStringLiteral("Closing table"), QStringLiteral("tables/last.txt"),
        TableFile({{QStringLiteral("C"), QStringLiteral("D")},
                   {QStringLiteral("3"), QStringLiteral("4")}})}});
}

struct TStopped {
  int ExitCode = 0;
  QString Screen;
  QString Message;    // the last line from the program
  qint64 StopMs = 0;  // from the signal to the end of the program
};

// Where the program is held while the signals are sent: at its write to
// the terminal that shows Text (the progress line of a step that has just
// begun, so the program is inside that step), or at its opening of a file
// whose path holds Text.
struct THold {
  enum TAt { atWrite, atOpen } At;
  QByteArray Text;
};

// Runs the batch tool on a terminal, holds it as hold says, and sends
// signals (SIGINT is Ctrl+C) while it is held, so that they all reach it
// there.
TStopped stopRun(const QStringList& arguments, const THold& hold, const QList<int>& signalsToSend) {
  TTerminalRun run(testsupport::ProgramPath(QStringLiteral("reportgen-batch")), arguments, 80,
                   true);
  TStopped result;
  const bool held =
      hold.At == THold::atWrite ? run.HoldAtWrite(hold.Text) : run.HoldAtOpen(hold.Text);
  if (!held) {
    result.ExitCode = run.Wait(600000);
    result.Screen = QString::fromUtf8(run.Screen());
    ADD_FAILURE() << "never came to " << hold.Text.toStdString() << ":\n"
                  << result.Screen.toStdString();
    return result;
  }
  for (const int number : signalsToSend)
    run.Signal(number);
  // SIGKILL ends the program at once, held or not.
  for (const int number : signalsToSend) {
    if (number != SIGKILL) {
      EXPECT_TRUE(run.WaitUntilPending(number, 60000)) << "signal " << number;
    }
  }
  QElapsedTimer timer;
  timer.start();
  run.Release();
  result.ExitCode = run.Wait(600000);
  result.StopMs = timer.elapsed();
  result.Screen = QString::fromUtf8(run.Screen());
  // The echoed "^C" and the erasing of the bar's line aside.
  QString shown = result.Screen;
  shown.remove(QStringLiteral("\x1b[K")).remove(QStringLiteral("^C"));
  const QStringList lines =
      shown.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
  for (const QString& line : lines)
    if (line.startsWith(QStringLiteral("reportgen-batch: "))) result.Message = line;
  return result;
}

QStringList outlineTitles(const QString& pdf) {
  QStringList titles;
  for (const QJsonValue& entry : pdfclients::Json(pdf).value(QStringLiteral("outlines")).toArray())
    titles << entry.toObject().value(QStringLiteral("title")).toString();
  return titles;
}

// The numbers of the long table's rows in the report, in order.
QList<int> itemsIn(const QString& pdf) {
  QList<int> items;
  QRegularExpressionMatchIterator it =
      QRegularExpression(QStringLiteral("Item (\\d+)")).globalMatch(pdfclients::Text(pdf));
  while (it.hasNext())
    items << it.next().captured(1).toInt();
  return items;
}

TEST_F(Terminal, CtrlCAtStartUpEndsAtOnceAndWritesNothing) {
  // Ctrl+C as the index is opened.
  const QString index = threeTables(*this);
  const TStopped run = stopRun(Arguments(index), {THold::atOpen, "c/content.xml"}, {SIGINT});
  EXPECT_EQ(run.ExitCode, 130) << run.Screen.toStdString();
  EXPECT_EQ(run.Message,
            QStringLiteral("reportgen-batch: stopped before the report was begun; nothing was "
                           "written"))
      << run.Screen.toStdString();
  EXPECT_LT(run.StopMs, kStopLimitMs);
  EXPECT_TRUE(QDir(OutputDir()).isEmpty());
}

// Ctrl+C while the long table is read or drawn, and SIGTERM while it is
// drawn: the long chapter ends there, the closing one is missing.
TEST_F(Terminal, AStopWhileATableIsReadOrDrawnCutsItThereAndSaysSo) {
  const QString index = threeTables(*this);
  struct TCase {
    const char* Name;
    QByteArray HeldAt;  // the progress line of the step just begun
    int Signal;
    int ExitCode;
  };
  const TCase cases[] = {
      {"Ctrl+C while read", "Long table reading", SIGINT, 130},
      {"Ctrl+C while drawn", "/300,000 rows", SIGINT, 130},
      {"SIGTERM while drawn", "/300,000 rows", SIGTERM, 143},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString name = QStringLiteral("Cut%1").arg(++n);
    const QString pdf = Output(name + QStringLiteral(".pdf"));
    const TStopped run =
        stopRun(Arguments(index, name) << QStringLiteral("--format") << QStringLiteral("pdf"),
                {THold::atWrite, c.HeldAt}, {c.Signal});
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Screen.toStdString();
    EXPECT_LT(run.StopMs, kStopLimitMs);
    EXPECT_FALSE(run.Screen.contains(pdf + QStringLiteral("\r\n"))) << "not offered as finished";
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << run.Screen.toStdString();
    EXPECT_EQ(outlineTitles(pdf),
              (QStringList{QStringLiteral("Opening table"), QStringLiteral("Long table")}));

    const QRegularExpressionMatch cut =
        QRegularExpression(
            QStringLiteral("^reportgen-batch: stopped in chapter 2 of 3 \"Long table\" after "
                           "([\\d,]+) of 300,000 rows; the report \"(.*)\" holds chapters 1 to "
                           "2, the last one cut after that row$"))
            .match(run.Message);
    const QList<int> items = itemsIn(pdf);
    if (c.HeldAt.contains("reading")) {
      EXPECT_EQ(run.Message,
                QStringLiteral("reportgen-batch: stopped in chapter 2 of 3 \"Long table\" while "
                               "its table was read; the report \"%1\" holds chapters 1 to 2, the "
                               "last one without its table")
                    .arg(pdf));
      EXPECT_TRUE(items.isEmpty()) << "rows of the table that was still being read";
    } else {
      ASSERT_TRUE(cut.hasMatch()) << run.Message.toStdString();
      EXPECT_EQ(cut.captured(2), pdf);
      const int drawn = cut.captured(1).remove(QLatin1Char(',')).toInt();
      ASSERT_FALSE(items.isEmpty());
      EXPECT_EQ(items.size(), drawn);
      EXPECT_EQ(items.last(), drawn);
    }
    // No empty page after the last chapter: the last page shows the long
    // table's chapter and carries its own number.
    const std::vector<QStringList> pages = PageLines(pdfclients::Text(pdf));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().value(pages.back().size() - 1), QString::number(pages.size()));
  }
}

TEST_F(Terminal, CtrlCBetweenChaptersEndsWithTheLastWholeChapter) {
  // Picture chapters: the stop is seen when the next chapter begins.
  const QByteArray png = testsupport::ReadFile(
      QStringLiteral(REPORTGEN_EXAMPLES "/dam-report/pictures/pore_pressure.png"));
  std::vector<TTestChapter> chapters;
  for (int i = 1; i <= 300; ++i)
    chapters.push_back(
        {QStringLiteral("Picture %1").arg(i), QStringLiteral("pictures/p%1.png").arg(i), png});
  const QString index = MakeContent(QStringLiteral("p"), chapters);
  const QString pdf = Output(QStringLiteral("Dam.pdf"));
  const TStopped run =
      stopRun(Arguments(index) << QStringLiteral("--format") << QStringLiteral("pdf"),
              {THold::atWrite, "] 20/300"}, {SIGINT});
  EXPECT_EQ(run.ExitCode, 130) << run.Screen.toStdString();
  EXPECT_LT(run.StopMs, kStopLimitMs);
  const QRegularExpressionMatch after =
      QRegularExpression(QStringLiteral("^reportgen-batch: stopped after chapter (\\d+) of 300 "
                                        "\"Picture \\1\"; the report \"(.*)\" holds chapters 1 "
                                        "to \\1$"))
          .match(run.Message);
  ASSERT_TRUE(after.hasMatch()) << run.Message.toStdString();
  EXPECT_EQ(after.captured(2), pdf);
  const int last = after.captured(1).toInt();
  const QStringList titles = outlineTitles(pdf);
  ASSERT_EQ(titles.size(), last);
  EXPECT_EQ(titles.last(), QStringLiteral("Picture %1").arg(last));
  EXPECT_EQ(pdfclients::Info(pdf).value(QStringLiteral("Pages")), QString::number(last + 1));
}

// A second stop request gives up at once: no report, no reserved name, no
// temporary file; the earlier report stays as it was. (Two Ctrl+C typed at
// once may reach the program as one signal; SIGINT and SIGTERM sent at once
// never do.)
TEST_F(Terminal, ASecondStopRequestGivesUpAndLeavesNothingBehind) {
  const QString index = threeTables(*this);
  testsupport::WriteFile(Output(QStringLiteral("Dam.pdf")), "%PDF-1.4\n% earlier\n%%EOF\n");
  const TStopped run =
      stopRun(Arguments(index) << QStringLiteral("--format") << QStringLiteral("pdf")
                               << QStringLiteral("--if-exists") << QStringLiteral("rename"),
              {THold::atWrite, "/300,000 rows"}, {SIGINT, SIGTERM});
  EXPECT_EQ(run.ExitCode, 130) << run.Screen.toStdString();
  EXPECT_LT(run.StopMs, kStopLimitMs);
  EXPECT_EQ(run.Message, QStringLiteral("reportgen-batch: stopped at once; no report was written"))
      << run.Screen.toStdString();
  EXPECT_EQ(QDir(OutputDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Dam.pdf")});
  EXPECT_EQ(testsupport::ReadFile(Output(QStringLiteral("Dam.pdf"))),
            QByteArray("%PDF-1.4\n% earlier\n%%EOF\n"));
}

// The lines of a terminal screen as the user sees them: what a carriage
// return or an erase left, without the escape sequences.
QStringList visibleLines(const QByteArray& screen) {
  QString text = QString::fromUtf8(screen);
  text.remove(QStringLiteral("\x1b[K"));
  QStringList lines;
  for (const QString& line : text.split(QStringLiteral("\r\n")))
    for (const QString& part : line.split(QLatin1Char('\r')))
      lines << part;
  return lines;
}

// On a terminal the bar shows a long title shortened to its first word and
// its end, never wraps a narrow terminal's line and is gone after the run;
// --quiet shows nothing at all.
TEST_F(Terminal, ProgressBarFitsTheTerminalUnlessQuiet) {
  const QString title =
      QStringLiteral("Results of the long-term settlement survey, stations 1 to 12");
  ASSERT_EQ(title.size(), 60);
  const std::vector<TTestChapter> chapters = {
      {title, QStringLiteral("tables/t.txt"), TableFile({{QStringLiteral("A")}})}};
  const QString shown = title.left(8) + QStringLiteral("...") + title.right(43);

  TTerminalRun shownRun(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                        Arguments(MakeContent(QStringLiteral("a"), chapters), QStringLiteral("A"))
                            << QStringLiteral("--format") << QStringLiteral("pdf"),
                        120);
  EXPECT_EQ(shownRun.Wait(60000), 0);
  EXPECT_TRUE(shownRun.Screen().contains(QStringLiteral("] 1/1 %1").arg(shown).toUtf8()))
      << shownRun.Screen().toStdString();
  // The bar's line is erased before the report's path is printed.
  EXPECT_TRUE(shownRun.Screen().endsWith(
      ("\r\x1b[K" + Output(QStringLiteral("A.pdf")) + QStringLiteral("\r\n")).toUtf8()))
      << shownRun.Screen().toStdString();

  TTerminalRun narrowRun(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                         Arguments(MakeContent(QStringLiteral("n"), chapters), QStringLiteral("N"))
                             << QStringLiteral("--format") << QStringLiteral("pdf"),
                         40);
  EXPECT_EQ(narrowRun.Wait(60000), 0);
  for (const QString& line : visibleLines(narrowRun.Screen()))
    if (line.startsWith(QLatin1Char('['))) {
      EXPECT_LT(line.size(), 40) << line.toStdString();
    }

  TTerminalRun quietRun(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                        Arguments(MakeContent(QStringLiteral("b"), chapters), QStringLiteral("B"))
                            << QStringLiteral("--format") << QStringLiteral("pdf")
                            << QStringLiteral("--quiet"));
  EXPECT_EQ(quietRun.Wait(60000), 0);
  EXPECT_TRUE(quietRun.Screen().isEmpty()) << quietRun.Screen().toStdString();
  EXPECT_TRUE(QFileInfo(Output(QStringLiteral("B.pdf"))).isFile());
}

}  // namespace

namespace {

// The long table alone, as a content of its own.
QString longTableContent(TBatchWorkspace& w, const QString& folder) {
  return w.MakeContent(folder, {{QStringLiteral("Long table"), QStringLiteral("tables/long.txt"),
                                 longTable(300000)}});
}

// The hidden and temporary files a run may leave in a folder.
QStringList leftovers(const QString& folder, const QStringList& expected) {
  QStringList entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : expected)
    entries.removeAll(name);
  return entries;
}

// A report as its reader finds it: the file, or every file of the folder
// with its place in it.
QByteArray reportAsFound(const QString& report) {
  if (!QFileInfo(report).isDir()) return testsupport::ReadFile(report);
  QByteArray found;
  QDirIterator it(report, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  QStringList paths;
  while (it.hasNext())
    paths << it.next();
  paths.sort();
  for (const QString& path : paths)
    found += path.toUtf8() + '\n' +
             (QFileInfo(path).isFile() ? testsupport::ReadFile(path) : QByteArray()) + '\n';
  return found;
}

// The report of a run named name in format, in the output folder.
QString reportOf(const QString& folder, const QString& name, const char* format) {
  return QDir(folder).filePath(QLatin1String(format) == QLatin1String("html")
                                   ? name
                                   : name + QLatin1Char('.') + QLatin1String(format));
}

TEST_F(Terminal, AStoppedOverwriteKeepsTheEarlierReportAndWritesTheCutOneBeside) {
  const QString index = longTableContent(*this, QStringLiteral("c"));
  const QString small = MakeContent(QStringLiteral("s"),
                                    {{QStringLiteral("Small"), QStringLiteral("tables/small.txt"),
                                      TableFile({{QStringLiteral("A")}, {QStringLiteral("1")}})}});
  for (const char* format : {"pdf", "rtf", "html"})
    for (const int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::string(format) + (signal == SIGINT ? " Ctrl+C" : " SIGTERM"));
      QDir(OutputDir()).removeRecursively();
      QDir().mkpath(OutputDir());
      const QString name = QStringLiteral("big");
      const QString earlier = reportOf(OutputDir(), name, format);
      const QString cut = reportOf(OutputDir(), name + QStringLiteral("_1"), format);
      ASSERT_EQ(
          Batch(Arguments(small, name) << QStringLiteral("--format") << QString::fromLatin1(format))
              .ExitCode,
          0);
      const QByteArray before = reportAsFound(earlier);
      const TStopped run = stopRun(
          Arguments(index, name) << QStringLiteral("--format") << QString::fromLatin1(format)
                                 << QStringLiteral("--if-exists") << QStringLiteral("overwrite"),
          {THold::atWrite, "/300,000 rows"}, {signal});
      EXPECT_EQ(run.ExitCode, 128 + signal) << run.Screen.toStdString();
      EXPECT_EQ(reportAsFound(earlier), before) << "the earlier report changed";
      EXPECT_TRUE(
          run.Message.contains(QStringLiteral("the report \"%1\" holds chapter 1").arg(cut)))
          << run.Message.toStdString();
      EXPECT_TRUE(run.Message.endsWith(
          QStringLiteral("; the earlier report \"%1\" is kept as it was").arg(earlier)))
          << run.Message.toStdString();
      EXPECT_TRUE(reportAsFound(cut).contains("Long table")) << "no cut report";
      EXPECT_EQ(leftovers(OutputDir(), {QFileInfo(earlier).fileName(), QFileInfo(cut).fileName()}),
                QStringList());
    }
}

// A run killed outright leaves nothing that stands in the next one's way:
// its reserved name is free again and no temporary file stays behind.
TEST_F(Terminal, AKilledRunLeavesNothingThatBlocksTheNext) {
  const QString index = longTableContent(*this, QStringLiteral("k"));
  const QString small = MakeContent(QStringLiteral("s"),
                                    {{QStringLiteral("Small"), QStringLiteral("tables/small.txt"),
                                      TableFile({{QStringLiteral("A")}, {QStringLiteral("1")}})}});
  for (const char* format : {"pdf", "rtf", "html"})
    for (const bool overwrite : {false, true}) {
      SCOPED_TRACE(std::string(format) + (overwrite ? ", over an earlier report" : ""));
      QDir(OutputDir()).removeRecursively();
      QDir().mkpath(OutputDir());
      const QString report = reportOf(OutputDir(), QStringLiteral("Dam"), format);
      const QStringList formatArguments{QStringLiteral("--format"), QString::fromLatin1(format)};
      QStringList arguments = Arguments(index, QStringLiteral("Dam")) + formatArguments;
      QByteArray earlier;
      if (overwrite) {
        ASSERT_EQ(Batch(Arguments(small, QStringLiteral("Dam")) + formatArguments).ExitCode, 0);
        earlier = reportAsFound(report);
        arguments << QStringLiteral("--if-exists") << QStringLiteral("overwrite");
      }
      const TStopped killed = stopRun(arguments, {THold::atWrite, "/300,000 rows"}, {SIGKILL});
      EXPECT_EQ(killed.ExitCode, -SIGKILL);
      if (overwrite) {
        EXPECT_EQ(reportAsFound(report), earlier) << "the earlier report changed";
      }
      // The next run finds the name free, or replaces the earlier report.
      const testsupport::TRunResult next = Batch(arguments);
      EXPECT_EQ(next.ExitCode, 0) << next.Stderr.toStdString();
      EXPECT_EQ(QString::fromUtf8(next.Stdout).trimmed(), report);
      EXPECT_EQ(leftovers(OutputDir(), {QFileInfo(report).fileName()}), QStringList());
    }
}

}  // namespace
