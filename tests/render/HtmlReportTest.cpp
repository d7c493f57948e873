// The HTML report of whole content directories: its files, its pages and a
// reviewed golden copy.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>

#include "render/ReportRun.h"
#include "settings/Screen.h"

using testsupport::DataPath;
using testsupport::ReadFile;

namespace {

// Works on raw bytes, so the patterns passed in must be spelled exactly as in the written file,
// spaces included.
int countOf(const QByteArray& text, const char* what) {
  return static_cast<int>(text.count(what));
}

// Only the placeholder becomes the navigation bar: a title or a cell that
// holds the text of an older placeholder stays text.
TEST(HtmlReportTest, UserTextNeverBecomesTheNavigationBar) {
  // The text of the placeholder is used as a chapter title and as a header cell, and the older
  // form as a body cell, so a replacement done on the finished page text without regard to its
  // source would hit them.
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("t.txt"),
                   {QStringLiteral("!TopNav!\tB"), QStringLiteral("1\t<!--TopNav-->")});
  fixture.AddChapter(QStringLiteral("!TopNav!"), QStringLiteral("t.txt"));
  TReportModel model;
  const QString report = MakeReport(fixture, model, etHTML);
  // The HTML files are joined so that the counts below hold for the whole report; the style sheet
  // stays out.
  QByteArray pages;
  for (const QString& file : testsupport::FilesBelow(report))
    if (file.endsWith(QLatin1String(".html"))) pages += ReadFile(report + QLatin1Char('/') + file);
  // The title on its page and the header cell, and the title in the contents.
  EXPECT_EQ(countOf(pages, "> !TopNav! <"), 2) << pages.toStdString();
  // An entry in the contents has no space after its tag, unlike a paragraph, so this pattern and
  // the one above count different places.
  EXPECT_EQ(countOf(pages, ">!TopNav! ...."), 1);
  // The angle brackets of the cell are encoded, which keeps it from reading as a comment in the
  // page.
  EXPECT_EQ(countOf(pages, "&lt;!--TopNav--&gt;"), 1);
  EXPECT_EQ(countOf(pages, "<!--TopNav-->"), 0) << "every placeholder became a bar";
}

TEST(HtmlReportTest, LongTablesContinueEvery500RowsAndPicturesGetTheirPages) {
  TContentFixture fixture;
  // Both pictures have the same bytes but different folders, so a difference in the result can
  // come only from the path.
  const QByteArray png = ReadFile(DataPath(QStringLiteral("metafiles/sources/pattern.png")));
  fixture.AddFile(QStringLiteral("a.png"), png);
  fixture.AddFile(QStringLiteral("pics/b.png"), png);
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(1200));
  fixture.AddChapter(QStringLiteral("A"), QStringLiteral("a.png"));
  fixture.AddChapter(QStringLiteral("B"), QStringLiteral("pics/b.png"));
  fixture.AddChapter(QStringLiteral("Table"), QStringLiteral("t.txt"));
  TReportModel model;
  const QString report = MakeReport(fixture, model, etHTML);

  // Page 1 is the title page, pages 2 and 3 hold the pictures and pages 4 to 6 the table. The
  // picture from pics lands directly in content, without its folder.
  EXPECT_EQ(
      testsupport::FilesBelow(report),
      (QStringList{QStringLiteral("content/a.png"), QStringLiteral("content/b.png"),
                   QStringLiteral("content/index1.html"), QStringLiteral("content/index2.html"),
                   QStringLiteral("content/index3.html"), QStringLiteral("content/index4.html"),
                   QStringLiteral("content/index5.html"), QStringLiteral("content/index6.html"),
                   QStringLiteral("content/report.css"), QStringLiteral("index.html")}));
  const QByteArray index = ReadFile(report + QStringLiteral("/index.html"));
  EXPECT_TRUE(index.contains("<A HREF=\"content/index2.html\" class=\"content\">A ....... 2</A>"));
  EXPECT_TRUE(index.contains("<A HREF=\"content/index3.html\" class=\"content\">B ....... 3</A>"));
  EXPECT_TRUE(
      index.contains("<A HREF=\"content/index4.html\" class=\"content\">Table ....... 4</A>"));
  // The contents list a chapter once, at its first page: the table's continuation pages 5 and 6
  // have no entry.
  EXPECT_EQ(countOf(index, "class=\"content\""), 3);
  // Header row + 499, 500 and 201 body rows.
  const int rows[] = {500, 501, 202};
  for (int page = 4; page <= 6; ++page) {
    const QByteArray text = ReadFile(report + QStringLiteral("/content/index%1.html").arg(page));
    EXPECT_EQ(countOf(text, "<TR>"), rows[page - 4]) << page;
    EXPECT_EQ(countOf(text, "<p align=\"center\"> Name </p>"), 1) << page;  // the header row again
    // The chapter heading stands on the first page of the table and is not repeated with the
    // header row.
    EXPECT_EQ(countOf(text, "class=\"chapter\""), page == 4 ? 1 : 0) << page;
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF<HEAD>\r\n"));
    EXPECT_TRUE(text.endsWith("</DIV>\r\n\r\n</BODY>\r\n"));
  }
  // The picture is copied byte for byte, not encoded anew.
  EXPECT_EQ(ReadFile(report + QStringLiteral("/content/b.png")), png);
}

TEST(HtmlReportTest, StyleSheetFollowsTheFontsAndTableStyle) {
  // No chapter is added: the style sheet is written for empty content too.
  TContentFixture fixture;
  TReportModel model;
  TFont font;
  // The quotes in the name would end the CSS string early, so they must come out with a backslash
  // before them.
  font.Name = QStringLiteral("Noto \"Sans\"");
  font.Size = 8;
  font.Color = RGBColor(0x11, 0x22, 0x33);
  font.Style = fsItalic;
  model.SetMainFont(font);
  // Without alternating colours the four odd and even classes are left out, and cells use tabcell
  // alone.
  model.TableSettings.Colors = ccNone;
  const QString report = MakeReport(fixture, model, etHTML);
  const QByteArray css = ReadFile(report + QStringLiteral("/content/report.css"));
  EXPECT_FALSE(css.contains(".odd") || css.contains(".even") || css.contains(".hodd") ||
               css.contains(".heven"));
  // The size 8 set above shows as 9pt here, and the colour is written with red first.
  EXPECT_TRUE(
      css.contains(".tabcell {font-family: \"Noto \\\"Sans\\\"\";\r\n"
                   "font-size: 9pt; color: #112233;\r\n"
                   "text-align: center;\r\n"
                   "font-style: italic; \r\n"
                   "white-space:nowrap;\r\nborder-color: black\r\n}\r\n"))
      << css.toStdString();
  // The picture width is 90 percent of the screen's, rounded: 1920 would give 1728. The test asks
  // ScreenWidth as well, so it holds on machines with different screens.
  EXPECT_TRUE(
      css.contains(QStringLiteral(".resize {width: %1px; max-width: 100%; height: auto;}\r\n")
                       .arg(qRound(ScreenWidth() * 0.9))
                       .toUtf8()));
  EXPECT_TRUE(css.endsWith("TABLE {border-color: black;\tborder-collapse: collapse;}\r\n"));
  // The HTML pages start with a UTF-8 byte order mark, the style sheet does not.
  EXPECT_FALSE(css.startsWith("\xEF\xBB\xBF"));
}

// The whole report of a small content directory, byte for byte.
TEST(HtmlReportTest, MatchesTheReviewedGoldenReport) {
  // The title page's date: that of SOURCE_DATE_EPOCH, written as in English.
  const testsupport::TScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1781582400");
  // The default locale belongs to the whole process, so it is kept here and put back once the
  // report is made; otherwise later tests would run with the C locale.
  const QLocale userLocale;
  QLocale::setDefault(QLocale::c());
  TContentFixture fixture;
  // The first row sets the column alignments and the second is the header. The body covers a
  // letter outside Latin-1, a superscript, characters that need encoding, a colour cell, and a
  // last row with one cell instead of three.
  fixture.AddTable(QStringLiteral("tables/props.txt"),
                   {QStringLiteral("$ALIGN_LEFT$\t$ALIGN_RIGHT$\t$ALIGN_CENTER$"),
                    QStringLiteral("Material\t\u03b3 [kN/m^3#]\tState"),
                    QStringLiteral("Clay <wet>\t19.5\tRGB 255, 0, 0"),
                    QStringLiteral("Sand & gravel\t20\tX"), QStringLiteral("Rock")});
  // This table has no alignment row, so the cells' own text decides, among them a number with an
  // exponent and the text n/a.
  fixture.AddTable(QStringLiteral("plain.txt"),
                   {QStringLiteral("Case\tFactor"), QStringLiteral("LC1\t1.25"),
                    QStringLiteral("LC2\tn/a"), QStringLiteral("#E_ref#\t12.5E3")});
  fixture.AddFile(QStringLiteral("pic.png"),
                  ReadFile(DataPath(QStringLiteral("metafiles/sources/pattern.png"))));
  fixture.AddChapter(QStringLiteral("#Material properties $(12-3)$"),
                     QStringLiteral("tables/props.txt"));
  fixture.AddChapter(QStringLiteral("Safety E_ref# & more"), QStringLiteral("plain.txt"));
  fixture.AddChapter(QStringLiteral("Plot"), QStringLiteral("pic.png"));
  TReportModel model;
  model.Description = QStringLiteral("Dam <North> & Co \u00b0");
  model.TableSettings.Border = 1;
  const QString report = MakeReport(fixture, model, etHTML);
  QLocale::setDefault(userLocale);

  EXPECT_EQ(testsupport::GoldenDifferences(report, QStringLiteral("render/html-golden")),
            QStringList());
}

}  // namespace
