/*
 * Checks how numbers are rounded and written: to significant digits with exponents in steps of
 * three, to a fixed number of decimals, and to whole numbers. The rounding rules differ on purpose
 * between the functions, so they cannot be swapped: RoundSignificant takes ties away from zero,
 * RoundHalfEven takes them to the even neighbour. The decimal separator is global, and the
 * DecimalPoint fixture sets it to a point before each of its tests.
 */
#include "sharelib/components/VorFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class DecimalPoint : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(QLatin1Char('.')); }
};

struct SignificantCase {
  int digits;
  double value;
  const char* text;
};

class FormatSignificantTest : public DecimalPoint,
                              public ::testing::WithParamInterface<SignificantCase> {};

TEST_P(FormatSignificantTest, WritesTheExpectedText) {
  const SignificantCase& c = GetParam();
  EXPECT_EQ(FormatSignificant(c.digits, c.value).toStdString(), c.text) << c.value;
}

// Rounding comes before the choice of notation: 9999.6 becomes 10000, which no longer fits four
// digits, and is written 10.00E3. With two digits 123456 would need three places as 123E3, so the
// exponent moves up to 6 and gives 0.12E6. 1e-250 is written like zero.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatSignificantTest,
    ::testing::Values(SignificantCase{4, 0, "0.000"}, SignificantCase{4, 3.5, "3.500"},
                      SignificantCase{4, 29.7, "29.70"}, SignificantCase{4, 1234.5, "1235"},
                      SignificantCase{4, 9999.6, "10.00E3"}, SignificantCase{4, 12345, "12.35E3"},
                      SignificantCase{4, 20000, "20.00E3"}, SignificantCase{4, 1000000, "1.000E6"},
                      SignificantCase{4, 0.5, "0.5000"}, SignificantCase{4, 0.05, "0.05000"},
                      SignificantCase{4, 0.005, "5.000E-3"},
                      SignificantCase{4, 0.0004, "0.4000E-3"}, SignificantCase{4, -2.5, "-2.500"},
                      SignificantCase{4, 1e-250, "0.000"}, SignificantCase{2, 29.7, "30"},
                      SignificantCase{2, 1234, "1.2E3"}, SignificantCase{2, 123456, "0.12E6"},
                      SignificantCase{4, std::numeric_limits<double>::quiet_NaN(), "N/A"},
                      SignificantCase{4, std::numeric_limits<double>::infinity(), "INF"},
                      SignificantCase{4, -std::numeric_limits<double>::infinity(), "-INF"}));

TEST_F(DecimalPoint, FormatSignificantUsesTheLocaleSeparator) {
  // The comma needs no cleaning up here, as SetUp of the next DecimalPoint test brings back the
  // point.
  SetDecimalSeparator(QLatin1Char(','));
  EXPECT_EQ(FormatSignificant(4, 29.7), QStringLiteral("29,70"));
  EXPECT_EQ(FormatSignificant(4, 0.005), QStringLiteral("5,000E-3"));
}

TEST(EngineeringExponentTest, StepsByThreeAtTheDecadeBounds) {
  // The exponent is 0 from 0.01 up to just below 1000, and -3 from 1e-5 up to just below 0.01.
  const std::pair<double, int> cases[] = {{0.01, 0},    {999.9, 0}, {1000, 3},    {1e6, 6},
                                          {0.0099, -3}, {1e-5, -3}, {9.9e-6, -6}, {1e-8, -6}};
  for (const auto& [value, exponent] : cases)
    EXPECT_EQ(EngineeringExponent(value), exponent) << value;
}

TEST(RoundSignificantTest, TiesGoAwayFromZero) {
  EXPECT_DOUBLE_EQ(RoundSignificant(4, 1234.5), 1235);
  // 0.125 is exact in binary, so this is a true tie.
  EXPECT_DOUBLE_EQ(RoundSignificant(2, 0.125), 0.13);
  EXPECT_DOUBLE_EQ(RoundSignificant(3, 2.5e-41), 2.5e-41);  // |k| > 37: unchanged
}

TEST(RoundSignificantTest, ValuesWithoutALogarithmStayUnchanged) {
  // An empty report estimates 0 bytes; the sanitizer build once caught the
  // cast of log10(0) to an integer here.
  EXPECT_EQ(RoundSignificant(1, 0.0), 0.0);
  EXPECT_EQ(RoundSignificant(2, -3.0), -3.0);
  EXPECT_TRUE(std::isinf(RoundSignificant(1, std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(RoundSignificant(1, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(EngineeringExponent(0.0), 0);
}

TEST_F(DecimalPoint, FormatFixedRoundsHalfUpOnTheDecimalDigits) {
  EXPECT_EQ(FormatFixed(0.125, 2), QStringLiteral("0.13"));
  EXPECT_EQ(FormatFixed(21.0, 2), QStringLiteral("21.00"));
  // A negative value that rounds to zero loses its minus sign.
  EXPECT_EQ(FormatFixed(-0.004, 2), QStringLiteral("0.00"));
  // The carry runs through all the nines and adds a digit in front.
  EXPECT_EQ(FormatFixed(9.999, 2), QStringLiteral("10.00"));
  EXPECT_EQ(FormatFixed(0.375, 2), QStringLiteral("0.38"));
  EXPECT_EQ(FormatFixed(0, 3), QStringLiteral("0.000"));
  EXPECT_EQ(FormatFixed(1234.5, 0), QStringLiteral("1235"));
}

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(8.5), 8);
  EXPECT_EQ(RoundHalfEven(16.5), 16);
  EXPECT_EQ(RoundHalfEven(817.5), 818);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  // Not a tie, so the nearer number wins even though it is odd.
  EXPECT_EQ(RoundHalfEven(9.35), 9);
}

}  // namespace
