// The RTF writer read by a real word processor: LibreOffice converts our RTF
// to PDF, and poppler reads that. One conversion takes seconds, so one
// document carries everything worth checking.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "TestPage.h"
#include "common/OfficeClients.h"
#include "common/PdfClients.h"

#include "common/TestSupport.h"
#include "docengine/RtfEngine.h"

namespace {

// Points per pixel, 72 / 96. The engine is given pixels, while the PDF tools report points.
constexpr double kPt = 0.75;

}  // namespace

TEST(RtfLibreOfficeTest, AWordProcessorShowsTheSamePagesText) {
  QTemporaryDir dir;
  const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
  TgtPictureData png;
  png.Data = testsupport::ReadFile(testsupport::DataPath(QStringLiteral("docengine/dot.png")));
  png.Width = 4;
  png.Height = 3;
  // At 1000 percent the picture covers 40 by 30 pixels on the page. The stored image stays 4 by 3,
  // and that is what the image list is checked for below.
  png.ScalePercent = 1000;

  TgtRTFEngine engine;
  engine.Preferences().ProcessAfterEachPage = true;
  ApplyTestPage(engine.Page(), {.Landscape = true});
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.TableSettings().ColumnsFitContent = true;
  engine.SetFileName(rtf);
  auto paragraph = [&engine](const QString& text) {
    engine.OpenParagraph();
    engine.WriteText(text);
    engine.CloseParagraph();
  };

  engine.StartDocument();
  engine.TextFormatting().ParagraphAlignment = haRight;
  engine.OpenHeaderBand();
  // Underscores keep each phrase a single word, so that Find can look it up as one.
  paragraph(QStringLiteral("Dam_seven_stability"));
  engine.CloseHeaderBand();
  engine.OpenFooterBand();
  paragraph(QString());
  engine.CloseFooterBand();
  engine.TextFormatting().ParagraphAlignment = haCenter;
  paragraph(QStringLiteral("VORLAN_Report"));
  engine.StartNewPage();
  engine.TextFormatting().ParagraphAlignment = haLeft;
  paragraph(QStringLiteral("Loads_table"));
  TgtColumnList* columns = engine.OpenTable(3, 0, 0);
  const QStringList cells{QStringLiteral("Ελληνικά"), QStringLiteral("日本語"),
                          QStringLiteral("1234.5")};
  for (int r = 0; r < 3; ++r) {
    engine.BeginTableRow();
    for (int c = 0; c < 3; ++c)
      engine.WriteCellText(c, cells[c] + QString::number(r));
  }
  // Widths are set while the table is still open, before CloseTable.
  for (TgtColumn& column : *columns)
    column.Width = 150;
  engine.CloseTable();
  engine.StartNewPage();
  paragraph(QStringLiteral("Picture_page"));
  engine.InsertPicture(png);
  engine.FinishDocument();

  const QString pdf =
      officeclients::ConvertToPdf(rtf, dir.path(), dir.filePath(QStringLiteral("profile")));
  const QMap<QString, QString> info = pdfclients::Info(pdf);
  EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("3"));
  // 1122.52 * 0.75 = 841.89 and 793.7 * 0.75 = 595.275. The decimals of the height are left open.
  EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("841.89 x 595.")))
      << info.value(QStringLiteral("Page size")).toStdString();

  const auto words = pdfclients::Words(pdf);
  // The header was written once, before the first page's text, yet has to appear on all three
  // pages.
  for (int p = 1; p <= 3; ++p) {
    const auto header = pdfclients::Find(words, QStringLiteral("Dam_seven_stability"), p);
    ASSERT_EQ(header.size(), 1u) << p;
    // The right-aligned text ends at the right margin, (1122.52 - 94) * 0.75 = 771.39 points, and
    // lies within the header band, from 70.5 to 90 points below the top edge.
    EXPECT_NEAR(header[0].XMax, (1122.52 - 94) * kPt, 1.5);
    EXPECT_GE(header[0].YMin, 94 * kPt - 1);
    EXPECT_LE(header[0].YMax, (94 + 26) * kPt + 1);
  }
  const auto title = pdfclients::Find(words, QStringLiteral("VORLAN_Report"), 1);
  ASSERT_EQ(title.size(), 1u);
  // The middle of the text area, not of the paper: 132 + 896.52 / 2 = 580.26 pixels, or about
  // 435.2 points. The margins differ, so the two are not the same.
  EXPECT_NEAR((title[0].XMin + title[0].XMax) / 2, (132 + (1122.52 - 132 - 94) / 2) * kPt, 1.5);
  const auto chapter = pdfclients::Find(words, QStringLiteral("Loads_table"), 2);
  ASSERT_EQ(chapter.size(), 1u);
  EXPECT_NEAR(chapter[0].XMin, 132 * kPt, 1.5);
  // Body text may not start above the lower edge of the header band.
  EXPECT_GE(chapter[0].YMin, (94 + 26) * kPt - 1);
  // poppler splits CJK text into words of its own, so look at the page's text.
  const QString tableText = pdfclients::Text(pdf, 2, 2).remove(u' ');
  for (int r = 0; r < 3; ++r)
    for (const QString& cell : cells)
      EXPECT_TRUE(tableText.contains(cell + QString::number(r)))
          << (cell + QString::number(r)).toStdString();
  EXPECT_EQ(pdfclients::Find(words, QStringLiteral("Picture_page"), 3).size(), 1u);

  const testsupport::TRunResult images =
      testsupport::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // The listing starts with two lines of headings, which are dropped here. One row must remain, as
  // the document has a single picture.
  const QStringList rows = QString::fromUtf8(images.Stdout).split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_EQ(rows.size(), 1);
  const QStringList fields = rows[0].split(u' ', Qt::SkipEmptyParts);
  EXPECT_EQ(fields[0], QStringLiteral("3"));  // page
  EXPECT_EQ(fields[3], QStringLiteral("4"));  // width
  EXPECT_EQ(fields[4], QStringLiteral("3"));  // height
}
