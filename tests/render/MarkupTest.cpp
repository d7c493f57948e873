/*
 * Checks how markup in cells and titles is cut into pieces and how cell text is read as numbers.
 * An underscore or caret opens a script and a following # closes it; MarkupSegments returns the
 * pieces, NextMarkupSegment takes one at a time, and ConvertSubSupHtml writes them as HTML. The
 * colour and integer tests tell text that does not match from text that raises EConvertError.
 */
#include <gtest/gtest.h>

#include "render/Markup.h"

#include "common/TestSupport.h"
#include "render/ConvertError.h"

namespace {

// The segments written as "[sub:x]" and "[sup:x]", plain text as it is.
QString segmentsOf(const QString& text) {
  QString result;
  for (const TgtTextSpan& segment : MarkupSegments(text)) {
    if (segment.Script == TgtScript::Subscript)
      result += QStringLiteral("[sub:") + segment.Text + QLatin1Char(']');
    else if (segment.Script == TgtScript::Superscript)
      result += QStringLiteral("[sup:") + segment.Text + QLatin1Char(']');
    else
      result += segment.Text;
  }
  return result;
}

TEST(MarkupTest, CutsSubAndSuperscriptsAndConvertsThemForHtml) {
  struct Case {
    const char* text;
    const char* segments;
    const char* html;
  };
  // The last mark before the # opens the script, so a_1_2# lowers just the 2. A mark without a #
  // stays plain text, as does a # with no mark before it.
  const Case cases[] = {
      {"m^3#", "m[sup:3]", "m<sup>3</sup>"},
      {"a_1_2#", "a_1[sub:2]", "a_1<sub>2</sub>"},
      {"_#", "[sub:]", "<sub></sub>"},
      {"x_i", "x_i", "x_i"},
      {"#5 items", "#5 items", "#5 items"},
      {"E_ref# and m^2#", "E[sub:ref] and m[sup:2]", "E<sub>ref</sub> and m<sup>2</sup>"},
      {"m^3#/day", "m[sup:3]/day", "m<sup>3</sup>/day"},
      {"#a_b# c", "#a[sub:b] c", "#a<sub>b</sub> c"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(segmentsOf(text).toStdString(), c.segments) << c.text;
    EXPECT_EQ(ConvertSubSupHtml(text).toStdString(), c.html) << c.text;
  }
}

TEST(MarkupTest, NextSegmentReturnsWhatIsLeft) {
  // The call shortens rest and returns the length left: 4 for "_c#d", 1 for "d", then 0. The last
  // piece and an empty rest both return 0, so a caller must look at rest before the call to know
  // whether it got a piece.
  QString rest = QStringLiteral("ab_c#d");
  TgtTextSpan segment{QStringLiteral("before")};
  EXPECT_EQ(NextMarkupSegment(rest, segment), 4);
  EXPECT_EQ(segment.Text, QStringLiteral("ab"));
  EXPECT_EQ(NextMarkupSegment(rest, segment), 1);
  EXPECT_EQ(segment.Text, QStringLiteral("c"));
  EXPECT_EQ(segment.Script, TgtScript::Subscript);
  EXPECT_EQ(NextMarkupSegment(rest, segment), 0);
  EXPECT_EQ(segment.Text, QStringLiteral("d"));
  EXPECT_EQ(NextMarkupSegment(rest, segment), 0);
  EXPECT_EQ(segment.Text, QStringLiteral("d"));  // empty rest: segment unchanged
}

TEST(MarkupTest, MatchesColourCells) {
  int r = -1, g = -1, b = -1;
  EXPECT_TRUE(MatchColourCell(QStringLiteral("RGB 255, 128, 0"), r, g, b));
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 128, 0));
  EXPECT_TRUE(MatchColourCell(QStringLiteral("colour: RGB 0, 0, 300"), r, g, b));
  EXPECT_EQ(b, 300);  // out of range values are not refused
  // The match is sensitive to case and needs a space after the commas and three values.
  for (const char* text : {"rgb 0, 0, 255", "RGB 0,0,255", "RGB 1, 2", ""})
    EXPECT_FALSE(MatchColourCell(QString::fromUtf8(text), r, g, b)) << text;
  try {
    // The text has the shape of a colour, so the bad third value throws instead of returning
    // false; callers must expect both.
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
  // Written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(StrToInt(QStringLiteral("-2147483648")), -2147483647 - 1);
  // A leading space is accepted above but a trailing one is not; digits outside ASCII are refused
  // too.
  for (const char* text : {"", "4 ", "2147483648", "1e3", "\u0661"})
    EXPECT_THROW(StrToInt(QString::fromUtf8(text)), EConvertError) << text;
}

}  // namespace
