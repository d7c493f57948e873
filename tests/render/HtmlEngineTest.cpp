/*
 * Checks the HTML engine's pages while they are still lines in memory, and the navigation bar on
 * its own. The bar tests call NavigationBar directly; describeBar reduces its markup to captions
 * so the expected bars stay readable. The fixture tests build an engine from the shared model and
 * a fresh TWorkControl, open a page, and read back what CurrentPage collected. The last one leaves
 * out the file name and runs the engine to its end.
 */
#include <gtest/gtest.h>

#include "render/HTMLEngine.h"

#include "content/WorkControl.h"

#include "common/TestSupport.h"
#include "settings/Models.h"
#include "settings/Screen.h"

namespace {

// The bar as "Content First Previous 1 [2] 3 Next Last": links by caption,
// the current page in brackets.
QString describeBar(int page, int pageCount) {
  QStringList items;
  for (QString line :
       NavigationBar(page, pageCount, QStringLiteral("index")).split(QStringLiteral("\r\n"))) {
    // Links end in LF CR before their CR LF, so a split piece still carries that pair until it is
    // trimmed.
    line = line.trimmed();
    if (line.isEmpty() || line == QLatin1String("<DIV>") || line == QLatin1String("</DIV>"))
      continue;
    if (line.startsWith(QLatin1String("<A HREF"))) {
      const qsizetype start = line.indexOf(QLatin1Char('>')) + 1;
      items << line.mid(start, line.indexOf(QLatin1String("</A>")) - start);
    } else {
      // What is neither wrapper nor link counts as the current page, so stray text would appear in
      // brackets and fail the comparison.
      items << QLatin1Char('[') + line + QLatin1Char(']');
    }
  }
  return items.join(QLatin1Char(' '));
}

TEST(NavigationBarTest, ShowsAWindowOfElevenNumbers) {
  struct Case {
    int page, pageCount;
    const char* bar;
  };
  // The numbers stop one below pageCount: a count of 4 gives 1 to 3, a count of 2 a lone [1]. Page
  // 15 has five numbers on either side; near an end the window shifts instead of shrinking, so
  // page 3 shows 1 to 11 and page 29 shows 19 to 29.
  const Case cases[] = {
      {1, 4, "Content [1] 2 3 Next Last"},
      {3, 4, "Content First Previous 1 2 [3]"},
      {15, 30, "Content First Previous 10 11 12 13 14 [15] 16 17 18 19 20 Next Last"},
      {3, 30, "Content First Previous 1 2 [3] 4 5 6 7 8 9 10 11 Next Last"},
      {29, 30, "Content First Previous 19 20 21 22 23 24 25 26 27 28 [29]"},
      {1, 2, "Content [1]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describeBar(c.page, c.pageCount).toStdString(), c.bar) << c.page;
}

TEST(NavigationBarTest, LinksEndInLineFeedCarriageReturn) {
  const QString bar = NavigationBar(2, 4, QStringLiteral("index"));
  EXPECT_TRUE(
      bar.startsWith(QStringLiteral("<DIV>\r\n<A HREF=\"../index.html\">Content</A>\n\r\r\n")));
  EXPECT_TRUE(bar.contains(QStringLiteral("<A HREF=\"index3.html\">Next</A>\n\r\r\n")));
}

class HtmlEngineTest : public ::testing::Test {
 protected:
  QStringList cellClasses(bool altRows, bool altColumns) {
    TWorkControl work;
    THTMLEngine engine(model, work);
    engine.SetFileName(QStringLiteral("/r/Dam/index.html"));
    engine.AltRows = altRows;
    engine.AltColumns = altColumns;
    engine.NewPage(QStringLiteral("Chapter"));
    engine.StartTable();
    for (int r = 0; r < 3; ++r) {
      engine.StartRow();
      for (int c = 0; c < 2; ++c)
        engine.StartCell();
      engine.EndRow();
    }
    QStringList classes;
    // The class is taken from between the first two quotes, so it has to be the first quoted
    // attribute of the cell's line.
    for (const QString& line : engine.CurrentPage->Lines())
      if (line.startsWith(QLatin1String("<TD"))) classes << line.section(QLatin1Char('"'), 1, 1);
    return classes;
  }
  TReportModel model;
};

// Read the six classes as three rows of two, the header row first. Alternating rows give a heven
// header and a body starting at odd; alternating columns give even then odd within a row, header
// included.
TEST_F(HtmlEngineTest, CellClassesFollowTheTableStyle) {
  EXPECT_EQ(cellClasses(false, false).join(QLatin1Char(' ')),
            QStringLiteral("tabhead tabhead tabcell tabcell tabcell tabcell"));
  EXPECT_EQ(cellClasses(true, false).join(QLatin1Char(' ')),
            QStringLiteral("heven heven odd odd even even"));
  EXPECT_EQ(cellClasses(false, true).join(QLatin1Char(' ')),
            QStringLiteral("heven hodd even odd even odd"));
}

TEST_F(HtmlEngineTest, ParagraphAttributesAndConversion) {
  TWorkControl work;
  THTMLEngine engine(model, work);
  engine.SetFileName(QStringLiteral("/r/Dam/index.html"));
  engine.NewPage(QStringLiteral("Chapter"));
  // NewPage has already put the page's head into the lines, so the comparison starts after it.
  const int first = static_cast<int>(engine.CurrentPage->LineCount());
  // With no alignment passed in, a number goes right, other text left, and the lone X gets no
  // align attribute. A header cell is centred unless an alignment is given.
  engine.Paragraph(QStringLiteral("12.5"), pkCell, QString());
  engine.Paragraph(QStringLiteral("X"), pkCell, QString());
  engine.Paragraph(QStringLiteral("a<b"), pkCell, QString());
  engine.Paragraph(QStringLiteral("m^3#"), pkHeaderCell, QString());
  engine.Paragraph(QStringLiteral("7"), pkHeaderCell, QStringLiteral("right"));
  engine.Paragraph(QStringLiteral("Title"), pkChapter, QString());
  engine.Paragraph(QStringLiteral("!TopNav!"), pkPlaceholder, QString());
  EXPECT_EQ(
      engine.CurrentPage->Lines().mid(first),
      (QStringList{QStringLiteral("<p align=\"right\"> 12.5 </p>"), QStringLiteral("<p > X </p>"),
                   QStringLiteral("<p align=\"left\"> a&lt;b </p>"),
                   QStringLiteral("<p align=\"center\"> m<sup>3</sup> </p>"),
                   QStringLiteral("<p align=\"right\"> 7 </p>"),
                   QStringLiteral("<p class=\"chapter\"> Title </p>"),
                   QStringLiteral("<p > !TopNav! </p>")}));
}

TEST_F(HtmlEngineTest, PagesAndStyleSheetNamesFollowTheReportDirectory) {
  TWorkControl work;
  THTMLEngine engine(model, work);
  engine.SetFileName(QStringLiteral("/r/Dam_1/index.html"));
  EXPECT_EQ(engine.StyleSheetFile, QStringLiteral("/r/Dam_1/content/report.css"));
  EXPECT_EQ(engine.IndexPage->FileName, QStringLiteral("/r/Dam_1/index.html"));
  // The title page takes number 1, so the first chapter is 2 and its file index2.html. Pages and
  // style sheet share the content directory, hence the link without a path.
  EXPECT_EQ(engine.TitlePage(QStringLiteral("T")), 1);
  EXPECT_EQ(engine.NewPage(QStringLiteral("Chapter")), 2);
  EXPECT_EQ(engine.CurrentPage->FileName, QStringLiteral("/r/Dam_1/content/index2.html"));
  EXPECT_EQ(engine.CurrentPage->Lines()[1], QStringLiteral("<title>Chapter</title>"));
  EXPECT_EQ(engine.CurrentPage->Lines()[2],
            QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"report.css\" />"));
}

TEST_F(HtmlEngineTest, EmptyFileNameWritesNothing) {
  TWorkControl work;
  THTMLEngine engine(model, work);
  engine.TitlePage(QStringLiteral("T"));
  EXPECT_NO_THROW(engine.Finish());
}

}  // namespace
