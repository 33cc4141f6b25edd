// FORMT: the ten-character field of a value.  Every expected text below is
// worked out by hand from the row rules: which row the value falls in, how
// many significant digits that row keeps, and how the value rounds.

#include <gtest/gtest.h>

#include <string>

#include "output/value_format.hpp"

namespace norvante {
namespace {

struct Case {
  double x;
  const char* text;
  const char* why;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string field = FORMT(c.x);
    EXPECT_EQ(field.size(), 10u);
    EXPECT_EQ(field, c.text) << "x = " << c.x;
  }
}

// Values of magnitude below 1e-9 are shown as zero.
TEST(ValueFormat, NearZeroIsZero) {
  expect_cases({
      {0.0, "0.00000   ", "zero"},
      {-0.0, "0.00000   ", "negative zero"},
      {9.99e-10, "0.00000   ", "just below 1e-9"},
      {-9.99e-10, "0.00000   ", "just above -1e-9"},
      {1e-300, "0.00000   ", "tiny positive"},
  });
}

// Positive values: the five rows and the limits between them.
TEST(ValueFormat, PositiveRows) {
  expect_cases({
      // 1e-9 <= x < 0.1: .ddddd E-e
      {1e-09, ".10000E-8 ", "1e-9 itself is the exponent row"},
      {1.23456e-09, ".12346E-8 ", "smallest exponent, five digits"},
      {0.05, ".50000E-1 ", "0.05"},
      {0.0999, ".99900E-1 ", "below 0.1"},
      {0.09999999, ".10000E+0 ", "below 0.1, rounds to .10000 in the exponent row"},
      // 0.1 <= x < 999999.5: six significant digits, fixed point
      {0.1, ".100000   ", "0.1 itself is fixed point, no leading zero"},
      {0.123456, ".123456   ", "six decimals below 1"},
      {1.5, "1.50000   ", "five decimals"},
      {123.456, "123.456   ", "three decimals"},
      {300.0, "300.000   ", "300"},
      {123456.0, "123456.   ", "no decimals"},
      {999999.4, "999999.   ", "just below 999999.5"},
      // 999999.5 <= x < 999950000: .ddddd E+e
      {999999.5, ".10000E+7 ", "999999.5 itself rounds to .10000E+7"},
      {1.5e6, ".15000E+7 ", "1.5e6"},
      {999949999.0, ".99995E+9 ", "just below 999950000"},
      // 999950000 <= x: .dddd E+ee
      {999950000.0, ".1000E+10 ", "999950000 itself rounds to .1000E+10"},
      {2e9, ".2000E+10 ", "2e9"},
      {1.234567e20, ".1235E+21 ", "two exponent digits"},
  });
}

// Negative values: the four rows and the limits between them.
TEST(ValueFormat, NegativeRows) {
  expect_cases({
      // -0.1 < x <= -1e-9: -.dddd E-e
      {-1e-09, "-.1000E-8 ", "-1e-9 itself is the exponent row"},
      {-0.09999, "-.9999E-1 ", "just above -0.1"},
      {-0.099999, "-.1000E+0 ", "just above -0.1, rounds to .1000 in the exponent row"},
      // -99999.5 < x <= -0.1: five significant digits, sign included
      {-0.1, "-.10000   ", "-0.1 itself is fixed point, no leading zero"},
      {-0.12345, "-.12345   ", "five decimals below 1"},
      {-5.0, "-5.0000   ", "-5"},
      {-123.45, "-123.45   ", "two decimals"},
      {-12345.6, "-12346.   ", "rounded to five digits, no decimals"},
      {-99999.4, "-99999.   ", "just above -99999.5"},
      // -999995000 < x <= -99999.5: -.dddd E+e
      {-99999.5, "-.1000E+6 ", "-99999.5 itself rounds to .1000E+6"},
      {-123456.0, "-.1235E+6 ", "four digits"},
      {-999949999.0, "-.9999E+9 ", "largest magnitude that keeps exponent 9"},
      // Four digits round up to .1000E+10 from -999950000 on, which one
      // exponent digit cannot hold: from there the field has two.
      {-999949999.0, "-.9999E+9 ", "just above -999950000: four digits, one exponent digit"},
      {-999950000.0, "-.100E+10 ", "rounds to exponent 10: two exponent digits"},
      {-999994999.0, "-.100E+10 ", "between the two boundaries, no asterisks"},
      // x <= -999995000: -.ddd E+ee
      {-999995000.0, "-.100E+10 ", "-999995000 itself rounds to .100E+10"},
      {-3.21e12, "-.321E+13 ", "three digits, two exponent digits"},
  });
}

// In the fixed-point rows the decimals follow the rounded value.
TEST(ValueFormat, RoundingCarryChangesTheDecimals) {
  expect_cases({
      {9.9999996, "10.0000   ", "carries to two integer digits"},
      {0.99999996, "1.00000   ", "carries to one integer digit"},
      {99999.96, "100000.   ", "carries to six integer digits"},
      {9.999994, "9.99999   ", "no carry"},
      {-9.999996, "-10.000   ", "negative, carries to two integer digits"},
      {-0.999996, "-1.0000   ", "negative, carries to one integer digit"},
  });
}

// An exponent that two digits cannot hold does not fit its field.
TEST(ValueFormat, ExponentBeyondTwoDigitsDoesNotFit) {
  expect_cases({
      {1e100, "********* ", "positive"},
      {-1e100, "********* ", "negative"},
  });
}

}  // namespace
}  // namespace norvante
