#include "render/Markup.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "render/ConvertError.h"

namespace {

TEST(MarkupTest, ConvertsSubAndSuperscripts) {
  struct Case {
    const char* text;
    const char* html;
    const char* rtf;
  };
  const Case cases[] = {
      {"m^3#", "m<sup>3</sup>", "m{\\super 3}"},
      {"a_1_2#", "a_1<sub>2</sub>", "a_1{\\sub 2}"},
      {"_#", "<sub></sub>", "{\\sub }"},
      {"x_i", "x_i", "x_i"},
      {"#5 items", "#5 items", "#5 items"},
      {"E_ref# and m^2#", "E<sub>ref</sub> and m<sup>2</sup>", "E{\\sub ref} and m{\\super 2}"},
      {"m^3#/day", "m<sup>3</sup>/day", "m{\\super 3}/day"},
      {"#a_b# c", "#a<sub>b</sub> c", "#a{\\sub b} c"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(ConvertSubSupHtml(text).toStdString(), c.html) << c.text;
    EXPECT_EQ(ConvertSubSupRtf(text).toStdString(), c.rtf) << c.text;
  }
}

TEST(MarkupTest, NextSegmentReturnsWhatIsLeft) {
  QString rest = QStringLiteral("ab_c#d");
  QString segment = QStringLiteral("before");
  EXPECT_EQ(NextMarkupSegment(rest, segment, TMarkupForm::Html), 4);
  EXPECT_EQ(segment, QStringLiteral("ab"));
  EXPECT_EQ(NextMarkupSegment(rest, segment, TMarkupForm::Html), 1);
  EXPECT_EQ(segment, QStringLiteral("<sub>c</sub>"));
  EXPECT_EQ(NextMarkupSegment(rest, segment, TMarkupForm::Html), 0);
  EXPECT_EQ(segment, QStringLiteral("d"));
  EXPECT_EQ(NextMarkupSegment(rest, segment, TMarkupForm::Html), 0);
  EXPECT_EQ(segment, QStringLiteral("d"));  // empty rest: segment unchanged
}

TEST(MarkupTest, RtfTextCallbackGivesTheOutlineLevel) {
  EXPECT_EQ(RtfTextCallback(QStringLiteral("+0+Wall E_ref##")),
            QStringLiteral("\\outlinelevel0 Wall E{\\sub ref}"));
  EXPECT_EQ(RtfTextCallback(QStringLiteral("+0+Plain#")), QStringLiteral("\\outlinelevel0 Plain"));
  EXPECT_EQ(RtfTextCallback(QStringLiteral("cell m^2# x")), QStringLiteral("cell m{\\super 2} x"));
  EXPECT_EQ(RtfTextCallback(QStringLiteral("+no level#")),
            QStringLiteral("\\outlinelevel no level"));
}

TEST(MarkupTest, RtfTextCallbackRemovesOnlyAClosingHash) {
  // A header that begins with "+" and ends in an escaped brace once lost the
  // brace's second half, and the stray backslash swallowed the paragraph mark.
  EXPECT_EQ(RtfTextCallback(QStringLiteral("+1+a#\\}")), QStringLiteral("\\outlinelevel1 a#\\}"));
  EXPECT_EQ(RtfTextCallback(QStringLiteral("+5 +3 tests #2 done")),
            QStringLiteral("\\outlinelevel5  3 tests #2 done"));
}

TEST(MarkupTest, MatchesColourCells) {
  int r = -1, g = -1, b = -1;
  EXPECT_TRUE(MatchColourCell(QStringLiteral("RGB 255, 128, 0"), r, g, b));
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 128, 0));
  EXPECT_TRUE(MatchColourCell(QStringLiteral("colour: RGB 0, 0, 300"), r, g, b));
  EXPECT_EQ(b, 300);  // out of range values are not refused
  for (const char* text : {"rgb 0, 0, 255", "RGB 0,0,255", "RGB 1, 2", ""})
    EXPECT_FALSE(MatchColourCell(QString::fromUtf8(text), r, g, b)) << text;
  try {
    MatchColourCell(QStringLiteral("RGB 1, 2, 3 px"), r, g, b);
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'3 px' is not a valid integer value"));
  }
}

TEST(MarkupTest, StrToIntAcceptsWhatTheClassLibraryAccepts) {
  EXPECT_EQ(StrToInt(QStringLiteral(" 42")), 42);
  EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
  EXPECT_EQ(StrToInt(QStringLiteral("$FF")), 255);
  EXPECT_EQ(StrToInt(QStringLiteral("-2147483648")), -2147483647 - 1);
  for (const char* text : {"", "4 ", "2147483648", "1e3", "\u0661"})
    EXPECT_THROW(StrToInt(QString::fromUtf8(text)), EConvertError) << text;
}

}  // namespace
