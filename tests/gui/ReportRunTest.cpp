// "Generate" from the press of the button to the end of the program: the
// checks that keep the window usable, the overwrite question, the progress
// window, Cancel, a failing chapter, the offer to open the report. Reports
// are read with poppler.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/PdfClients.h"
#include "gui/BusyBox.h"
#include "gui/ConfirmOverwriteFile.h"
#include "gui/FormMain.h"
#include "gui/GuiFixture.h"
#include "gui/ReportRun.h"
#include "render/GeneratorThread.h"
#include "settings/Models.h"

namespace {

// Seen holds "title: text", so the expected messages below are built from this title, the colon
// with its blank, and the text.
const QString kTitle = QStringLiteral("VORLAN Report generator");

class ReportRunTest : public TGuiFixture {
 protected:
  // Two table chapters.
  void MakeContent() {
    Content.AddTable(QStringLiteral("tables/loads.txt"), NumberTable(3, 3));
    Content.AddTable(QStringLiteral("tables/gauges.txt"), NumberTable(2, 2));
    Content.AddChapter(QStringLiteral("Load cases"), QStringLiteral("tables/loads.txt"));
    Content.AddChapter(QStringLiteral("Gauges"), QStringLiteral("tables/gauges.txt"));
    Content.WriteIndex();
  }
  // The window usable again after a check stopped the run.
  void ExpectUsable() {
    // A stopped run must leave no progress window and no started work, besides enabled controls.
    // The tests call this right after click() returns, when a run that had gone through would
    // still have its window disabled and its progress window up.
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_TRUE(Form->btnOK->isEnabled());
    EXPECT_FALSE(Form->BusyBox);
    EXPECT_FALSE(Form->Run().Started());
  }
  // Records the progress text the user sees before each chapter.
  void RecordProgress(QStringList& texts, QList<int>& positions) {
    // The handler already set is kept and called first, because it puts the chapter's title and
    // position in the progress window; reading before it would give the previous chapter's values.
    // Call this after "Generate" has been pressed and before events are let through, and keep both
    // lists alive until the run has ended, since the handler holds references to them.
    auto inner = Generator().OnProgress;
    Generator().OnProgress = [this, &texts, &positions, inner](TGeneratorThread& sender) {
      inner(sender);
      texts << Form->BusyBox->lblProgress->text();
      positions << Form->BusyBox->pbProgress->value();
    };
  }
  QStringList OutputFiles() const {
    // Folders are listed as well as files, because an HTML report is a folder. Hidden entries are
    // not listed.
    return QDir(Content.OutputDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  }
};

TEST_F(ReportRunTest, AFinishedRunOffersTheReportAndEnds) {
  WriteSettings(/*PDF*/ 1);
  MakeContent();
  SetCommandLine(QStringLiteral("Dam stability"), QStringLiteral("Dam report"));
  OpenMainWindow();
  // Queued before the press, as the offer comes up while the test waits in the event loop. "No"
  // ends the run without starting a viewer.
  Boxes.Then(PressBox(QMessageBox::No));
  QStringList progress;
  QList<int> positions;
  Form->btnOK->click();
  // The work waits until "Generate" has returned: the controls are already
  // disabled and the progress window shows an empty bar.
  EXPECT_FALSE(Form->Run().Started());
  EXPECT_FALSE(Form->isEnabled());
  for (QWidget* control :
       {static_cast<QWidget*>(Form->btnOK), static_cast<QWidget*>(Form->btnCancel),
        static_cast<QWidget*>(Form->edDescriptionValue), static_cast<QWidget*>(Form->rgExportType)})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  ASSERT_TRUE(Form->BusyBox);
  EXPECT_TRUE(Form->BusyBox->isEnabled()) << "the progress window stays usable";
  EXPECT_EQ(Form->BusyBox->windowTitle(), QStringLiteral("Please wait..."));
  EXPECT_EQ(Form->BusyBox->lblText->text(), QStringLiteral("Generating report..."));
  EXPECT_EQ(Form->BusyBox->btnClickable->text(), QStringLiteral("Cancel"));
  // Two chapters at 100 steps each give the maximum of 200.
  EXPECT_EQ(Form->BusyBox->pbProgress->maximum(), 200) << "a hundred steps per chapter";
  EXPECT_TRUE(QFileInfo::exists(SettingsFile())) << "saved before the work begins";
  // Still in time for the first chapter: the work has not started, and no events have been let
  // through since the click.
  RecordProgress(progress, positions);
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible(); }));

  EXPECT_EQ(progress, (QStringList{QStringLiteral("Load cases"), QStringLiteral("Gauges")}));
  // The bar stands at the chapter's index times 100 as each chapter begins: 0 for the first, 100
  // for the second. The full 200 is not recorded, because the handler is called at the start of a
  // chapter and not at the end of the run.
  EXPECT_EQ(positions, (QList<int>{0, 100}));
  const QString report = Output(QStringLiteral("Dam report.pdf"));
  ASSERT_EQ(Boxes.Seen.size(), 1);
  EXPECT_EQ(Boxes.Seen[0], QStringLiteral("Confirmation: The report has been saved in %1\n"
                                          "Do you want to open it now?")
                               .arg(report));
  const QString text = pdfclients::Text(report);
  // The gauges table has two columns, so "Column 3" must come from the header row of the loads
  // table. It shows that table contents reached the PDF, not just the titles.
  for (const char* expected : {"Dam stability", "Load cases", "Gauges", "Column 3"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
  EXPECT_FALSE(QFileInfo::exists(Content.ContentDir())) << "the content goes after a report";
  EXPECT_TRUE(testsupport::ReadFile(SettingsFile()).contains("<ExportType>1</ExportType>"));
}

class OpenTheReport : public ReportRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpenTheReport, YesHandsThePathToTheViewerAsOneArgument) {
  const bool viewerFails = GetParam();
  // A stand-in for xdg-open that notes its arguments, one per line, and
  // fails as xdg-open does when nothing can show the file.
  const QString bin = Content.Root() + QStringLiteral("/bin");
  const QString log = Content.Root() + QStringLiteral("/opened.txt");
  QDir().mkpath(bin);
  // "$@" in quotes keeps each argument whole, and each gets its own line in the log. A path split
  // at its blank would leave two lines, "…/Dam" and "report.rtf". The exit code is 3 for the
  // failing viewer and 0 otherwise.
  testsupport::WriteFile(bin + QStringLiteral("/xdg-open"),
                         QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n"
                                        "exit %2\n")
                             .arg(log)
                             .arg(viewerFails ? 3 : 0)
                             .toUtf8());
  QFile::setPermissions(bin + QStringLiteral("/xdg-open"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin) + ':' + path);
  WriteSettings(/*RTF*/ 0);
  MakeContent();
  SetCommandLine(QStringLiteral("Dam"), QStringLiteral("Dam report"));
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::Yes));
  // Answers are used in the order queued: Yes to the offer, then OK to the error box, which comes
  // up just when the viewer fails. An answer queued for the other case would be left over.
  if (viewerFails) Boxes.Then(PressBox(QMessageBox::Ok));
  const bool ended = GenerateAndWait();
  qputenv("PATH", path);
  ASSERT_TRUE(ended);

  // The report's path, with its blank, as one argument.
  const QString report = Output(QStringLiteral("Dam report.rtf"));
  // Comparing the whole log, and not just looking for the path in it, also shows that the viewer
  // was started once and given nothing else.
  EXPECT_EQ(testsupport::ReadFile(log), QFile::encodeName(report) + '\n');
  ASSERT_EQ(Boxes.Seen.size(), viewerFails ? 2 : 1);
  if (viewerFails) {
    EXPECT_EQ(Boxes.Seen[1], QStringLiteral("Error: Unable to open the report: %1.").arg(report));
  }
  EXPECT_EQ(Boxes.Unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(Viewer, OpenTheReport, ::testing::Bool());

TEST_F(ReportRunTest, ChecksThatStopTheRunLeaveTheWindowUsable) {
  MakeContent();
  SetCommandLine();
  OpenMainWindow();

  // The output folder went after start-up.
  ASSERT_TRUE(QDir(Content.OutputDir()).removeRecursively());
  Boxes.Then(PressBox(QMessageBox::Ok));
  Form->btnOK->click();
  // The message names the folder and the system's reason on a line of its own.
  ASSERT_EQ(Boxes.Seen.size(), 1);
  EXPECT_EQ(Boxes.Seen[0], kTitle + QStringLiteral(": Invalid output directory.\n") +
                               Content.OutputDir() +
                               QStringLiteral("/: No such file or directory"));
  ExpectUsable();

  // A folder that nobody can write into, root included.
  Model().SetOutputDir(QStringLiteral("/proc"));
  Boxes.Then(PressBox(QMessageBox::Ok));
  Form->btnOK->click();
  EXPECT_TRUE(Boxes.Seen.last().startsWith(kTitle + QStringLiteral(": Unable to create file.\n")))
      << Boxes.Seen.last().toStdString();
  EXPECT_TRUE(Boxes.Seen.last().contains(QStringLiteral("/proc/Dam.rtf")));
  ExpectUsable();
  // Item 2 is HTML, whose target is a folder. The same output directory now fails at creating
  // "/proc/Dam" instead of the file "/proc/Dam.rtf", and the message changes with it.
  Form->rgExportTypeItems[2]->click();
  Boxes.Then(PressBox(QMessageBox::Ok));
  Form->btnOK->click();
  EXPECT_TRUE(
      Boxes.Seen.last().startsWith(kTitle + QStringLiteral(": Unable to create directory.\n")))
      << Boxes.Seen.last().toStdString();
  EXPECT_TRUE(Boxes.Seen.last().contains(QStringLiteral("/proc/Dam")));
  ExpectUsable();
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/Dam")));
  // Three presses have been stopped by now, each before the settings were written.
  EXPECT_FALSE(QFileInfo::exists(SettingsFile())) << "nothing is saved before the target exists";
  EXPECT_EQ(Boxes.Unexpected, 0);
}

TEST_F(ReportRunTest, TheOverwriteQuestionHasThreeOutcomes) {
  // No settings file: the report is RTF, and a file appears only when saved.
  MakeContent();
  SetCommandLine();
  const QByteArray earlier = "an earlier report";
  // The name is the project "Dam" with the ending of an RTF report, so this file stands exactly
  // where the run wants to write.
  testsupport::WriteFile(Output(QStringLiteral("Dam.rtf")), earlier);
  OpenMainWindow();

  // The close box: nothing happens, and the question comes again.
  for (int i = 0; i < 2; ++i) {
    // An answer is used up by one window, so each pass queues its own. The second pass shows that
    // closing the question left nothing behind that would let the next press skip it.
    Boxes.Then([](QWidget* window) {
      auto* dialog = dynamic_cast<TConfirmOverwriteFile*>(window);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->lblBody->text(),
                QStringLiteral("The file \"Dam.rtf\" already exists. What would you like to do?"));
      EXPECT_EQ(dialog->btnSkip->text(), QStringLiteral("Rename"));
      // isHidden() asks whether the box itself was hidden, which isVisible() could not tell apart
      // from a parent that is not shown.
      EXPECT_TRUE(dialog->cbApplyToAll->isHidden());
      dialog->close();
    });
    Form->btnOK->click();
    ExpectUsable();
  }
  EXPECT_EQ(Boxes.Seen.size(), 2);
  // The entry for this dialog ends after the separator, with no text noted, which is why its
  // wording is checked inside the answer above.
  EXPECT_EQ(Boxes.Seen[0], kTitle + QStringLiteral(": "));
  // Closing the question must not leave a numbered file such as Dam_1.rtf either.
  EXPECT_EQ(OutputFiles(), QStringList{QStringLiteral("Dam.rtf")});
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));

  // "Rename": the first free numbered name; the earlier report stays.
  Boxes.Then(
      [](QWidget* window) { dynamic_cast<TConfirmOverwriteFile*>(window)->btnSkip->click(); });
  // Second in the queue: the first answer goes to the overwrite question, this one to the offer
  // after the finished report.
  Boxes.Then(PressBox(QMessageBox::No));
  ASSERT_TRUE(GenerateAndWait());
  // Dam.rtf is taken, so the report goes to Dam_1.rtf. The old file is compared byte for byte, and
  // the offer must name the new path, not the one first asked for.
  EXPECT_EQ(testsupport::ReadFile(Output(QStringLiteral("Dam.rtf"))), earlier);
  EXPECT_TRUE(testsupport::ReadFile(Output(QStringLiteral("Dam_1.rtf"))).startsWith("{\\rtf1"));
  EXPECT_TRUE(Boxes.Seen.last().contains(Output(QStringLiteral("Dam_1.rtf"))));
}

// Another program writes the numbered name between the question and the
// run: "Rename" takes the next free name and leaves that report alone.
TEST_F(ReportRunTest, RenameNeverReplacesAReportWrittenAfterTheQuestion) {
  MakeContent();
  SetCommandLine();
  testsupport::WriteFile(Output(QStringLiteral("Dam.rtf")), "an earlier report");
  OpenMainWindow();
  const QByteArray other = "another program's report";
  // The other report is written while the question is still open, when Dam_1.rtf was free a moment
  // ago. The name must therefore be settled when the file is created: Dam.rtf and Dam_1.rtf are
  // both taken by then, so Dam_2.rtf is used.
  Boxes.Then([&](QWidget* window) {
    testsupport::WriteFile(Output(QStringLiteral("Dam_1.rtf")), other);
    dynamic_cast<TConfirmOverwriteFile*>(window)->btnSkip->click();
  });
  Boxes.Then(PressBox(QMessageBox::No));
  ASSERT_TRUE(GenerateAndWait());
  EXPECT_EQ(testsupport::ReadFile(Output(QStringLiteral("Dam_1.rtf"))), other);
  EXPECT_TRUE(testsupport::ReadFile(Output(QStringLiteral("Dam_2.rtf"))).startsWith("{\\rtf1"));
  EXPECT_TRUE(Boxes.Seen.last().contains(Output(QStringLiteral("Dam_2.rtf"))));
}

// The parameter is the export type as the settings file stores it: 1 for PDF, 2 for HTML.
class ReportOfType : public ReportRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReportOfType, OverwriteReplacesTheReportOrReusesItsFolder) {
  const bool html = GetParam() == 2;
  WriteSettings(GetParam());
  MakeContent();
  SetCommandLine();
  const QString target = Output(QString::fromLatin1(html ? "Dam" : "Dam.pdf"));
  // For PDF both paths are Dam.pdf. For HTML the question is about the folder Dam, while the
  // report's text is in Dam/index.html, so the earlier report is planted there and the new one
  // read from there.
  const QString written = html ? target + QStringLiteral("/index.html") : target;
  testsupport::WriteFile(written, "an earlier report");
  OpenMainWindow();
  Boxes.Then(
      [](QWidget* window) { dynamic_cast<TConfirmOverwriteFile*>(window)->btnOverwrite->click(); });
  Boxes.Then(PressBox(QMessageBox::No));
  ASSERT_TRUE(GenerateAndWait());
  EXPECT_EQ(Boxes.Seen.size(), 2);
  EXPECT_TRUE(Boxes.Seen[0].endsWith(QStringLiteral(": ")));
  // One entry with the original name shows that overwriting made no numbered copy beside it and
  // left no working file.
  EXPECT_EQ(OutputFiles(), QStringList{QFileInfo(target).fileName()});
  if (html) {
    EXPECT_TRUE(testsupport::ReadFile(written).contains("Dam stability"));
  } else {
    EXPECT_TRUE(pdfclients::Text(written).contains(QStringLiteral("Load cases")));
  }
}

TEST_P(ReportOfType, AFailingChapterIsNamedAndLeavesNoReport) {
  WriteSettings(GetParam());
  Content.AddTable(QStringLiteral("tables/gauges.txt"), NumberTable(2, 2));
  // The file exists and can be read, so the check before the run lets it pass. Its 3000 equal
  // bytes match no picture signature, so the failure comes while the report is being made.
  Content.AddFile(QStringLiteral("pictures/plot.png"), QByteArray(3000, '\x17'));
  Content.AddChapter(QStringLiteral("Gauges"), QStringLiteral("tables/gauges.txt"));
  // The bad chapter is second, so the run has already handled a good one when it fails and has
  // work to discard.
  Content.AddChapter(QStringLiteral("Pore pressure plot"), QStringLiteral("pictures/plot.png"));
  Content.WriteIndex();
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::Ok));
  // The window closes after a failed run too, so this is true although no report was made.
  ASSERT_TRUE(GenerateAndWait());
  ASSERT_EQ(Boxes.Seen.size(), 1) << "an error, and no offer";
  const QString error = Boxes.Seen[0];
  EXPECT_TRUE(error.startsWith(kTitle + QStringLiteral(": The report could not be made.")))
      << error.toStdString();
  for (const QString& part : {QStringLiteral("\"Pore pressure plot\""),
                              Content.ContentDir() + QStringLiteral("/pictures/plot.png"),
                              QStringLiteral("neither a PNG image nor a Windows metafile")})
    EXPECT_TRUE(error.contains(part))
        << error.toStdString() << "\nshould name " << part.toStdString();
  // Neither a half-written PDF nor a started HTML folder may remain.
  EXPECT_TRUE(OutputFiles().isEmpty()) << OutputFiles().join(' ').toStdString();
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile())) << "the content stays for a retry";
}

INSTANTIATE_TEST_SUITE_P(PdfAndHtml, ReportOfType, ::testing::Values(1, 2));

TEST_F(ReportRunTest, WithoutChaptersTheProgressWindowHasNoBar) {
  WriteSettings(/*PDF*/ 1);
  // The index is written without a chapter, so the run has nothing to count: 0 chapters at 100
  // steps would give an empty range, which Qt draws as a busy indicator.
  Content.WriteIndex();
  SetCommandLine(QStringLiteral("Empty"));
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::No));
  Form->btnOK->click();
  ASSERT_TRUE(Form->BusyBox);
  EXPECT_TRUE(Form->BusyBox->pbProgress->isHidden());
  EXPECT_TRUE(Form->BusyBox->lblProgress->isHidden());
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible(); }));
  // The title page, and no chapter.
  EXPECT_TRUE(
      pdfclients::Text(Output(QStringLiteral("Dam.pdf"))).contains(QStringLiteral("Empty")));
}

TEST_F(ReportRunTest, LongChapterTitlesAreShortenedInTheProgressWindow) {
  WriteSettings(/*HTML*/ 2);
  Content.AddTable(QStringLiteral("t.txt"), NumberTable(1, 1));
  // 60 characters, the first blank at position 8.
  const QString title = QStringLiteral("Results of the pore pressure analysis, cross-section 1");
  // "Stresse " has 8 characters and title.left(52) stops after "cross-section", which makes the 60
  // asserted below.
  const QString sixty = QStringLiteral("Stresse ") + title.left(52);
  ASSERT_EQ(sixty.size(), 60);
  Content.AddChapter(sixty, QStringLiteral("t.txt"));
  // Without a blank there is no first word to keep, which is the other case of the shortening.
  Content.AddChapter(QString(60, QLatin1Char('x')), QStringLiteral("t.txt"));
  Content.WriteIndex();
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::No));
  QStringList progress;
  QList<int> positions;
  Form->btnOK->click();
  RecordProgress(progress, positions);
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible(); }));
  // Both results have 54 characters. The first keeps the head up to and including the first blank,
  // then dots, then the tail: 8 + 3 + 43. The second has no head to keep: 3 + 51.
  EXPECT_EQ(progress, (QStringList{sixty.left(8) + QStringLiteral("...") + sixty.right(43),
                                   QStringLiteral("...") + QString(51, QLatin1Char('x'))}));
}

// The progress text names the rows of the table being drawn, which the run
// shows as soon as the drawing begins: the next chapter finds them there.
TEST_F(ReportRunTest, TheProgressWindowShowsTheRowsOfTheTable) {
  Content.AddTable(QStringLiteral("big.txt"), NumberTable(20000, 3));
  Content.AddTable(QStringLiteral("small.txt"), NumberTable(2, 2));
  Content.AddChapter(QStringLiteral("Big table"), QStringLiteral("big.txt"));
  Content.AddChapter(QStringLiteral("Small table"), QStringLiteral("small.txt"));
  Content.WriteIndex();
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::No));
  Form->btnOK->click();
  QString shownAfterTheTable;
  auto inner = Generator().OnProgress;
  Generator().OnProgress = [this, inner, &shownAfterTheTable](TGeneratorThread& sender) {
    // The label is read before the inner handler runs, because that handler replaces it with the
    // second chapter's title. At index 1 it still shows the last text of the big table.
    if (sender.CurrentIndex == 1) shownAfterTheTable = Form->BusyBox->lblProgress->text();
    inner(sender);
  };
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible() && !Form->BusyBox; }));
  // The number of rows drawn is left open, as it depends on when the display was last refreshed;
  // the total must be the table's 20,000, with its thousands separator.
  EXPECT_TRUE(shownAfterTheTable.startsWith(QStringLiteral("Big table (")) &&
              shownAfterTheTable.endsWith(QStringLiteral(" of 20,000 rows)")))
      << shownAfterTheTable.toStdString();
}

// Chapters whose file cannot be read are named before anything happens; No
// changes nothing, Yes makes the report without them and keeps the content.
TEST_F(ReportRunTest, UnreadableChaptersAreNamedBeforeTheRunAndKeepTheContent) {
  Content.AddTable(QStringLiteral("tables/loads.txt"), NumberTable(3, 3));
  // This makes a folder named plan.png, so the path exists but is no regular file. The gauges
  // table is never added at all, which gives the two chapters different reasons.
  QDir().mkpath(Content.ContentDir() + QStringLiteral("/plots/plan.png"));
  Content.AddChapter(QStringLiteral("Load cases"), QStringLiteral("tables/loads.txt"));
  Content.AddChapter(QStringLiteral("Gauges"), QStringLiteral("tables/gauges.txt"));
  Content.AddChapter(QStringLiteral("Plan"), QStringLiteral("plots/plan.png"));
  Content.WriteIndex();
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::No));
  Form->btnOK->click();
  ASSERT_EQ(Boxes.Seen.size(), 1);
  for (const char* part :
       {"2 chapters cannot be read:", "\"Gauges\" (", "tables/gauges.txt): the file does not exist",
        "\"Plan\" (", "plan.png): it is no regular file", "Generate the report without them?"})
    EXPECT_TRUE(Boxes.Seen[0].contains(QString::fromUtf8(part))) << part << "\n"
                                                                 << Boxes.Seen[0].toStdString();
  ExpectUsable();
  EXPECT_TRUE(OutputFiles().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(SettingsFile())) << "No changes nothing";

  // Yes goes to the question about the unreadable chapters, No to the offer at the end. With the
  // question already answered once above, that makes three windows seen.
  Boxes.Then(PressBox(QMessageBox::Yes));
  Boxes.Then(PressBox(QMessageBox::No));
  ASSERT_TRUE(GenerateAndWait());
  ASSERT_EQ(Boxes.Seen.size(), 3);
  EXPECT_TRUE(Boxes.Seen[2].contains(QStringLiteral("The report has been saved in")));
  const QString text = testsupport::ReadFile(Output(QStringLiteral("Dam.rtf")));
  // Leaving a chapter out drops its contents, not its title: all three titles are still in the
  // report.
  for (const char* title : {"Load cases", "Gauges", "Plan"})
    EXPECT_TRUE(text.contains(title)) << title;
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile())) << "a report without them keeps the content";
}

// A table that goes missing while the run goes on is told in the offer.
TEST_F(ReportRunTest, ATableLostDuringTheRunIsToldInTheOffer) {
  MakeContent();
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(PressBox(QMessageBox::No));
  Form->btnOK->click();
  // The run begins once the click has returned to the event loop.
  auto inner = Generator().OnProgress;
  Generator().OnProgress = [this, inner](TGeneratorThread& sender) {
    inner(sender);
    // The deletion falls between two checks: the one before the run has already found the file,
    // and the second chapter has not yet read it. Removed any earlier, it would bring up the
    // question before the run instead.
    if (sender.CurrentIndex == 0)
      QFile::remove(Content.ContentDir() + QStringLiteral("/tables/gauges.txt"));
  };
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible() && !Form->BusyBox; }));
  // The loss is told within the offer, so there is no error box of its own.
  ASSERT_EQ(Boxes.Seen.size(), 1);
  for (const char* part : {"The report has been saved in",
                           "1 chapter could not be read while the report was made:", "\"Gauges\" (",
                           "gauges.txt): the file does not exist", "Do you want to open it now?"})
    EXPECT_TRUE(Boxes.Seen[0].contains(QString::fromUtf8(part))) << part << "\n"
                                                                 << Boxes.Seen[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile()));
}

// Cancel is "not this report": nothing of it is written, the earlier report
// it was to replace stays, and so does the content.
TEST_F(ReportRunTest, CancelWhileATableLoadsEndsAtOnceWritingNothingAndKeepingTheContent) {
  WriteSettings(/*PDF*/ 1);
  // The 200,000 rows keep the first chapter loading long enough for Cancel to arrive in the middle
  // of it.
  Content.AddTable(QStringLiteral("big.txt"), NumberTable(200000, 4));
  Content.AddTable(QStringLiteral("small.txt"), NumberTable(2, 2));
  Content.AddChapter(QStringLiteral("Big table"), QStringLiteral("big.txt"));
  Content.AddChapter(QStringLiteral("Second chapter"), QStringLiteral("small.txt"));
  Content.WriteIndex();
  testsupport::WriteFile(Output(QStringLiteral("Dam.pdf")), "an earlier report");
  SetCommandLine();
  OpenMainWindow();
  Boxes.Then(
      [](QWidget* window) { dynamic_cast<TConfirmOverwriteFile*>(window)->btnOverwrite->click(); });
  Form->btnOK->click();
  // Cancel pressed at the first events the run lets through once the big
  // table's chapter has begun: at the latest as its reading begins, which
  // lets events through at once, long before its last row.
  auto inner = Generator().OnProgress;
  Generator().OnProgress = [this, inner](TGeneratorThread& sender) {
    inner(sender);
    // The zero timer presses Cancel when the run next lets events through, not inside this
    // handler. With the progress window as its context object, the shot is dropped if that window
    // is destroyed first, so the lambda never uses a box that is gone.
    if (sender.CurrentIndex == 0)
      QTimer::singleShot(0, Form->BusyBox.Box(), [this] { Form->BusyBox->btnClickable->click(); });
  };
  ASSERT_TRUE(WaitFor([this] { return !Form->isVisible(); }));
  EXPECT_FALSE(Form->BusyBox);
  // The window disappears before the work has unwound. The files are looked at only after the
  // render engine is gone, when nothing can still be writing or cleaning up.
  ASSERT_TRUE(WaitFor([this] { return Generator().RenderEngine() == nullptr; }));
  EXPECT_TRUE(Generator().Terminated());
  EXPECT_EQ(Boxes.Seen.size(), 1) << "the overwrite question, and no offer after Cancel";
  EXPECT_TRUE(QFileInfo::exists(SettingsFile())) << "the settings written at the start remain";
  // The earlier report must be untouched even though "Overwrite" was chosen, and no working file
  // may lie beside it.
  EXPECT_EQ(OutputFiles(), QStringList{QStringLiteral("Dam.pdf")});
  EXPECT_EQ(testsupport::ReadFile(Output(QStringLiteral("Dam.pdf"))), "an earlier report");
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile()));
  EXPECT_TRUE(QFileInfo::exists(Content.ContentDir() + QStringLiteral("/big.txt")));
}

TEST_F(ReportRunTest, CancelBeforeTheWorkBeginsLeavesNoEmptyReport) {
  MakeContent();
  SetCommandLine();
  OpenMainWindow();
  Form->btnOK->click();
  // The press has already created the target although the work has not begun, so closing now has a
  // file to take away again.
  ASSERT_TRUE(QFileInfo::exists(Output(QStringLiteral("Dam.rtf")))) << "the target comes first";
  // The close box, which the window system offers even on a disabled window.
  Form->close();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_FALSE(Form->BusyBox);
  // Closing does not withdraw the start that is already queued: Started() still becomes true once
  // events are let through. The output folder is checked after that, since the empty report need
  // not be gone before.
  ASSERT_TRUE(WaitFor([this] { return Form->Run().Started(); }));
  EXPECT_TRUE(OutputFiles().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile())) << "nothing was made: the content stays";
  // No overwrite question, error or offer came up, which is why no answer was queued.
  EXPECT_TRUE(Boxes.Seen.isEmpty());
}

}  // namespace
