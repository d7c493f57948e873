/*
 * These tests check, without a widget, the functions that turn text into a number, round it to a
 * power of ten and write it out. Reading either yields a number or reports that there is none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/TestSupport.h"
#include "gui/VorValueText.h"
#include "sharelib/components/VorFormat.h"

namespace {

struct TReadCase {
  const char* text;
  char separator;
  bool readable;
  double value;
};

// Just the given separator is read here. A number too small for a double reads as 0, while one too
// large is unreadable.
TEST(ReadValueText, ReadsWhatAUserMayTypeAndNothingElse) {
  const TReadCase cases[] = {
      {"25000", '.', true, 25000}, {" -5 ", '.', true, -5},  {"1.", '.', true, 1},
      {".5", '.', true, 0.5},      {"+3e2", '.', true, 300}, {"2,5", ',', true, 2.5},
      {"1e-999", '.', true, 0},    {"", '.', false, 0},      {"..", '.', false, 0},
      {".", '.', false, 0},        {"1e999", '.', false, 0}, {"2,5", '.', false, 0},
      {"1e", '.', false, 0},       {"1 000", '.', false, 0}, {"--1", '.', false, 0},
      {"nan", '.', false, 0},      {"inf", '.', false, 0},   {"0x10", '.', false, 0},
  };
  for (const TReadCase& c : cases) {
    const auto value = ReadValueText(QString::fromLatin1(c.text), QLatin1Char(c.separator));
    EXPECT_EQ(value.has_value(), c.readable) << c.text;
    if (value && c.readable) {
      EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
  }
}

// The second argument is a power of ten: 1250 is 12.5 hundreds, and the tie goes to the even 12,
// giving 1200.
TEST(RoundToPower, RoundsTiesToEvenWithinTwentyPowers) {
  EXPECT_DOUBLE_EQ(RoundToPower(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(RoundToPower(3.5, 0), 4);
  EXPECT_DOUBLE_EQ(RoundToPower(1.2345, -2), 1.23);
  EXPECT_DOUBLE_EQ(RoundToPower(1250, 2), 1200);
  EXPECT_DOUBLE_EQ(RoundToPower(1.2345, -21), 1.2345);  // outside -20..20
  EXPECT_DOUBLE_EQ(RoundToPower(1e300, -20), 1e300);    // overflows: unchanged
}

// The second argument of FormatExponent counts decimals. Below 1 the mantissa starts with 0, so
// 0.05 is written as 0.5 times 10 to the -1.
TEST(FormatWholeAndExponent, WriteTheNumbersTheEditShows) {
  SetDecimalSeparator(QLatin1Char('.'));
  EXPECT_EQ(FormatWhole(2.5), "2");
  EXPECT_EQ(FormatWhole(3.5), "4");
  EXPECT_EQ(FormatWhole(-0.4), "0");
  EXPECT_EQ(FormatWhole(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatExponent(12346, 3), "1.235E04");
  EXPECT_EQ(FormatExponent(0.05, 3), "0.500E-01");
  EXPECT_EQ(FormatExponent(5, 3), "5.000");
  EXPECT_EQ(FormatExponent(0, 3), "0.000");
  EXPECT_EQ(FormatExponent(-12346, 3), "-1.235E04");
}

}  // namespace
