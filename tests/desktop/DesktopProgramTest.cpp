// The real reportgen, as the host starts it and a user works it: keys and
// clicks at the designed control positions, the boxes answered, the report
// read with poppler and the settings file checked.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/PdfClients.h"
#include "common/TestSupport.h"
#include "desktop/DesktopSession.h"
#include "desktop/OpenHold.h"
#include "render/ContentFixture.h"

namespace {

const QString kMainTitle = QStringLiteral("VORLAN Report generator");
constexpr QSize kMainSize(408, 376);

class DesktopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Session.ToolsMissing()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(Session.Ready()) << "the X server did not start";
  }
  // Two table chapters.
  QString MakeContent(int bigRows = 0) {
    Content.AddTable(QStringLiteral("tables/loads.txt"),
                     {QStringLiteral("Case\tWater level\tFactor"),
                      QStringLiteral("LC1\t112.5\t1.35"), QStringLiteral("LC2\t118.0\t1.00")});
    QStringList big = {QStringLiteral("Node\tPressure")};
    for (int i = 0; i < bigRows; ++i)
      big << QStringLiteral("%1\t%2").arg(i).arg(i * 0.5);
    Content.AddTable(QStringLiteral("tables/gauges.txt"),
                     bigRows ? big : QStringList{QStringLiteral("Gauge"), QStringLiteral("G1")});
    Content.AddChapter(QStringLiteral("Load cases"), QStringLiteral("tables/loads.txt"));
    Content.AddChapter(QStringLiteral("Gauge readings"), QStringLiteral("tables/gauges.txt"));
    return Content.WriteIndex();
  }
  QStringList Outputs() const {
    return QDir(Session.Path(QStringLiteral("out")))
        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  }
  QByteArray Settings() const { return testsupport::ReadFile(Session.SettingsFile()); }
  // Starts the program on a content index for the project "Dam" and waits
  // for its main window; empty when none came.
  QString StartMainWindow(const QString& index) {
    Session.StartFor(index, QStringLiteral("Dam stability"), QStringLiteral("Dam"));
    return Session.WaitForWindow(kMainTitle, kMainSize);
  }
  // Waits for the offer to open the report and declines it.
  void DeclineTheOffer() {
    const QString offer = Session.WaitForWindow(QStringLiteral("Confirmation"));
    ASSERT_FALSE(offer.isEmpty()) << Session.Seen();
    Session.Keys(offer, {QStringLiteral("alt+n")});
  }

  TDesktopSession Session;
  TContentFixture Content;
};

TEST_F(DesktopProgramTest, ByKeyboardAPdfReportIsMadeAndOffered) {
  const QString main = StartMainWindow(MakeContent());
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  // The description is replaced by what the user types; "&PDF", "&Generate".
  Session.Keys(main, {QStringLiteral("alt+d"), QStringLiteral("ctrl+a")});
  Session.Type(main, QStringLiteral("Spillway gates"));
  Session.Keys(main, {QStringLiteral("alt+p"), QStringLiteral("alt+g")});
  ASSERT_NO_FATAL_FAILURE(DeclineTheOffer());
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();

  const QString report = Session.Path(QStringLiteral("out/Dam.pdf"));
  const QString text = pdfclients::Text(report);
  for (const char* expected : {"Spillway gates", "Load cases", "Gauge readings", "Water level"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
  EXPECT_GE(pdfclients::Info(report).value(QStringLiteral("Pages")).toInt(), 2);
  EXPECT_TRUE(Settings().contains("<ExportType>1</ExportType>")) << Settings().toStdString();
  EXPECT_FALSE(QFileInfo::exists(Content.IndexFile())) << "the content goes after the report";
}

// The offer opens the DOCX report: the desktop's opener (a stand-in on the
// PATH here) gets the .docx file.
TEST_F(DesktopProgramTest, ByKeyboardADocxReportIsMadeAndOpened) {
  const QString opened = Session.Path(QStringLiteral("opened.txt"));
  testsupport::WriteFile(Session.Path(QStringLiteral("bin/xdg-open")),
                         "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.toUtf8() + "'\n");
  QFile::setPermissions(Session.Path(QStringLiteral("bin/xdg-open")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Session.SetEnvironment(QStringLiteral("PATH"),
                         Session.Path(QStringLiteral("bin:")) + qEnvironmentVariable("PATH"));
  const QString main = StartMainWindow(MakeContent());
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  // "D&OCX", "&Generate", then "&Yes" to the offer.
  Session.Keys(main, {QStringLiteral("alt+o"), QStringLiteral("alt+g")});
  const QString offer = Session.WaitForWindow(QStringLiteral("Confirmation"));
  ASSERT_FALSE(offer.isEmpty()) << Session.Seen();
  Session.Keys(offer, {QStringLiteral("alt+y")});
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();

  const QString report = Session.Path(QStringLiteral("out/Dam.docx"));
  EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(opened)), report);
  const testsupport::TRunResult body = testsupport::Run(
      QStringLiteral("unzip"), {QStringLiteral("-p"), report, QStringLiteral("word/document.xml")});
  for (const char* expected : {"Load cases", "Gauge readings", "Water level"})
    EXPECT_TRUE(body.Stdout.contains(expected)) << expected;
  EXPECT_TRUE(Settings().contains("<ExportType>3</ExportType>")) << Settings().toStdString();
}

TEST_F(DesktopProgramTest, ByClicksAnHtmlReportTakesANewNameBesideAnEarlierOne) {
  const QString earlier = Session.Path(QStringLiteral("out/Dam/index.html"));
  testsupport::WriteFile(earlier, "an earlier report");
  const QString main = StartMainWindow(MakeContent());
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  // "&HTML", the third of the four export types, then "&Generate".
  Session.Click(main, {8 + 8 + 2 * 95 + 10, 95 + 14 + 14});
  Session.Click(main, {230 + 40, 344 + 12});
  const QString question = Session.WaitForWindow(kMainTitle, QSize(434, 112));
  ASSERT_FALSE(question.isEmpty()) << "the overwrite question";
  // "Rename", left of "&Overwrite" in the button bar.
  Session.Click(question, {257 + 37, 71 + 8 + 12});
  ASSERT_NO_FATAL_FAILURE(DeclineTheOffer());
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();

  EXPECT_EQ(testsupport::ReadFile(earlier), QByteArray("an earlier report"));
  const QByteArray index =
      testsupport::ReadFile(Session.Path(QStringLiteral("out/Dam_1/index.html")));
  EXPECT_TRUE(index.contains("Dam stability")) << index.toStdString();
  EXPECT_TRUE(QFileInfo(Session.Path(QStringLiteral("out/Dam_1/content"))).isDir());
  EXPECT_TRUE(Settings().contains("<ExportType>2</ExportType>"));
}

// A project name that is no plain file name would put the report outside
// the output folder: the program says so in a box and ends, touching
// nothing.
TEST_F(DesktopProgramTest, AProjectNameThatLeadsOutOfTheFolderIsRefusedInABox) {
  Session.StartFor(MakeContent(), QStringLiteral("Dam stability"), QStringLiteral("../Dam"));
  const QString box = Session.WaitForWindow(kMainTitle);
  ASSERT_FALSE(box.isEmpty()) << Session.Seen();
  EXPECT_NE(Session.Geometry(box).size(), kMainSize) << "the main window came up";
  Session.Keys(box, {QStringLiteral("Return")});
  EXPECT_EQ(Session.WaitForExit(), 1) << Session.ProgramErrors().toStdString();
  EXPECT_TRUE(Outputs().isEmpty());
  EXPECT_TRUE(QDir(Session.Path(QString())).entryList({QStringLiteral("Dam*")}).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Session.SettingsFile()));
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile()));
}

// A content index that is missing or no XML leaves nothing to make a report
// of: the program names the file and the cause in a box and ends.
TEST_F(DesktopProgramTest, AContentIndexThatCannotBeReadIsToldAndEndsTheProgram) {
  const QString notXml = Content.ContentDir() + QStringLiteral("/broken.xml");
  testsupport::WriteFile(notXml, "<Report><Chapter>");
  const struct {
    const char* Case;
    QString Index;
  } cases[] = {{"missing", Session.Path(QStringLiteral("nowhere/content.xml"))},
               {"not XML", notXml}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Session.StartFor(c.Index, QStringLiteral("Dam stability"), QStringLiteral("Dam"));
    const QString box = Session.WaitForWindow(kMainTitle);
    ASSERT_FALSE(box.isEmpty()) << Session.Seen();
    EXPECT_NE(Session.Geometry(box).size(), kMainSize) << "the main window came up";
    Session.Keys(box, {QStringLiteral("Return")});
    EXPECT_EQ(Session.WaitForExit(), 1) << Session.ProgramErrors().toStdString();
    EXPECT_TRUE(Outputs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Session.SettingsFile()));
  }
}

// A chapter whose table is gone is asked about before anything happens; No
// changes nothing. Escape leaves the overwrite question as its close box
// does, which needs no window manager.
TEST_F(DesktopProgramTest, AMissingTableIsAskedAboutAndEscapeLeavesTheOverwriteQuestion) {
  const QString index = MakeContent();
  QFile::remove(Content.ContentDir() + QStringLiteral("/tables/gauges.txt"));
  const QString earlier = Session.Path(QStringLiteral("out/Dam.rtf"));
  testsupport::WriteFile(earlier, "an earlier report");
  const QString main = StartMainWindow(index);
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  Session.Keys(main, {QStringLiteral("alt+r"), QStringLiteral("alt+g")});
  QString question = Session.WaitForWindow(QStringLiteral("Confirmation"));
  ASSERT_FALSE(question.isEmpty()) << Session.Seen();
  Session.Keys(question, {QStringLiteral("alt+n")});
  Session.Keys(main, {QStringLiteral("alt+g")});
  question = Session.WaitForWindow(QStringLiteral("Confirmation"));
  ASSERT_FALSE(question.isEmpty()) << Session.Seen();
  Session.Keys(question, {QStringLiteral("alt+y")});
  const QString overwrite = Session.WaitForWindow(kMainTitle, QSize(434, 112));
  ASSERT_FALSE(overwrite.isEmpty()) << Session.Seen();
  Session.Keys(overwrite, {QStringLiteral("Escape")});
  Session.Keys(main, {QStringLiteral("Escape")});
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();
  EXPECT_EQ(Outputs(), QStringList{QStringLiteral("Dam.rtf")});
  EXPECT_EQ(testsupport::ReadFile(earlier), QByteArray("an earlier report"));
  EXPECT_FALSE(QFileInfo::exists(Session.SettingsFile())) << "nothing was answered Yes to the end";
  EXPECT_TRUE(QFileInfo::exists(index));
}

// OK in the font dialog without a change keeps the default font.
TEST_F(DesktopProgramTest, TheFontDialogsOkKeepsTheFont) {
  const QString main = StartMainWindow(MakeContent());
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  Session.Keys(main, {QStringLiteral("alt+l")});
  const QString fonts = Session.WaitForWindowMatching(QStringLiteral(".*[Ff]ont.*"));
  ASSERT_FALSE(fonts.isEmpty()) << Session.Seen();
  Session.Keys(fonts, {QStringLiteral("Return")});
  Session.Keys(main, {QStringLiteral("alt+g")});
  ASSERT_NO_FATAL_FAILURE(DeclineTheOffer());
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();
  for (const char* part :
       {"<Name>Tahoma</Name>", "<Size>10</Size>", "<Bold>False</Bold>", "<Italic>False</Italic>"})
    EXPECT_TRUE(Settings().contains(part)) << part << "\n" << Settings().toStdString();
}

TEST_F(DesktopProgramTest, EscapeEndsWithoutSettingsOrReport) {
  const QString main = StartMainWindow(MakeContent());
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  Session.Keys(main, {QStringLiteral("Escape")});
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();
  EXPECT_TRUE(Outputs().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Session.SettingsFile()));
  EXPECT_TRUE(QFileInfo::exists(Content.IndexFile()));
}

TEST_F(DesktopProgramTest, CancelInTheProgressWindowEndsWritingNothingAndKeepingTheContent) {
  // The run is held where it opens its first table, with the progress
  // window up; Cancel is clicked then. The program handles the click as
  // soon as it goes on, before the big table that follows could be read,
  // let alone drawn, whatever the speed of the machine.
  const QString index = MakeContent(20000);
  const QString main = StartMainWindow(index);
  ASSERT_FALSE(main.isEmpty()) << Session.Seen();
  // The tables were looked at when the program started; the run opens them
  // again.
  TOpenHold firstTable(Content.ContentDir() + QStringLiteral("/tables/loads.txt"));
  if (!firstTable.Works()) GTEST_SKIP() << "this file system gives no leases";
  Session.Keys(main, {QStringLiteral("alt+h"), QStringLiteral("alt+g")});
  const QString progress = Session.WaitForWindow(QStringLiteral("Please wait..."), QSize(380, 122));
  ASSERT_FALSE(progress.isEmpty()) << Session.Seen();
  ASSERT_TRUE(firstTable.WaitUntilOpened(60000)) << Session.Seen();
  Session.Click(progress, {273 + 50, 92 + 12});
  firstTable.Release();
  EXPECT_EQ(Session.WaitForExit(), 0) << Session.ProgramErrors().toStdString();
  EXPECT_TRUE(Settings().contains("<ExportType>2</ExportType>")) << "saved at the start";
  // Cancel writes no report, not even the folder reserved for it, and keeps
  // the content for another try.
  EXPECT_TRUE(QDir(Session.Path(QStringLiteral("out")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .isEmpty());
  EXPECT_TRUE(QFileInfo::exists(index));
  EXPECT_TRUE(QFileInfo::exists(Content.ContentDir() + QStringLiteral("/tables/loads.txt")));
}

}  // namespace
