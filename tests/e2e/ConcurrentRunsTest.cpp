// Runs that meet: eight reportgen-batch runs started together into one
// folder, as a build server starts them. Each report name is taken by
// exactly one run, so no report is lost and none is two runs' bytes.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <map>
#include <memory>

#include "common/PdfClients.h"
#include "e2e/BatchFixture.h"

namespace {

// Starts a batch of processes against one output folder and works out from exit codes, output and
// files which process wrote which report. Within a batch the argument lists differ only in the
// description, so a report's text shows its writer. runTogether returns outcomes in argument
// order, which ties outcome run - 1 to run number run. The first test reads PDF reports at once
// but collects the RTF ones for a single LibreOffice conversion; the second replaces an HTML
// report folder. A writer of 0 stands for a run not known yet.
constexpr int kRuns = 8;

class ConcurrentRuns : public TBatchFixture {};

// ExitCode stays -1 for a run that did not start, crashed or outlasted its wait, so such a run
// passes neither the check for 0 nor the one for 3.
struct TOutcome {
  int ExitCode = -1;
  QString Stdout;
  QString Stderr;
};

// Starts every run before waiting for any.
std::vector<TOutcome> runTogether(const std::vector<QStringList>& argumentLists) {
  // QProcess can be neither copied nor moved, so the vector holds pointers. Destroying a QProcess
  // whose program still runs kills it, so no run outlives this function.
  std::vector<std::unique_ptr<QProcess>> processes;
  for (const QStringList& arguments : argumentLists) {
    processes.push_back(std::make_unique<QProcess>());
    processes.back()->start(testsupport::ProgramPath(QStringLiteral("reportgen-batch")), arguments);
  }
  std::vector<TOutcome> outcomes;
  for (const auto& process : processes) {
    TOutcome outcome;
    // waitForFinished also returns true after a crash, whose exit code means nothing, hence the
    // second condition. The 120 seconds count from this process's turn to be waited for.
    if (process->waitForFinished(120000) && process->exitStatus() == QProcess::NormalExit)
      outcome.ExitCode = process->exitCode();
    outcome.Stdout = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    outcome.Stderr = QString::fromUtf8(process->readAllStandardError()).trimmed();
    outcomes.push_back(outcome);
  }
  return outcomes;
}

// Folders and hidden entries are listed too, so that such leftovers show up in the comparison with
// the expected names.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The wording matters to the callers: the number is cut from a PDF title between "Run " and the
// next blank, and other checks search for the whole sentence.
QString description(int run) {
  return QStringLiteral("Run %1 of the build").arg(run);
}

// The words of a whole report of run number `run`: its description in the
// page header, its one chapter and the table's last cell.
void expectWholeReport(const QString& text, int run, const QString& report) {
  for (const QString& part :
       {description(run), QStringLiteral("Water levels"), QStringLiteral("448.5")})
    EXPECT_TRUE(text.contains(part)) << report.toStdString() << " lacks " << part.toStdString();
}

// Covers six cases, two formats by three modes. For eight runs rename must give eight successes
// under eight names, fail one success and seven refusals, and overwrite eight successes that name
// one report.
TEST_F(ConcurrentRuns, EightRunsIntoOneFolderNeverLoseOrMixAReport) {
  const QString index = MakeContent(
      QStringLiteral("c"), {{QStringLiteral("Water levels"), QStringLiteral("tables/levels.txt"),
                             TableFile({{QStringLiteral("Gauge"), QStringLiteral("Level [m]")},
                                        {QStringLiteral("G1"), QStringLiteral("448.5")}})}});
  // The RTF reports to be read back, each with the run that wrote it.
  std::map<QString, int> rtfReports;
  for (const char* format : {"rtf", "pdf"}) {
    for (const char* mode : {"rename", "fail", "overwrite"}) {
      SCOPED_TRACE(
          QStringLiteral("%1, %2").arg(QLatin1String(format), QLatin1String(mode)).toStdString());
      const QString folder =
          Path(QStringLiteral("%1-%2").arg(QLatin1String(format), QLatin1String(mode)));
      ASSERT_TRUE(QDir().mkpath(folder));
      std::vector<QStringList> arguments;
      for (int run = 1; run <= kRuns; ++run)
        arguments.push_back({QStringLiteral("--content"), index, QStringLiteral("--output-dir"),
                             folder, QStringLiteral("--name"), QStringLiteral("R"),
                             QStringLiteral("--format"), QString::fromLatin1(format),
                             QStringLiteral("--if-exists"), QString::fromLatin1(mode),
                             QStringLiteral("--description"), description(run)});
      const std::vector<TOutcome> outcomes = runTogether(arguments);
      const QString extension = QLatin1Char('.') + QString::fromLatin1(format);
      const QString first = QDir(folder).filePath(QStringLiteral("R") + extension);

      // Which run wrote which report: its path on stdout.
      std::map<QString, int> written;
      int refused = 0;
      for (int run = 1; run <= kRuns; ++run) {
        const TOutcome& outcome = outcomes[static_cast<std::size_t>(run - 1)];
        if (outcome.ExitCode == 0) {
          // Runs that print the same path share an entry, so the size counts distinct reports.
          // Under overwrite the single entry ends up with 8, the last run of this loop, which need
          // not be the run that wrote last.
          written[outcome.Stdout] = run;
        } else {
          EXPECT_EQ(outcome.ExitCode, 3) << outcome.Stderr.toStdString();
          EXPECT_EQ(outcome.Stderr,
                    QStringLiteral("reportgen-batch: report \"%1\" exists (use --if-exists "
                                   "overwrite or rename)")
                        .arg(first));
          ++refused;
        }
      }
      QStringList expectedFiles{QStringLiteral("R") + extension};
      if (QLatin1String(mode) == QLatin1String("rename")) {
        EXPECT_EQ(refused, 0);
        EXPECT_EQ(written.size(), static_cast<std::size_t>(kRuns)) << "eight distinct names";
        // The first name has no number, so eight runs reach only up to 7: R.pdf, then R_1.pdf to
        // R_7.pdf.
        for (int n = 1; n < kRuns; ++n)
          expectedFiles << QStringLiteral("R_%1").arg(n) + extension;
        expectedFiles.sort();
      } else if (QLatin1String(mode) == QLatin1String("fail")) {
        EXPECT_EQ(refused, kRuns - 1);
        EXPECT_EQ(written.size(), 1u);
      } else {
        EXPECT_EQ(refused, 0);
        // Last one wins: all name the same report; it is one run's whole.
        EXPECT_EQ(written.size(), 1u);
      }
      EXPECT_EQ(filesIn(folder), expectedFiles) << "no empty, temporary or lost file";

      for (const auto& [report, run] : written) {
        ASSERT_TRUE(QFileInfo(report).isFile()) << report.toStdString();
        if (QLatin1String(format) == QLatin1String("pdf")) {
          // Overwrite: any of the runs may have come last.
          const QString text = pdfclients::Text(report);
          const QString title = pdfclients::Info(report).value(QStringLiteral("Title"));
          // For the title "Run 3 of the build" the next blank is at 5, so one character from
          // position 4 is taken: 3. A title without a number there gives 0, and the search for run
          // 0's description then fails.
          const int writer = title.mid(4, title.indexOf(QLatin1Char(' '), 4) - 4).toInt();
          EXPECT_TRUE(QLatin1String(mode) == QLatin1String("overwrite") || writer == run)
              << report.toStdString() << ": " << title.toStdString();
          expectWholeReport(text, writer, report);
        } else {
          // 0 marks the writer as unknown; the text of the converted report tells it later. The
          // keys are full paths, so ten reports come together: eight from rename and one each from
          // fail and overwrite.
          rtfReports[report] = QLatin1String(mode) == QLatin1String("overwrite") ? 0 : run;
        }
      }
    }
  }

  // LibreOffice reads every RTF report, all in one start.
  QStringList documents;
  const QString copies = Path(QStringLiteral("rtf-copies"));
  QDir().mkpath(copies);
  int n = 0;
  std::map<QString, std::pair<QString, int>> copied;
  for (const auto& [report, run] : rtfReports) {
    // The reports lie in different folders under equal names such as R.rtf, while the converted
    // files share one folder and keep the base name. Numbered copies keep one result from
    // replacing another.
    const QString copy = QDir(copies).filePath(QStringLiteral("report%1.rtf").arg(++n));
    ASSERT_TRUE(QFile::copy(report, copy));
    documents << copy;
    copied[copy] = {report, run};
  }
  // A profile folder of its own keeps this start apart from a LibreOffice already running under
  // the user's usual profile, which would otherwise take over the documents.
  const testsupport::TRunResult office =
      testsupport::Run(QStringLiteral("soffice"),
                       QStringList{QStringLiteral("--headless"),
                                   QStringLiteral("-env:UserInstallation=") +
                                       QUrl::fromLocalFile(Path(QStringLiteral("lo"))).toString(),
                                   QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                   QStringLiteral("--outdir"), Path(QStringLiteral("lo-out"))} +
                           documents,
                       300000);
  ASSERT_EQ(office.ExitCode, 0) << office.Stderr.toStdString();
  for (const auto& [copy, origin] : copied) {
    const QString pdf = Path(QStringLiteral("lo-out/") + QFileInfo(copy).completeBaseName() +
                             QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo(pdf).isFile())
        << "LibreOffice did not read " << origin.first.toStdString();
    const QString text = pdfclients::Text(pdf);
    int writer = origin.second;
    // Searches only for an overwritten report. If no description matches, writer stays 0 and the
    // check below fails for want of run 0's description.
    for (int run = 1; writer == 0 && run <= kRuns; ++run)
      if (text.contains(description(run))) writer = run;
    expectWholeReport(text, writer, origin.first);
  }
}

// Eight HTML reports that replace one earlier report at the same moment:
// a reader finds one run's report, whole, with nothing of another run or of
// the earlier report in it, and nothing is left beside it.
TEST_F(ConcurrentRuns, EightHtmlOverwritesLeaveOneWholeReport) {
  const QString index = MakeContent(
      QStringLiteral("c"), {{QStringLiteral("Water levels"), QStringLiteral("tables/levels.txt"),
                             TableFile({{QStringLiteral("Gauge"), QStringLiteral("Level [m]")},
                                        {QStringLiteral("G1"), QStringLiteral("448.5")}})}});
  const QString folder = Path(QStringLiteral("html-overwrite"));
  const QString report = QDir(folder).filePath(QStringLiteral("R"));
  // The earlier report has pages and a picture the new ones lack.
  testsupport::WriteFile(report + QStringLiteral("/index.html"), "earlier report");
  // The new report has just index1.html and index2.html as pages, so this page and old.png would
  // survive if files were merely written over the earlier ones.
  testsupport::WriteFile(report + QStringLiteral("/content/index7.html"), "earlier page");
  testsupport::WriteFile(report + QStringLiteral("/content/old.png"), "earlier picture");
  std::vector<QStringList> arguments;
  for (int run = 1; run <= kRuns; ++run)
    arguments.push_back({QStringLiteral("--content"), index, QStringLiteral("--output-dir"), folder,
                         QStringLiteral("--name"), QStringLiteral("R"), QStringLiteral("--format"),
                         QStringLiteral("html"), QStringLiteral("--if-exists"),
                         QStringLiteral("overwrite"), QStringLiteral("--description"),
                         description(run)});
  for (const TOutcome& outcome : runTogether(arguments)) {
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Stderr.toStdString();
    EXPECT_EQ(outcome.Stdout, report);
  }
  EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("R")}) << "nothing left beside it";
  EXPECT_EQ(filesIn(report + QStringLiteral("/content")),
            (QStringList{QStringLiteral("index1.html"), QStringLiteral("index2.html"),
                         QStringLiteral("report.css")}));
  const QString first = QString::fromUtf8(testsupport::ReadFile(report + "/index.html"));
  int writer = 0;
  // The contents page names the writer, and the two pages must then carry the same description;
  // files of two runs side by side would fail there.
  for (int run = 1; writer == 0 && run <= kRuns; ++run)
    if (first.contains(description(run))) writer = run;
  ASSERT_NE(writer, 0) << first.toStdString();
  for (const QString& page : {QStringLiteral("index1.html"), QStringLiteral("index2.html")})
    EXPECT_TRUE(
        QString::fromUtf8(testsupport::ReadFile(report + QStringLiteral("/content/") + page))
            .contains(description(writer)))
        << page.toStdString() << " is not run " << writer << "'s";
}

}  // namespace
