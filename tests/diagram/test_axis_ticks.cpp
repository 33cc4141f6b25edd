// The ticks of an axis: round numbers covering the range, short labels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/axis_ticks.hpp"

namespace norvante::diagram {
namespace {

// Checks axis_ticks and tick_label against tables of worked cases. Each TickCase row becomes its
// own test, which builds an untitled axis from the data range and compares the rounded range, then
// the labels, then the position and order of the ticks. Unlabelled ticks drop out of the label
// comparison, so a separate test counts the minor ticks of a log axis. Label text is also tested
// directly, with the tolerance and notation given by hand.
struct TickCase {
  const char* what;
  AxisScale scale;
  // The ends may come reversed or equal: 8 to 2 must be shown as 2 to 8, and 5 to 5 must widen to
  // 4.5 to 5.5.
  double min, max;                  // the data range
  double shown_min, shown_max;      // the range rounded outward
  // The ends shown need not carry labels: the axis from 1e-9 to 1e12 is labelled at every second
  // decade, starting at 1e-8.
  std::vector<std::string> labels;  // the labelled ticks, ascending
};

std::vector<std::string> labels_of(const AxisTicks& t) {
  std::vector<std::string> out;
  for (const Tick& tick : t.ticks)
    if (!tick.label.empty()) out.push_back(tick.label);
  return out;
}

class AxisTicksCases : public ::testing::TestWithParam<TickCase> {};

TEST_P(AxisTicksCases, RoundedOutwardToRoundNumbers) {
  const TickCase& c = GetParam();
  const AxisTicks t = axis_ticks({"", c.scale, c.min, c.max});
  EXPECT_DOUBLE_EQ(t.min, c.shown_min);
  EXPECT_DOUBLE_EQ(t.max, c.shown_max);
  EXPECT_EQ(labels_of(t), c.labels);
  // Every tick lies in the range shown, in ascending order.
  const double slack = 1e-12 * (std::abs(t.min) + std::abs(t.max));
  // The slack grows with the ends of the range, so rounding error in an end tick passes at any
  // magnitude; for 0 to 1 it is 1e-12. The strict comparison with the previous tick also rejects
  // duplicates.
  for (std::size_t i = 0; i < t.ticks.size(); ++i) {
    EXPECT_GE(t.ticks[i].value, t.min - slack) << i;
    EXPECT_LE(t.ticks[i].value, t.max + slack) << i;
    if (i > 0) {
      EXPECT_GT(t.ticks[i].value, t.ticks[i - 1].value) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisTicksCases,
    ::testing::Values(
        TickCase{"unit", AxisScale::LINEAR, 0, 1, 0, 1, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        // Tenths that binary fractions do not hold exactly.
        TickCase{"tenths", AxisScale::LINEAR, 0.1, 0.7, 0.1, 0.7, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
        TickCase{"kelvin", AxisScale::LINEAR, 273.15, 373.15, 260, 380, {"260", "280", "300", "320", "340", "360", "380"}},
        TickCase{"negative", AxisScale::LINEAR, -130, 330, -150, 350, {"-150", "-100", "-50", "0", "50", "100", "150", "200", "250", "300", "350"}},
        TickCase{"reversed", AxisScale::LINEAR, 8, 2, 2, 8, {"2", "3", "4", "5", "6", "7", "8"}},
        TickCase{"one value", AxisScale::LINEAR, 5, 5, 4.5, 5.5, {"4.5", "4.6", "4.7", "4.8", "4.9", "5", "5.1", "5.2", "5.3", "5.4", "5.5"}},
        TickCase{"millions", AxisScale::LINEAR, 0, 3e7, 0, 3e7, {"0", "5e6", "1e7", "1.5e7", "2e7", "2.5e7", "3e7"}},
        TickCase{"short log", AxisScale::LOG, 0.06, 4, 0.05, 5, {"0.05", "0.1", "0.2", "0.5", "1", "2", "5"}},
        TickCase{"log decades", AxisScale::LOG, 0.0012, 80, 0.001, 100, {"0.001", "0.01", "0.1", "1", "10", "100"}},
        // Water's triple-point pressure in MPa: still plain decimals.
        TickCase{"log from below a thousandth", AxisScale::LOG, 0.000611, 1000, 0.0005, 1000,
                 {"0.001", "0.01", "0.1", "1", "10", "100", "1000"}},
        TickCase{"long log", AxisScale::LOG, 1e-6, 1e6, 1e-6, 1e6,
                 {"1e-6", "1e-5", "1e-4", "1e-3", "1e-2", "1e-1", "1", "1e1", "1e2", "1e3", "1e4", "1e5", "1e6"}},
        TickCase{"very long log", AxisScale::LOG, 1e-9, 1e12, 1e-9, 1e12,
                 {"1e-8", "1e-6", "1e-4", "1e-2", "1", "1e2", "1e4", "1e6", "1e8", "1e10", "1e12"}}),
    [](const ::testing::TestParamInfo<TickCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "one value"
      // becomes "one_value". Names must also be unique within the suite.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(AxisTicks, LogAxisOfFewDecadesHasUnlabelledMinorTicks) {
  // 0.001 to 100: 2 ... 9 of each decade as minor ticks, 1 as the major.
  const AxisTicks t = axis_ticks({"", AxisScale::LOG, 0.001, 100});
  int minor = 0;
  for (const Tick& tick : t.ticks) {
    if (!tick.major) {
      ++minor;
      EXPECT_TRUE(tick.label.empty()) << tick.value;
    }
  }
  // Five decades lie between 0.001 and 100, each with eight minor ticks.
  EXPECT_EQ(minor, 5 * 8);
}

struct LabelCase {
  double value, tolerance;
  bool exponent;
  const char* label;
};

TEST(TickLabel, ShortestDecimalWithinTheTolerance) {
  // In binary 0.1 + 0.2 is slightly more than 0.3, and the tolerance lets the short form stand. A
  // value smaller than its tolerance, such as 1e-17 against 1e-9, becomes "0", and negative zero
  // loses its sign. With exponents on, 1 stays "1".
  const LabelCase cases[] = {
      {0.1 + 0.2, 1e-9, false, "0.3"},  {250, 1e-6, false, "250"},    {-0.0, 1e-9, false, "0"},
      {1e-17, 1e-9, false, "0"},        {-12.5, 1e-9, false, "-12.5"}, {0.0001, 1e-12, false, "0.0001"},
      {1.5e-6, 1e-15, true, "1.5e-6"}, {2e7, 1e-3, true, "2e7"},      {1, 1e-9, true, "1"},
      {-3e-5, 1e-14, true, "-3e-5"},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(tick_label(c.value, c.tolerance, c.exponent), c.label) << c.value;
}

}  // namespace
}  // namespace norvante::diagram
