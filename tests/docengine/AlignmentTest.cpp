/*
 * Checks that general alignment sets numeric text right and other text left, and that the other
 * alignments pass through unchanged.
 */
#include <gtest/gtest.h>
#include <QString>

#include "docengine/Alignment.h"

TEST(AlignmentTest, GeneralSetsNumbersRightAndTextLeft) {
  const struct {
    const char16_t* Text;
    bool Number;
  } cases[] = {
      {u"12", true},   {u"-3.25", true}, {u"+0,5", true}, {u"1.2E-5", true}, {u"1e5", true},
      {u" 42 ", true}, {u".5", true},    {u"", false},    {u"-", false},     {u"1.2.3", false},
      {u"1e", false},  {u"12 m", false}, {u"E5", false},  {u"abc", false},   {u"1,000.5", false},
  };
  // Blanks around a number and a decimal comma are accepted; a comma together with a point, as in
  // "1,000.5", or an exponent without digits is not.
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(IsNumericText(text), c.Number) << text.toStdString();
    EXPECT_EQ(ResolveAlignment(haGeneral, text), c.Number ? haRight : haLeft) << text.toStdString();
  }
}

TEST(AlignmentTest, OtherAlignmentsStayAsGiven) {
  for (TgtHAlignment a : {haLeft, haRight, haCenter, haJustify}) {
    EXPECT_EQ(ResolveAlignment(a, u"12"), a);
    EXPECT_EQ(ResolveAlignment(a, u"text"), a);
  }
}
