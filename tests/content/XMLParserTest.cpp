/*
 * Checks the way from an XML content index to a list of chapters with their descriptions, file
 * names and estimates of rows and size. The fixture writes the index as content.xml, lets its
 * parser read it and hands back the parser's list. Tests that need chapter files write, link or
 * lock them before calling read(), because the estimates depend on what is found on disk. Separate
 * tests cover the rewriting of descriptions, the PNG signature and the sharing of chapters between
 * lists.
 */
#include <gtest/gtest.h>
#include <sys/file.h>

#include <QFile>
#include <memory>

#include "content/ChapterFiles.h"
#include "content/ContentTestFiles.h"
#include "content/ReadOnlyFile.h"
#include "content/TableData.h"
#include "content/XMLParser.h"
#include "settings/Models.h"

namespace {

QByteArray index(const QByteArray& chapters) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n" + chapters + "</Report>\n";
}

// The texts go into the markup unescaped, so a caller has to pass "&" or "<" as an entity.
QByteArray chapter(const QByteArray& number, const QByteArray& description,
                   const QByteArray& file) {
  return "<Chapter><Number>" + number + "</Number><Description>" + description +
         "</Description><File>" + file + "</File></Chapter>\n";
}

class XMLParser : public ::testing::Test {
 protected:
  // The content directory is "content" below the temporary directory, so
  // that "../" leads to a place the test owns.
  QString write(const QString& name, const QByteArray& bytes) {
    return Dir.Write("content/" + name, bytes);
  }
  const TChapterList& read(const QByteArray& xml, TExportType exportType = etRTF) {
    // Set before parsing, so that a test can still compare the path with the message when
    // ReadIndex throws.
    IndexPath = write("content.xml", xml);
    Parser.ReadIndex(IndexPath, exportType);
    // This is the list of the one Parser: the next read() replaces its chapters, so a test has to
    // finish with the result first.
    return Parser.Chapters();
  }
  // The name is appended as it stands, so an empty name gives the directory with its closing
  // slash.
  QString file(const QString& name) const { return Dir.Path("content/") + name; }

  TContentDir Dir;
  QString IndexPath;
  TXMLParser Parser;
};

// Inner ends before Outer and is listed first, while Outer still takes the File that follows it.
// The case of letters matters for Chapter but not for the elements inside it: FILE counts, a
// lower-case chapter does not. Of two Numbers the first wins. A chapter without a Number is left
// out, one with an empty Description stays.
TEST_F(XMLParser, ChaptersInTheOrderTheirElementsEnd) {
  const TChapterList& chapters = read(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report><Intro>ignored</Intro>\n"
      "<Chapter><Number>2</Number><Description>Outer</Description>\n"
      "  <Chapter><Number>1</Number><Description>Inner</Description><File>in.png</File></Chapter>\n"
      "  <File>out.png</File></Chapter>\n"
      "<Group><Chapter a=\"x\"><FILE>b.png</FILE><description>#$(12-3)$ &amp; &#x41;</description>"
      "<!-- note --><number>3</number><Number>ignored</Number></Chapter></Group>\n"
      "<chapter><Number>9</Number><Description>lower case</Description><File>x</File></chapter>\n"
      "<Chapter><Description>no number</Description><File>c.png</File></Chapter>\n"
      "<Chapter><Number>4</Number><Description></Description><File><![CDATA[d&e.png]]></File>"
      "</Chapter>\n"
      "</Report>\n");
  ASSERT_EQ(chapters.Count(), 4);
  const struct {
    const char* Number;
    const char* Description;
    const char* File;
  } expected[] = {{"1", "Inner", "in.png"},
                  {"2", "Outer", "out.png"},
                  {"3", "(12/3) & A", "b.png"},
                  {"4", "", "d&e.png"}};
  for (int i = 0; i < chapters.Count(); ++i) {
    EXPECT_EQ(chapters.Items(i).Number(), expected[i].Number);
    EXPECT_EQ(chapters.Items(i).Description(), expected[i].Description);
    EXPECT_EQ(chapters.Items(i).FileName(), file(expected[i].File));
    // None of these pictures was written to disk; a picture counts as one row even so.
    EXPECT_EQ(chapters.Items(i).RowEstimate(), 1);
  }
  EXPECT_THROW(chapters.Items(4), EListError);

  EXPECT_EQ(read(index("")).Count(), 0);  // a new read starts from an empty list
}

// The sample content directory of the repository, as a host writes one.
TEST(XMLParserSample, ReadsTheExampleReport) {
  const QString index = testsupport::DataPath("../../examples/dam-report/content.xml");
  if (!QFile::exists(index)) GTEST_SKIP() << "no example report";
  TXMLParser parser;
  parser.ReadIndex(index, etPDF);
  const TChapterList& chapters = parser.Chapters();
  ASSERT_EQ(chapters.Count(), 7);
  EXPECT_EQ(chapters.Items(0).Description(), "Material properties");
  for (const auto& chapter : chapters) {
    SCOPED_TRACE(chapter->FileName().toStdString());
    ASSERT_GT(GetFileSize(chapter->FileName()), 0);
    if (chapter->FileName().endsWith(".txt")) {
      TTableData table;
      ASSERT_TRUE(table.LoadFromFile(chapter->FileName()));
      EXPECT_GT(table.ColumnCount(), 1);
      EXPECT_GT(chapter->RowEstimate(), 0);
    } else {
      // Holds in both directions: a file named .png has to carry the signature, and one with
      // another name must not.
      EXPECT_EQ(IsPngFile(chapter->FileName()), chapter->FileName().endsWith(".png"));
      EXPECT_EQ(chapter->RowEstimate(), 1);
    }
  }
}

// "$(3-1)$" turns into "(3/1)" only with a number on both sides and the closing "$"; otherwise it
// stays as written. One leading "#" is dropped, so "##x" keeps its second, and a "#" at the end
// stays.
TEST(ChapterData, DescriptionRewrites) {
  const struct {
    const char* Given;
    const char* Shown;
  } cases[] = {
      {"#$(3-1)$ Results", "(3/1) Results"},
      {"##x", "#x"},
      {"a $(1-2)$ b $(30-4)$", "a (1/2) b (30/4)"},
      {"$(1-x)$ $(-1)$ $(1-2)", "$(1-x)$ $(-1)$ $(1-2)"},
      {"x#", "x#"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TChapterData("1", 0, 0, "f", c.Given).Description(), c.Shown) << c.Given;
}

// A table file of 3,000 bytes whose longest first-three line has 40
// characters and 4 TABs.
QByteArray table3000() {
  QByteArray bytes =
      "aaaaaaa\tbbbbbbbb\tcccccccc\tdddddddd\teeeee\r\n"
      "short\tline\r\n"
      "another\tone\r\n";
  while (bytes.size() < 3000)
    bytes += "row\tof\tdata\r\n";
  // The last row is cut to "row\tof\td", which makes the size exactly 3,000 bytes.
  bytes.truncate(3000);
  return bytes;
}

TEST_F(XMLParser, SizeAndRowEstimates) {
  // The expected 35 rows rest on this line length, so a changed helper shows here first.
  ASSERT_EQ(table3000().indexOf("\r\n"), 40);
  // The upper-case ending has to count as a table too.
  write("t/table.TXT", table3000());
  // Lines of 4 characters and 35 bytes: 35 / 14 = 2.5 rows, a tie going to 2.
  write("tie.txt", "ab\tc\r\nab\tc\r\nab\tc\r\nab\tc\r\nab\tc\r\nabcde");
  write("one.txt", Utf8WithMark("x\ty\tz"));
  write("picture.wmf", QByteArray(10000, 'w'));
  const QByteArray chapters = chapter("1", "t", "t/table.TXT") + chapter("2", "tie", "tie.txt") +
                              chapter("3", "one", "one.txt") + chapter("4", "p", "picture.wmf") +
                              chapter("5", "gone", "missing.txt") +
                              chapter("6", "gone", "missing.png");
  // The values fit a row of twice the line length plus 6 bytes: 40 characters give 86, and 3000 /
  // 86 = 34.88 rounds to 35 rows. Cells come from the unrounded rows: 34.88 * 5 columns gives 174,
  // not 175, and 3000 + 174 * 207 + 1600 = 40618. Ties go to the even number, so 0.5 rows give 0
  // and 1.5 cells give 2. In tie.txt the last line is longer but lies beyond the three lines
  // looked at.
  const struct {
    int Rows;
    double Document;
    double Html;
  } expected[] = {
      {35, 40618, 21873.8},
      {2, 35 + 5 * 207 + 1600, 35 + 5 * 108.1 + 64.4},
      // 8 bytes, one line of 5 characters: 8 / 16 = 0.5 rows and 1.5 cells
      {0, 8 + 2 * 207 + 1600, 8 + 2 * 108.1 + 64.4},
      {1, 6000, 10000},
      {0, 1600, 64.4},
      {1, 0, 0},
  };
  // RTF and PDF share one estimate; only HTML has its own.
  for (const TExportType type : {etRTF, etPDF, etHTML}) {
    const TChapterList& list = read(index(chapters), type);
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < list.Count(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.Items(i).RowEstimate(), expected[i].Rows);
      EXPECT_DOUBLE_EQ(list.Items(i).SizeEstimate(),
                       type == etHTML ? expected[i].Html : expected[i].Document);
    }
  }
}

TEST_F(XMLParser, ATableThatCannotBeEstimatedKeepsItsChapter) {
  // Once left out without a word, so that the report lacked the chapter; the
  // run now meets the file and names it.
  const QString locked = write("locked.txt", "a\tb\r\n");
  QFile holder(locked);
  ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
  // The exclusive lock keeps the table from being opened for reading. It lasts as long as holder
  // is open, so holder has to outlive the read.
  ASSERT_EQ(::flock(holder.handle(), LOCK_EX), 0);
  const TChapterList& list = read(index(chapter("1", "Locked", "locked.txt")));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).Description(), QStringLiteral("Locked"));
  EXPECT_EQ(list.Items(0).RowEstimate(), 0);
  // The size of 5 bytes is still known without opening the file; only the share for the cells is
  // missing.
  EXPECT_DOUBLE_EQ(list.Items(0).SizeEstimate(), 5 + 1600);
}

TEST_F(XMLParser, FilesOutsideTheContentDirectoryAreMissing) {
  TContentDir elsewhere;
  const QString secret = elsewhere.Write("secret.txt", table3000());
  elsewhere.Write("dir/inner.txt", table3000());
  Dir.Write("outside.txt", table3000());  // beside the content directory
  Dir.MakeDir("content");
  Dir.Link("content/link.txt", secret);
  // The target does not exist, so the link has to be refused for where it points, not for what is
  // found there.
  Dir.Link("content/dangling.txt", elsewhere.Path("not-yet.txt"));
  Dir.Link("content/linkdir", elsewhere.Path("dir"));
  write("sub/fine.txt", table3000());
  Dir.Link("content/inside.txt", file("sub/fine.txt"));
  const TChapterList& list = read(index(
      chapter("1", "dotdot", "../outside.txt") + chapter("2", "link", "link.txt") +
      chapter("3", "dangling", "dangling.txt") + chapter("4", "through", "linkdir/inner.txt") +
      chapter("5", "absolute", secret.toUtf8()) +
      chapter("6", "back in", "sub/../../content/sub/fine.txt") +
      chapter("7", "inside", "inside.txt") + chapter("8", "empty", "") +
      chapter("9", "folder", "sub")));
  ASSERT_EQ(list.Count(), 9);
  // The first five chapters lead outside. Each keeps its place in the list, but its size is the
  // fixed 1600 alone, with nothing of the 3,000 bytes behind it.
  for (int i = 0; i < 5; ++i) {
    const TChapterData& c = list.Items(i);
    SCOPED_TRACE(c.Description().toStdString());
    EXPECT_EQ(c.RowEstimate(), 0);
    EXPECT_DOUBLE_EQ(c.SizeEstimate(), 1600);
    EXPECT_TRUE(c.FileName().endsWith(".txt"));  // still a table chapter
    TTableData table;
    EXPECT_FALSE(table.LoadFromFile(c.FileName()));
    EXPECT_EQ(GetFileSize(c.FileName()), 0);
    // The stored name itself must lead nowhere, so that later users of FileName() cannot reach the
    // outside file either.
    EXPECT_FALSE(QFile::exists(c.FileName()));
  }
  EXPECT_EQ(list.Items(5).RowEstimate(), 35);     // ".." that stays inside
  EXPECT_EQ(list.Items(6).RowEstimate(), 35);     // a link that stays inside
  EXPECT_EQ(list.Items(7).FileName(), file(""));  // the directory itself: a picture
  EXPECT_DOUBLE_EQ(list.Items(7).SizeEstimate(), 0);
  EXPECT_DOUBLE_EQ(list.Items(8).SizeEstimate(), 0);
  EXPECT_FALSE(IsPngFile(list.Items(8).FileName()));
}

TEST_F(XMLParser, IsPngFileLooksAtTheSignatureOnly) {
  const QByteArray png("\x89PNG\r\n\x1a\n", 8);
  EXPECT_TRUE(IsPngFile(Dir.Write("drawing.wmf", png + "rest")));
  EXPECT_TRUE(IsPngFile(Dir.Write("exact", png)));
  // The signature counts only at the very start; four bytes before it are enough to fail.
  EXPECT_FALSE(IsPngFile(Dir.Write("picture.PNG", QByteArray("\xD7\xCD\xC6\x9A", 4) + png)));
  EXPECT_FALSE(IsPngFile(Dir.Write("short.png", png.left(7))));
  EXPECT_FALSE(IsPngFile(Dir.Path("missing.png")));
  EXPECT_FALSE(IsPngFile(Dir.MakeDir("folder.png")));
}

// Covers an empty file, binary data, a wrong end tag, a missing root and two roots. The last case
// is well formed, but 300 nested levels have to be refused as well.
TEST_F(XMLParser, BadIndexesGiveOneLineNamingTheFile) {
  const QByteArray cases[] = {
      "",
      QByteArray("\x00\x01\x02\xFF\xFE binary \x89PNG", 18),
      "<Report><Chapter><Number>1</Number></Report>",
      "<?xml version=\"1.0\"?>",
      "<a/><b/>",
      QByteArray("<d>").repeated(300) + QByteArray("</d>").repeated(300),
  };
  for (const QByteArray& xml : cases) {
    SCOPED_TRACE(xml.left(60).toStdString());
    try {
      read(xml);
      FAIL() << "no error";
    } catch (const EContentIndexError& error) {
      EXPECT_TRUE(error.Message().contains(QString("\"%1\"").arg(IndexPath)));
      EXPECT_FALSE(error.Message().contains(u'\n'));
    }
  }
  // Calls ReadIndex directly, since read() would create the file first. A missing index is an
  // opening error, not an EContentIndexError.
  TXMLParser parser;
  EXPECT_THROW(parser.ReadIndex(Dir.Path("missing.xml"), etRTF), EFOpenError);
}

// The index may be accepted or refused. What counts is that the text of the file named by the
// entity never turns up in the Number.
TEST_F(XMLParser, ExternalEntitiesAreNeverLoaded) {
  const QString secret = Dir.Write("secret", "top secret");
  try {
    const TChapterList& list =
        read("<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() +
             "\">]><r><Chapter><Number>1&e;</Number><Description>d</Description><File>f</File>"
             "</Chapter></r>");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Items(0).Number().contains("secret"));
  } catch (const EContentIndexError&) {
    // refusing the index is as good
  }
}

TEST_F(XMLParser, NotWellFormedNamesLineAndColumn) {
  try {
    read("<Report>\n  <Chapter>\n  </Report>\n");
    FAIL() << "no error";
  } catch (const EContentIndexError& error) {
    EXPECT_TRUE(error.Message().startsWith(
        QString("The content index \"%1\" is not valid XML: line 3, column ").arg(IndexPath)))
        << error.what();
  }
}

TEST(ChapterList, AssignSharesTheChaptersWithTheOwningList) {
  TChapterList owning;
  {
    TChapterList collected;
    EXPECT_EQ(collected.Add(std::make_shared<TChapterData>("1", 5, 2.5, "a.txt", "A")), 0);
    EXPECT_EQ(collected.Add(std::make_shared<TChapterData>("2", 1, 1.0, "b.png", "B")), 1);
    owning.Add(std::make_shared<TChapterData>("0", 0, 0, "old", "old"));
    // Replaces the "old" chapter and copies pointers, not chapters: both lists give the same
    // address. The chapters therefore live on when collected goes out of scope.
    owning.Assign(collected);
    EXPECT_EQ(&owning.Items(0), &collected.Items(0));
  }
  ASSERT_EQ(owning.Count(), 2);
  EXPECT_EQ(owning.Items(1).Description(), "B");
  owning.Clear();
  EXPECT_EQ(owning.Count(), 0);
}

}  // namespace
