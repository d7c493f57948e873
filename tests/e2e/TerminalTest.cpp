// reportgen-batch on a terminal of its own: the progress bar (or none with
// --quiet), and Ctrl+C during a long table, which stops the run after that
// chapter, writes what was rendered and exits with 130.

#include <QFileInfo>
#include <QJsonArray>

#include "docengine/PdfClients.h"
#include "e2e/BatchFixture.h"
#include "e2e/PageTexts.h"
#include "e2e/TerminalRun.h"

namespace {

class Terminal : public TBatchFixture {};

// A table long enough that loading it takes a noticeable time (10 MB).
QByteArray longTable(int rows) {
  QByteArray data = "Row\tName\tValue\tRatio\r\n";
  data.reserve(rows * 36);
  for (int i = 1; i <= rows; ++i)
    data += QByteArray::number(i) + "\tItem " + QByteArray::number(i) + '\t' +
            QByteArray::number(i * 3) + '\t' + QByteArray::number(i / 7.0, 'f', 3) + "\r\n";
  return data;
}

struct TInterrupted {
  int ExitCode = 0;
  QString Screen;
  QString Pdf;
};

// A PDF report of a short table, a long one and another short one, with
// Ctrl+C typed while the long table loads.
TInterrupted interruptLongTable(TBatchWorkspace& w) {
  const QString index = w.MakeContent(
      QStringLiteral("c"),
      {{QStringLiteral("Opening table"), QStringLiteral("tables/first.txt"),
        TableFile({{QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("1"), QStringLiteral("2")}})},
       {QStringLiteral("Long table"), QStringLiteral("tables/long.txt"), longTable(300000)},
       {QStringLiteral("Closing table"), QStringLiteral("tables/last.txt"),
        TableFile({{QStringLiteral("C"), QStringLiteral("D")},
                   {QStringLiteral("3"), QStringLiteral("4")}})}});
  TTerminalRun run(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                   w.Arguments(index) << QStringLiteral("--format") << QStringLiteral("pdf")
                                      << QStringLiteral("--keep-content"));
  TInterrupted result;
  result.Pdf = w.Output(QStringLiteral("Dam.pdf"));
  // The progress bar names the chapter being rendered; the long table is
  // still loading when Ctrl+C arrives (were it not, the run would only take
  // longer: the stop still comes after that chapter).
  if (run.WaitFor("] 2/3 Long table", 60000)) run.Type("\x03");
  result.ExitCode = run.Wait(600000);
  result.Screen = QString::fromUtf8(run.Screen());
  return result;
}

QStringList outlineTitles(const QString& pdf) {
  QStringList titles;
  for (const QJsonValue& entry : pdfclients::Json(pdf).value(QStringLiteral("outlines")).toArray())
    titles << entry.toObject().value(QStringLiteral("title")).toString();
  return titles;
}

TEST_F(Terminal, CtrlCStopsAfterTheCurrentChapterAndWritesWhatWasRendered) {
  const TInterrupted run = interruptLongTable(*this);
  EXPECT_EQ(run.ExitCode, 130) << run.Screen.toStdString();
  EXPECT_TRUE(run.Screen.contains(QStringLiteral("] 1/3 Opening table")))
      << run.Screen.toStdString();
  EXPECT_TRUE(run.Screen.contains(
      QStringLiteral("stopped; the report \"%1\" holds the chapters rendered so far").arg(run.Pdf)))
      << run.Screen.toStdString();
  EXPECT_FALSE(run.Screen.contains(run.Pdf + QStringLiteral("\r\n"))) << "not offered as finished";
  ASSERT_TRUE(QFileInfo(run.Pdf).isFile());
  EXPECT_EQ(outlineTitles(run.Pdf),
            (QStringList{QStringLiteral("Opening table"), QStringLiteral("Long table")}));
}

TEST_F(Terminal, StoppedReportEndsWithTheLastChapterRendered) {
  const TInterrupted run = interruptLongTable(*this);
  ASSERT_EQ(run.ExitCode, 130) << run.Screen.toStdString();
  // No empty page after the last chapter, and the last page carries its own
  // number.
  const std::vector<QStringList> pages = PageLines(pdfclients::Text(run.Pdf));
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.back().value(pages.back().size() - 1), QString::number(pages.size()))
      << "last page: " << pages.back().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(pages.back().contains(QStringLiteral("Long table")) ||
              pages.back().join(QLatin1Char(' ')).contains(QStringLiteral("Item")))
      << "the last page shows the long table's chapter";
}

// On a terminal the bar shows a long title shortened to its first word and
// its end; --quiet shows nothing at all.
TEST_F(Terminal, ProgressBarUnlessQuiet) {
  const QString title =
      QStringLiteral("Results of the long-term settlement survey, stations 1 to 12");
  ASSERT_EQ(title.size(), 60);
  const std::vector<TTestChapter> chapters = {
      {title, QStringLiteral("tables/t.txt"), TableFile({{QStringLiteral("A")}})}};
  const QString shown = title.left(8) + QStringLiteral("...") + title.right(43);

  TTerminalRun shownRun(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                        Arguments(MakeContent(QStringLiteral("a"), chapters), QStringLiteral("A"))
                            << QStringLiteral("--format") << QStringLiteral("pdf"));
  EXPECT_EQ(shownRun.Wait(60000), 0);
  EXPECT_TRUE(shownRun.Screen().contains(QStringLiteral("] 1/1 %1").arg(shown).toUtf8()))
      << shownRun.Screen().toStdString();
  EXPECT_TRUE(shownRun.Screen().contains(Output(QStringLiteral("A.pdf")).toUtf8()));

  TTerminalRun quietRun(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                        Arguments(MakeContent(QStringLiteral("b"), chapters), QStringLiteral("B"))
                            << QStringLiteral("--format") << QStringLiteral("pdf")
                            << QStringLiteral("--quiet"));
  EXPECT_EQ(quietRun.Wait(60000), 0);
  EXPECT_TRUE(quietRun.Screen().isEmpty()) << quietRun.Screen().toStdString();
  EXPECT_TRUE(QFileInfo(Output(QStringLiteral("B.pdf"))).isFile());
}

}  // namespace
