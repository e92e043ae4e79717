#include "fenworth/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fenworth/Arithmetic.h"

namespace quorv::fenworth {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

TEST(DoubleText, FollowsTheFifteenDigitRule) {
  const DoubleCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {12, " 12"},
      {299.71, " 299.71"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1.5, " 1.5"},
      {2059.1, " 2059.1"},
      {-1616.18, "-1616.18"},
      {0.1, " .1"},
      {0.001, " .001"},
      {123456789012.34, " 123456789012.34"},
      {100000000000000, " 100000000000000"},  // p = 15: still fixed
      {123456789012345, " 123456789012345"},
      {1e15, " 1D+15"},                             // p = 16: exponent form
      {1234567890123456, " 1.23456789012346D+15"},  // rounded to 15 digits
      {1000000000000005, " 1.00000000000001D+15"},  // an exact tie rounds up
      {999999999999999.5, " 1D+15"},                // the carry adds a digit
      {1.0 / 3, " .333333333333333"},               // 15 places after the point
      {2.0 / 3, " .666666666666667"},
      {1e-15, " .000000000000001"},  // c - p = 15: fixed
      {1.5e-15, " 1.5D-15"},         // c - p = 16: exponent form
      {1e-16, " 1D-16"},
      {-2.5e-20, "-2.5D-20"},
      {1e100, " 1D+100"},
      {0.99999999999999994, " 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleText(c.value), c.text) << c.value;
}

struct SingleCase {
  float value;
  const char* text;
};

TEST(SingleText, FollowsTheSevenDigitRule) {
  const SingleCase cases[] = {
      {0, " 0"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {2279.04f, " 2279.04"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {10000000, " 1E+07"},
      {123456789012.34f, " 1.234568E+11"},
      {1.0f / 3, " .3333333"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {-3.4e38f, "-3.4E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(SingleText(c.value), c.text) << c.value;
}

// A number as an item of a printed line: the sign place, the digits, one
// blank; what the compounding line and the printout put between their texts.
TEST(NumberItem, IsTheDoubleTextAndOneBlank) {
  const DoubleCase cases[] = {
      {0, " 0 "},        {365, " 365 "},          {-12, "-12 "},
      {0.5, " .5 "},     {-1616.18, "-1616.18 "}, {123456789012.34, " 123456789012.34 "},
      {1e15, " 1D+15 "}, {-2.5e-20, "-2.5D-20 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberItem(c.value), c.text) << c.value;
}

TEST(NumberText, RefusesValuesThatAreNotNumbers) {
  EXPECT_THROW(DoubleText(std::numeric_limits<double>::infinity()), ArithmeticFailure);
  EXPECT_THROW(DoubleText(std::nan("")), ArithmeticFailure);
}

TEST(ResultText, SwitchesToTheSingleTextPastFourteenCharacters) {
  const DoubleCase cases[] = {
      {299.71, " 299.71"},
      {0.5, " .5"},
      {0.99, " .99"},
      {1234567890.12, " 1234567890.12"},  // 14 characters: kept
      {-1234567890.12, "-1234567890.12"},
      {12345678901.23, " 1.234568E+10"},   // 15 characters
      {123456789012.34, " 1.234568E+11"},  // 16 characters
      {1e15, " 1D+15"},
      {1.0 / 3, " .3333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultText(c.value), c.text) << c.value;
  EXPECT_EQ(ResultText(1e300), " 1D+300");                      // short enough as a double text
  EXPECT_THROW(ResultText(1.23456789e300), ArithmeticFailure);  // beyond a 32-bit value
}

TEST(CutToCents, CutsTowardMinusInfinity) {
  const struct {
    double value;
    double cut;
  } cases[] = {
      {322.678, 322.67},
      {0.999, 0.99},
      {2059.1, 2059.1},
      {14059.1, 14059.1},
      {-0.001, -0.01},
      {-1616.184, -1616.19},
      {0, 0},
      // A value a rounding error below a whole cent is that cent.
      {299.71, 299.71},      // 299.71 x 100 is 29970.999999999996
      {100.10 * 3, 300.3},   // 300.29999999999995
      {0.1 + 0.2 - 0.3, 0},  // 5.6e-17, no negative zero either
      {0.3 - 0.1 - 0.2, 0},  // -2.8e-17
      {std::nextafter(231324.19, 0.0), 231324.19},
      {std::nextafter(-1616.18, -1e9), -1616.18},
      // Anything further below is cut.
      {322.67999, 322.67},
      {0.0299999, 0.02},
      {12345678.9 - 1e-6, 12345678.89},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutToCents(c.value), c.cut) << c.value;
    EXPECT_FALSE(std::signbit(CutToCents(c.value)) && c.cut == 0) << c.value;
  }
  EXPECT_THROW(CutToCents(1e307), ArithmeticFailure);
}

TEST(NumericValue, ReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {".", 0},
      {"1.2.3", 1.2},  // a second point ends the number
      {".5", 0.5},      {"00012", 12},
      {"100.", 100},    {"100.5", 100.5},
      {"12a3", 12},     {" 299.71", 299.71},
      {"-.5", -0.5},    {" 1.234568E+11", 123456800000},
      {" 1D+15", 1e15}, {" 1.5D-15", 1.5e-15},
      {"1.2E", 1.2},    {"1E+", 1},
      {" 1D-999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
  EXPECT_THROW(NumericValue("1D+999"), ArithmeticFailure);
}

// Out of range is decided by the size of the number, not by the sign of its
// exponent: leading zeros can make it tiny, many digits can make it huge.
TEST(NumericValue, TellsTooSmallFromTooLargeByTheNumbersSize) {
  const std::string tinyByZeros = "." + std::string(330, '0') + "1";
  const std::string hugeDespiteExponent = "1" + std::string(400, '0') + "E-5";
  EXPECT_EQ(NumericValue(tinyByZeros), 0);
  EXPECT_EQ(NumericValue("-" + tinyByZeros + "D+5"), 0);
  EXPECT_THROW(NumericValue(hugeDespiteExponent), ArithmeticFailure);
  EXPECT_THROW(NumericValue("-" + std::string(320, '9')), ArithmeticFailure);
  EXPECT_THROW(NumericValue(".0001D+99999999999999999999"), ArithmeticFailure);
  EXPECT_EQ(NumericValue("1000D-99999999999999999999"), 0);
}

}  // namespace
}  // namespace quorv::fenworth
