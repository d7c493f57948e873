/*
 * Checks how the settings file is written, read and located. A TReportModel and a
 * TStandardPageSizes travel together through Serialize, Save and Load, because the custom page
 * size is kept in the second and the other choices in the first. Reading is lenient: unusable
 * values fall back to defaults, values out of range are also returned as messages, and a file that
 * is not well-formed leaves the model as it was. The last tests cover the default folder and a
 * save that fails.
 */
#include "settings/CfgFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "common/TestSupport.h"
#include "settings/Models.h"
#include "sharelib/components/VorLogging.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// GoogleTest builds a new fixture for each test, so the folder, the model and the sizes start
// fresh; within one test, repeated loads work on the same model.
class CfgFileTest : public ::testing::Test {
 protected:
  QString path(const char* name = "config.xml") const {
    return dir.filePath(QString::fromLatin1(name));
  }
  // Drops the list of problems that Load returns; a test that needs it calls Load itself.
  void load(const QByteArray& text) {
    WriteFile(path(), text);
    TCfgFile(path()).Load(model, sizes);
  }
  QTemporaryDir dir;
  TStandardPageSizes sizes;
  TReportModel model;
};

TEST_F(CfgFileTest, WritesTheExactFileFormat) {
  TFont font;  // Tahoma 10, black
  font.Charset = 161;
  model.SetMainFont(font);
  // The custom width is written although page 1 is selected, so a custom size is kept while
  // another page is in use.
  sizes.CustomSize().Width = 500.5;
  // A fraction below one is written without its leading zero, as .5 in the Top element.
  model.PageSettings.Margins().TopPx = 0.5;
  model.PageSettings.SetMeasureUnit(umCm);
  const QByteArray expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<ReportGenerator>\r\n"
      "  <ExportType>0</ExportType>\r\n"
      "  <MeasureUnit>0</MeasureUnit>\r\n"
      "  <MainFont>\r\n"
      "    <Name>Tahoma</Name>\r\n"
      "    <Color>$00000000</Color>\r\n"
      "    <Size>10</Size>\r\n"
      "    <Charset>161</Charset>\r\n"
      "    <Bold>False</Bold>\r\n"
      "    <Italic>False</Italic>\r\n"
      "    <Underline>False</Underline>\r\n"
      "    <Strikeout>False</Strikeout>\r\n"
      "  </MainFont>\r\n"
      "  <PageOrientation>1</PageOrientation>\r\n"
      "  <Width>500.5</Width>\r\n"
      "  <Height>1122.52</Height>\r\n"
      "  <PageIndex>1</PageIndex>\r\n"
      "  <Table>\r\n"
      "    <Border>0</Border>\r\n"
      "    <Colors>1</Colors>\r\n"
      "  </Table>\r\n"
      "  <Margins>\r\n"
      "    <Left>132</Left>\r\n"
      "    <Right>94</Right>\r\n"
      "    <Top>.5</Top>\r\n"
      "    <Bottom>94</Bottom>\r\n"
      "  </Margins>\r\n"
      "</ReportGenerator>\r\n";
  EXPECT_EQ(TCfgFile::Serialize(model, sizes), expected);
  // Writing changes nothing of the model: the lengths were pixels all along.
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umCm);
}

TEST_F(CfgFileTest, SaveAndLoadReproduceTheChoices) {
  TFont font;
  font.Name = QStringLiteral("Noto <&> Sans");
  font.Size = 11;
  font.Color = RGBColor(0x12, 0x34, 0x56);
  font.Charset = 134;
  font.Style = fsBold | fsStrikeOut;
  model.SetMainFont(font);
  model.ExportType = etHTML;
  model.PageSettings.SetMeasureUnit(umInches);
  model.PageSettings.SetOrientation(poPortrait);
  sizes.CustomSize().Width = 700.25;
  sizes.CustomSize().Height = 900;
  // Index 4 is the custom size: after reading, the page has the width 700.25 set above.
  model.SetPageIndex(4, sizes);
  model.TableSettings.Border = 1;
  model.TableSettings.Colors = ccAlternatingColumns;
  model.PageSettings.Margins().LeftPx = 50.125;
  ASSERT_TRUE(TCfgFile(path()).Save(model, sizes));
  // The colour is stored with red in the lowest byte, so 12 34 56 turns into 563412.
  EXPECT_TRUE(ReadFile(path()).contains("<Color>$00563412</Color>"));

  // Reading into fresh objects makes sure the values come from the file and not from the model
  // that was saved.
  TStandardPageSizes readSizes;
  TReportModel read;
  TCfgFile(path()).Load(read, readSizes);
  EXPECT_EQ(read.ExportType, etHTML);
  EXPECT_EQ(read.PageSettings.MeasureUnit(), umInches);
  EXPECT_EQ(read.MainFont, font);
  // The file holds the main font alone; the header and chapter fonts are derived from it on
  // loading, here 9 and 16 from size 11.
  EXPECT_EQ(read.HeaderFont.Size, 9);
  EXPECT_EQ(read.ChapterFont.Size, 16);
  EXPECT_EQ(read.PageSettings.Orientation(), poPortrait);
  EXPECT_EQ(read.PageIndex, 4);
  EXPECT_DOUBLE_EQ(read.PageSettings.PageSize().Width, 700.25);
  EXPECT_DOUBLE_EQ(readSizes.CustomSize().Height, 900);
  EXPECT_EQ(read.TableSettings.Border, 1);
  EXPECT_EQ(read.TableSettings.Colors, ccAlternatingColumns);
  EXPECT_DOUBLE_EQ(read.PageSettings.Margins().LeftPx, 50.125);
}

TEST_F(CfgFileTest, ARootAloneGivesTheReadersDefaults) {
  // Values other than the defaults, so that an unchanged setting can be told from one that was
  // reset.
  model.TableSettings.Border = 1;
  model.PageSettings.Margins().LeftPx = 7;
  // The name of the root is not checked. Missing single values and a missing MainFont are reset to
  // the reader's defaults, which differ from a new model's Tahoma 10, while a missing Table or
  // Margins group leaves the model alone.
  load("<Anything/>");
  EXPECT_EQ(model.ExportType, etRTF);
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umCm);
  EXPECT_EQ(model.MainFont.Name, QStringLiteral("Arial"));
  EXPECT_EQ(model.MainFont.Size, 14);
  EXPECT_EQ(model.MainFont.Charset, 1);
  EXPECT_EQ(model.PageSettings.Orientation(), poPortrait);
  EXPECT_EQ(sizes.CustomSize().Width, 0);
  EXPECT_EQ(model.PageIndex, 1);
  EXPECT_EQ(model.PageSettings.PageSize().Name, QStringLiteral("A4"));
  EXPECT_EQ(model.TableSettings.Border, 1);           // no "Table": unchanged
  EXPECT_EQ(model.PageSettings.Margins().LeftPx, 7);  // no "Margins": unchanged
}

TEST_F(CfgFileTest, ReadsLeniently) {
  // Element names match in either case, a decimal comma is read like a point, and yes or t count
  // as true.
  load(
      "<r><EXPORTTYPE>258</EXPORTTYPE><mainfont><NAME>X</NAME><charset>999</charset>"
      "<size>big</size><bold>yes</bold><italic>t</italic><underline>no</underline>"
      "<strikeout>maybe</strikeout></mainfont><pageorientation>7</pageorientation>"
      "<measureunit>9</measureunit><width>2,5</width><margins><left>2,5</left>"
      "<top>nan</top></margins></r>");
  EXPECT_EQ(model.ExportType, 2);  // low eight bits of 258
  EXPECT_EQ(model.MainFont.Name, QStringLiteral("X"));
  // 999 keeps its low eight bits, which gives 231.
  EXPECT_EQ(model.MainFont.Charset, 999 & 0xFF);
  EXPECT_EQ(model.MainFont.Size, 14);
  EXPECT_TRUE(model.MainFont.Bold());
  EXPECT_TRUE(model.MainFont.Italic());
  EXPECT_FALSE(model.MainFont.Underline() || model.MainFont.StrikeOut());
  // Values outside their enumeration would index past the name tables.
  EXPECT_EQ(model.PageSettings.Orientation(), poPortrait);
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umCm);
  EXPECT_DOUBLE_EQ(sizes.CustomSize().Width, 2.5);
  EXPECT_DOUBLE_EQ(model.PageSettings.Margins().LeftPx, 2.5);
  // Some number parsers accept "nan", but it must not become a margin: it would spoil the sums for
  // the text area.
  EXPECT_DOUBLE_EQ(model.PageSettings.Margins().TopPx, 94);
  EXPECT_DOUBLE_EQ(model.PageSettings.Margins().RightPx, 94);
}

TEST_F(CfgFileTest, APageWithoutRoomForTextGivesWayToA4) {
  struct Case {
    const char* what;
    QByteArray page;
  };
  const QByteArray custom = QByteArray::number(sizes.CustomIndex());
  // The margins of the second case add up to 900 px, more than the roughly 794 px of a portrait A4
  // page. Both margins then go back to their defaults along with the page.
  for (const Case& c : {
           Case{"custom size of nothing",
                "<PageIndex>" + custom + "</PageIndex><Width>0</Width><Height>0</Height>"},
           Case{"margins wider than the page",
                "<PageIndex>1</PageIndex><Margins><Left>500</Left><Right>400</Right></Margins>"},
       }) {
    SCOPED_TRACE(c.what);
    load(QByteArray("<ReportGenerator><MeasureUnit>2</MeasureUnit>") + c.page +
         "</ReportGenerator>");
    EXPECT_EQ(model.PageIndex, 1);
    EXPECT_EQ(model.PageSettings.PageSize().Name, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(model.PageSettings.Margins().LeftPx, 132);
    EXPECT_DOUBLE_EQ(model.PageSettings.Margins().RightPx, 94);
    EXPECT_GT(model.PageSettings.ContentWidth(), 0);
    EXPECT_GT(model.PageSettings.ContentHeight(), 0);
  }
  // A narrow text area that still holds text stays as the user made it.
  load(
      "<ReportGenerator><PageIndex>1</PageIndex><Margins><Left>300</Left><Right>300</Right>"
      "</Margins></ReportGenerator>");
  // 300 px on both sides still leave about 194 px of A4's width, so nothing is replaced.
  EXPECT_DOUBLE_EQ(model.PageSettings.Margins().LeftPx, 300);
}

// A hand-edited or damaged file: invisible text, a font that takes minutes
// to lay out, margins that cut the page or a page of a kilometre. Each value
// out of the dialogs' bounds is said and gives way to its default.
TEST_F(CfgFileTest, AValueOutOfRangeIsSaidAndGivesWayToItsDefault) {
  const QByteArray custom = QByteArray::number(sizes.CustomIndex());
  // Values goes into the file, Said is the part of the message that names the bad value, and Holds
  // checks what the model or the sizes contain afterwards.
  const struct {
    const char* What;
    QByteArray Values;
    const char* Said;
    std::function<bool(const TReportModel&, const TStandardPageSizes&)> Holds;
  } cases[] = {
      {"font size 0", "<MainFont><Size>0</Size></MainFont>", "the font size 0 points",
       [](const TReportModel& m, const TStandardPageSizes&) { return m.MainFont.Size == 14; }},
      {"font size -12", "<MainFont><Size>-12</Size></MainFont>", "the font size -12 points",
       [](const TReportModel& m, const TStandardPageSizes&) { return m.MainFont.Size == 14; }},
      {"font size 10000", "<MainFont><Size>10000</Size></MainFont>", "the font size 10000 points",
       [](const TReportModel& m, const TStandardPageSizes&) { return m.MainFont.Size == 14; }},
      {"a negative margin", "<Margins><Left>-500</Left><Top>94</Top></Margins>",
       "the left margin -500 px",
       [](const TReportModel& m, const TStandardPageSizes&) {
         // The expected 132 is the default left margin, not zero or the positive of the value
         // given.
         return m.PageSettings.Margins().LeftPx == 132;
       }},
      {"a page of 1e9 pixels",
       "<PageIndex>" + custom + "</PageIndex><Width>1e9</Width><Height>500</Height>",
       "the paper width 1000000000 px",
       [](const TReportModel&, const TStandardPageSizes& s) {
         // Just the bad width is replaced; the height of 500 from the same file is kept. The
         // default comes from a newly made object because earlier loads have changed the shared
         // one.
         return s.CustomSize().Width == TStandardPageSizes().CustomSize().Width &&
                s.CustomSize().Height == 500;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    WriteFile(path(),
              "<ReportGenerator><MeasureUnit>2</MeasureUnit>" + c.Values + "</ReportGenerator>");
    const QStringList problems = TCfgFile(path()).Load(model, sizes);
    // Stops the test here on a wrong count, since the next checks index the first message.
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].contains(path())) << problems[0].toStdString();
    EXPECT_TRUE(
        problems[0].contains(QString::fromLatin1(c.Said) + QStringLiteral(" is out of range")))
        << problems[0].toStdString();
    EXPECT_TRUE(c.Holds(model, sizes));
  }
  // A file within the bounds says nothing.
  WriteFile(path(), TCfgFile::Serialize(model, sizes));
  EXPECT_TRUE(TCfgFile(path()).Load(model, sizes).isEmpty());
}

TEST_F(CfgFileTest, ABrokenFileIsIgnoredWithATraceLine) {
  struct Sink : TLogSink {
    bool Log(TLogLevel, const QString& text) override {
      lines << text;
      return true;
    }
    QStringList lines;
  };
  auto sink = std::make_unique<Sink>();
  // SetLogger takes over the sink, so this plain pointer is kept to read the lines; it may be used
  // until the logger is replaced at the end of the test.
  Sink* raw = sink.get();
  SetLogger(std::move(sink));
  model.ExportType = etPDF;
  // The root element is not closed, so the whole file is ignored, including the complete
  // ExportType before the error.
  load("<ReportGenerator><ExportType>2</ExportType>");
  EXPECT_EQ(model.ExportType, etPDF);
  ASSERT_EQ(raw->lines.size(), 1);
  EXPECT_TRUE(raw->lines[0].contains(path())) << raw->lines[0].toStdString();
  SetLogger(nullptr);
}

TEST_F(CfgFileTest, LivesInTheXdgConfigFolderWhichIsCreated) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  // Set before the object is made, because the default constructor works out the path from this
  // variable and creates the folders.
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  const TCfgFile file;
  EXPECT_EQ(file.FileName(), dir.path() + QStringLiteral("/Vorlan/Output/config.xml"));
  EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/Vorlan/Output")).isDir());
  // The environment is shared by the whole process; left alone, later tests would still look in
  // this temporary folder.
  qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(CfgFileTest, AFailedSaveKeepsTheOldFile) {
  // A missing folder is reported by the return value, not by an exception.
  EXPECT_FALSE(TCfgFile(dir.filePath(QStringLiteral("missing/config.xml"))).Save(model, sizes));
  WriteFile(path(), "old");
  // Taking write permission from the folder, not from the file, keeps a new file from being
  // created there or renamed over the old one.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const bool saved = TCfgFile(path()).Save(model, sizes);
  // The permission must be back before the fixture ends, or the temporary folder could not be
  // emptied and removed.
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!saved) {  // root may write anyway
    EXPECT_EQ(ReadFile(path()), QByteArray("old"));
  }
}

}  // namespace
