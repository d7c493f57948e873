// The page and table settings dialogs of the real reportgen, worked by
// keyboard alone: what they choose reaches the PDF report and the settings
// file.

#include <gtest/gtest.h>

#include "common/PdfClients.h"
#include "common/TestSupport.h"
#include "desktop/DesktopSession.h"
#include "render/ContentFixture.h"

namespace {

TEST(SettingsDialogsTest, ByKeyboardLetterPortraitAndShadedColumnsReachTheReport) {
  TDesktopSession session;
  if (session.ToolsMissing()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_TRUE(session.Ready()) << "the X server did not start";
  TContentFixture content;
  content.AddTable(QStringLiteral("tables/loads.txt"),
                   {QStringLiteral("Case\tWater level\tFactor"), QStringLiteral("LC1\t112.5\t1.35"),
                    QStringLiteral("LC2\t118.0\t1.00")});
  content.AddChapter(QStringLiteral("Load cases"), QStringLiteral("tables/loads.txt"));
  session.StartFor(content.WriteIndex(), QStringLiteral("Dam stability"), QStringLiteral("Dam"));
  const QString main = session.WaitForWindow(QStringLiteral("VORLAN Report generator"), {408, 376});
  ASSERT_FALSE(main.isEmpty()) << session.Seen();

  // "&PDF", then the table style's "Select...", three tabs after the
  // description ("Browse...", the checked export type).
  session.Keys(main, {QStringLiteral("alt+p"), QStringLiteral("alt+d"), QStringLiteral("Tab"),
                      QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
  const QString table = session.WaitForWindow(QStringLiteral("Table settings"), {295, 220});
  ASSERT_FALSE(table.isEmpty()) << session.Seen();
  // From "alternating rows" to "alternating columns", then "Cell border".
  session.Keys(table, {QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("space"),
                       QStringLiteral("Return")});

  // The font's "Select..." and then the page's.
  session.Keys(main, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
  const QString page = session.WaitForWindow(QStringLiteral("Page settings"), {450, 266});
  ASSERT_FALSE(page.isEmpty()) << session.Seen();
  // The size list has the focus on "A4": "Letter" is the next row. Enter
  // right after the mnemonic finds "Portrait" chosen.
  session.Keys(page, {QStringLiteral("Down"), QStringLiteral("alt+p"), QStringLiteral("Return")});

  session.Keys(main, {QStringLiteral("alt+g")});
  const QString offer = session.WaitForWindow(QStringLiteral("Confirmation"));
  ASSERT_FALSE(offer.isEmpty()) << session.Seen();
  session.Keys(offer, {QStringLiteral("alt+n")});
  ASSERT_EQ(session.WaitForExit(), 0) << session.ProgramErrors().toStdString();

  const QMap<QString, QString> info = pdfclients::Info(session.Path(QStringLiteral("out/Dam.pdf")));
  EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QLatin1String("612 x 792 pts")))
      << info.value(QStringLiteral("Page size")).toStdString();
  const QByteArray settings = testsupport::ReadFile(session.SettingsFile());
  for (const char* stored :
       {"<ExportType>1</ExportType>", "<PageIndex>2</PageIndex>",
        "<PageOrientation>0</PageOrientation>", "<Border>1</Border>", "<Colors>2</Colors>"})
    EXPECT_TRUE(settings.contains(stored)) << stored << "\n" << settings.toStdString();
}

}  // namespace
