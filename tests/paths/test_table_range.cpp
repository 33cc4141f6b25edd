// The rules that settle a table before its path is walked, the range gate
// of its rows, and what a generator hands to its sink:
//  - the range rules (order of the ends, the limits, the one-step
//    increment) and the increment from the typed one;
//  - the limits of each fixed value, a value that is not a number outside;
//  - the gate of ordinary states at TMIN, TMAX, DMAX and PMAX;
//  - a refused table hands on its refusal and no row; a row is handed on
//    while the saturation block still holds its own saturated states; the
//    isopleth's rows are mixtures of its quality between saturated sides
//    at one pressure; the phase-boundary tables are those of the real
//    fluid, the ideal-gas mode restored.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/properties.hpp"
#include "paths/table_range.hpp"
#include "phase/density_solver.hpp"
#include "paths/table_steps.hpp"
#include "state/range_gate.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;

TEST(TableRangeRules, MovedIntoTheLimits) {
  struct Case {
    RunningRange in, out;  // increment, end, start
  };
  constexpr double XMIN = 1, XMAX = 100;
  const Case cases[] = {
      {{5, 50, 10}, {5, 50, 10}},                 // inside: unchanged
      {{0, 50, 10}, {ONE_STEP, 50, 10}},          // no increment: the two ends
      {{5, 10, 50}, {5, 50, 10}},                 // the ends in order
      {{5, 300, 200}, {ONE_STEP, 100, XMIN}},     // wholly above: the whole range, its two ends
      {{5, 0.5, 0.2}, {ONE_STEP, XMAX, 0.2}},     // wholly below: up to the top, its two ends
      {{5, 500, 20}, {5, XMAX, 20}},              // the end at most XMAX
      {{5, 50, -3}, {5, 50, 0}},                  // the start not negative
  };
  for (const Case& c : cases) {
    const RunningRange r = apply_range_rules(XMIN, XMAX, c.in);
    EXPECT_EQ(r.XINC, c.out.XINC) << c.in.XINC << " " << c.in.X2 << " " << c.in.X1;
    EXPECT_EQ(r.X2, c.out.X2) << c.in.XINC << " " << c.in.X2 << " " << c.in.X1;
    EXPECT_EQ(r.X1, c.out.X1) << c.in.XINC << " " << c.in.X2 << " " << c.in.X1;
  }
}

TEST(TableRangeRules, IncrementFromTheTypedOne) {
  struct Case {
    double typed, factor;
    bool multiplied;
    double increment;
  };
  const Case cases[] = {
      {10, 0.1, false, 1.0},      // 10 bar is 1 MPa
      {-10, 0.1, false, 1.0},     // its size
      {0, 0.1, false, 0},         // none: the range rules make it one step
      {2.5, 0.1, true, 2.5},      // a factor is not converted
      {-2.5, 0.1, true, 2.5},
      {1, 0.1, true, static_cast<double>(1.1f)},  // a factor of 1 would not advance
      {-1, 0.1, true, static_cast<double>(1.1f)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(table_increment(c.typed, c.factor, c.multiplied), c.increment) << c.typed;
}

TEST(TableRangeRules, FixedValueLimits) {
  LoadedFluid n2("Nitrogen");
  const Component& c = n2.c();
  struct Case {
    PathKind kind;
    double low, high;
    const char* message;
  };
  const Case cases[] = {
      {PathKind::ISOBAR, c.PMIN, c.PMAX, " *** PRESSURE OUT OF BOUNDS ***"},
      {PathKind::ISOTHERM, c.TMIN, c.TMAX, " *** TEMPERATURE OUT OF BOUNDS ***"},
      {PathKind::ISOCHORE, c.DMIN, c.DMAX, " *** DENSITY OUT OF BOUNDS ***"},
      {PathKind::ISENTHALP, c.HLMIN, c.HTXPMN, " *** ENTHALPY OUT OF BOUNDS ***"},
      {PathKind::ISENTROPE, c.SLMIN, c.STXPMN, " *** ENTROPY OUT OF BOUNDS ***"},
      {PathKind::ISOPLETH, 0, 1, " *** QUALITY OUT OF BOUNDS ***"},
  };
  for (const Case& k : cases) {
    const FixedLimits l = fixed_value_limits(c, k.kind);
    EXPECT_EQ(l.low, k.low);
    EXPECT_EQ(l.high, k.high);
    EXPECT_EQ(l.message, k.message);
    EXPECT_TRUE(within_limits(l, k.low));
    EXPECT_TRUE(within_limits(l, k.high));
    EXPECT_FALSE(within_limits(l, std::nextafter(k.low, -HUGE_VAL)));
    EXPECT_FALSE(within_limits(l, std::nextafter(k.high, HUGE_VAL)));
    EXPECT_FALSE(within_limits(l, std::nan("")));
  }
  // The enthalpy's range: the saturated liquid at TMIN up to the dilute gas at TMAX.
  EXPECT_LT(c.HLMIN, HFNDA(*n2.fs, c.TMIN + 1, DOFPT(*n2.fs, 1, c.TMIN + 1, 1)));
  EXPECT_GT(c.HTXPMN, HFNDA(*n2.fs, c.TMAX - 1, 1e-6));
}

TEST(TableRangeGate, OrdinaryStatesBeyondTheRange) {
  LoadedFluid n2("Nitrogen");
  const Component& c = n2.c();
  const double T = 300, D = 1, P = 2.5;
  EXPECT_FALSE(beyond_range(c, T, D, P));
  EXPECT_FALSE(beyond_range(c, c.TMIN, D, P));
  EXPECT_TRUE(beyond_range(c, std::nextafter(c.TMIN, 0.0), D, P));
  EXPECT_FALSE(beyond_range(c, c.TMAX + 4e-8, D, P));  // within the margin
  EXPECT_TRUE(beyond_range(c, c.TMAX + 6e-8, D, P));
  EXPECT_FALSE(beyond_range(c, T, c.DMAX + 4e-8, P));
  EXPECT_TRUE(beyond_range(c, T, c.DMAX + 6e-8, P));
  EXPECT_FALSE(beyond_range(c, T, D, c.PMAX + 4e-8));
  EXPECT_TRUE(beyond_range(c, T, D, c.PMAX + 6e-8));
}

// Records what a generator hands on, with the saturation block of the
// store as it was when each row came.
struct Recorded {
  PathRow row;
  double HSATL = 0, HSATV = 0;
};
class RecordingTableSink final : public TableSink {
 public:
  explicit RecordingTableSink(const FluidStore& fs) : fs_(fs) {}
  void row(const PathRow& row) override { rows.push_back({row, fs_.HSATL, fs_.HSATV}); }
  void refuse(const PathRefusal& refusal) override { refusals.push_back(refusal); }
  std::vector<Recorded> rows;
  std::vector<PathRefusal> refusals;

 private:
  const FluidStore& fs_;
};

TEST(TablePathSink, RefusedTableHandsOnNoRow) {
  LoadedFluid n2("Nitrogen");
  RecordingTableSink sink(*n2.fs);
  PathContext ctx{*n2.fs, sink};
  produce_path_table(ctx, {PathKind::ISOBAR, 2 * n2.c().PMAX, {10, 300, 70}, false});
  EXPECT_TRUE(sink.rows.empty());
  ASSERT_EQ(sink.refusals.size(), 1u);
  EXPECT_EQ(sink.refusals[0].kind, PathRefusalKind::FIXED_OUT_OF_RANGE);
  EXPECT_EQ(sink.refusals[0].lower, n2.c().PMIN);
  EXPECT_EQ(sink.refusals[0].upper, n2.c().PMAX);
  // The table's own messages go to the sink, not to the store's messages.
  EXPECT_TRUE(n2.sink.lines.empty());
}

TEST(TablePathSink, SaturatedRowsWhileTheBlockHoldsThem) {
  LoadedFluid n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  RecordingTableSink sink(fs);
  PathContext ctx{fs, sink};
  produce_path_table(ctx, {PathKind::TSAT, 0, {10, 120, 70}, false});
  ASSERT_TRUE(sink.refusals.empty());
  ASSERT_EQ(sink.rows.size(), 12u);  // liquid and vapour at 70, 80, ... 120 K
  for (std::size_t i = 0; i < sink.rows.size(); ++i) {
    const Recorded& r = sink.rows[i];
    const OutputState& s = r.row.state;
    EXPECT_EQ(s.kind, OutputStateKind::SATURATED);
    EXPECT_EQ(r.row.mark, i % 2 == 0 ? PathMark::LIQUID : PathMark::VAPOR);
    EXPECT_EQ(s.saturated_liquid, i % 2 == 0);
    EXPECT_EQ(s.T, 70.0 + 10.0 * static_cast<double>(i / 2));
    // The block holds the enthalpy of this row's own side, from its T and D.
    const double H = HFNDA(fs, s.T, s.D);
    EXPECT_NEAR(i % 2 == 0 ? r.HSATL : r.HSATV, H, 1e-9 * std::fabs(H) + 1e-6);
  }
}

TEST(TablePathSink, IsoplethRowsOfItsQuality) {
  LoadedFluid n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  RecordingTableSink sink(fs);
  PathContext ctx{fs, sink};
  constexpr double x = 0.3;
  produce_path_table(ctx, {PathKind::ISOPLETH, x, {0.5, 3, 0.5}, false});
  EXPECT_EQ(ctx.XQUAL, x);
  ASSERT_EQ(sink.rows.size(), 6u);
  for (const Recorded& r : sink.rows) {
    const PathRow& row = r.row;
    EXPECT_EQ(row.state.kind, OutputStateKind::TWO_PHASE);
    EXPECT_EQ(row.mark, PathMark::NONE);
    EXPECT_EQ(row.state.x, x);
    EXPECT_EQ(row.liquid.P, row.state.P);
    EXPECT_EQ(row.vapor.P, row.state.P);
    EXPECT_EQ(row.liquid.T, row.vapor.T);  // a pure fluid
    EXPECT_EQ(row.state.DL, row.liquid.D);
    EXPECT_EQ(row.state.DV, row.vapor.D);
    EXPECT_NEAR(1.0 / row.state.D, (1 - x) / row.liquid.D + x / row.vapor.D, 1e-12 / row.state.D);
    // The sides are saturated states at that pressure.
    EXPECT_NEAR(PFNDA(fs, row.liquid.T, row.liquid.D), row.state.P, 1e-8 * row.state.P);
    EXPECT_NEAR(PFNDA(fs, row.vapor.T, row.vapor.D), row.state.P, 1e-8 * row.state.P);
  }
}

TEST(TablePathSink, PhaseBoundaryTablesOfTheRealFluid) {
  LoadedFluid n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  fs.IDEAL = true;
  RecordingTableSink sink(fs);
  PathContext ctx{fs, sink};
  produce_path_table(ctx, {PathKind::PSAT, 0, {0.5, 2, 0.5}, false});
  EXPECT_TRUE(fs.IDEAL);
  ASSERT_EQ(sink.rows.size(), 8u);
  // The real fluid's saturated liquid, far denser than the ideal gas.
  EXPECT_GT(sink.rows[0].row.state.D, 10 * sink.rows[1].row.state.D);
}

}  // namespace
}  // namespace norvante
