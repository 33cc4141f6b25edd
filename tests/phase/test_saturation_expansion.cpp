// Saturation from the series in temperature built at load: against the
// tight solution of the equation of state over the whole saturation line
// of every shipped fluid, saturation at pressure back to the temperature,
// the ends at the critical point of the file, the fast entry point, and
// the iteration kept for a file whose series cannot be built and for
// parameters changed after the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_expansion.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::shipped;

double rel(double value, double reference) { return std::fabs(value / reference - 1.0); }

void record(const std::string& key, double value) {
  std::ostringstream text;
  text << std::setprecision(3) << value;
  ::testing::Test::RecordProperty(key, text.str());
}

std::vector<std::string> fluids() {
  std::vector<std::string> names(std::begin(testing_support::SHIPPED), std::end(testing_support::SHIPPED));
  names.insert(names.end(), std::begin(testing_support::SHIPPED_CUBICS), std::end(testing_support::SHIPPED_CUBICS));
  return names;
}

class SaturationSeries : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    store = shipped(GetParam(), sink);
    ASSERT_TRUE(saturation_expansions_apply(*store)) << GetParam() << " has no saturation series";
  }
  FluidStore& fs() { return *store; }
  const Component& c() { return store->comp(); }
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

// 10 000 temperatures from the triple point to TC - 1e-6 TC.  Up to 0.998
// TC SATT must give the state solved tightly on the equation to 1e-11.
// From there to the top of the series (0.9997 TC) the solved states of
// some fluids (deuterium, neon, argon) scatter by some 1e-11 between
// solves from different starts, as both equations grow nearly dependent:
// there the series must hold to 6e-11.  The solved states themselves are
// checked against their equations (equal pressures and Gibbs energies, or
// the ancillary pressures of air).  Above the top SATT keeps the ancillary
// values of the iteration.
TEST_P(SaturationSeries, AgreeWithTheTightSolutionFromTheTriplePointToTheCriticalPoint) {
  const SaturationCurves& curves = c().saturation_curves;
  EXPECT_EQ(curves.TBOTTOM, c().TTRP);
  EXPECT_EQ(curves.TTOP, REFINED_SATURATION_TOP * c().TC);
  const double top = c().TC * (1.0 - 1e-6);
  const bool equal_gibbs = c().MAXFLG > 0.0;
  constexpr int COUNT = 10000;
  double worst = 0.0, worst_top = 0.0, worst_equations = 0.0, worst_noise = 0.0;
  int above = 0;
  for (int i = 0; i < COUNT; ++i) {
    const double T = c().TTRP + (top - c().TTRP) * i / (COUNT - 1);
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(fs(), 0, T);
    ASSERT_EQ(fs().IERR, 0);
    if (T > curves.TTOP) {
      const SatTState it = satt_by_iteration(fs(), T);
      EXPECT_EQ(s.PL, it.PL);
      EXPECT_EQ(s.PV, it.PV);
      EXPECT_EQ(s.DL, it.DL);
      EXPECT_EQ(s.DV, it.DV);
      ++above;
      continue;
    }
    SatTState e;
    double noise = 0.0;
    ASSERT_TRUE(exact_saturation_at_temperature(fs(), T, e, &noise));
    const double dev = std::max({rel(s.PL, e.PL), rel(s.PV, e.PV), rel(s.DL, e.DL), rel(s.DV, e.DV)});
    const bool near_top = T > 0.998 * c().TC;
    ASSERT_LE(dev, near_top ? 6e-11 : 1e-11) << "last Newton step of the solution " << noise;
    (near_top ? worst_top : worst) = std::max(near_top ? worst_top : worst, dev);
    worst_noise = std::max(worst_noise, noise);
    if (i % 20 != 0) continue;
    // The solved state against its equations, as the relative change of
    // each density that would make its pressure exact: the liquid's
    // pressure carries the cancellation of the liquid terms, 1e-13 MPa
    // at the triple point, which is nothing in its density.
    const double pv = std::fabs(PFNDA(fs(), T, e.DV) - e.PV) / (DPDD1(fs(), T, e.DV) * e.DV);
    const double pl = std::fabs(PFNDA(fs(), T, e.DL) - e.PL) / (DPDD1(fs(), T, e.DL) * e.DL);
    double eq = std::max(pv, pl);
    if (equal_gibbs) {
      const double RT = 1000.0 * c().R * T;  // J/mol
      eq = std::max(eq, std::fabs(GFNDA(fs(), T, e.DL) - GFNDA(fs(), T, e.DV)) / RT);
    }
    EXPECT_LE(eq, 1e-11);
    worst_equations = std::max(worst_equations, eq);
  }
  EXPECT_GT(above, 0);
  record("max_dev_series", worst);
  record("max_dev_series_above_0998TC", worst_top);
  record("max_last_step_solution", worst_noise);
  record("max_residual_solution", worst_equations);
  EXPECT_TRUE(sink.lines.empty());
}

// SATP at the bubble pressure (and for air also at the dew pressure) of
// SATT gives back the temperature to 1e-11 of it, wherever both lines are
// in the series: for air up to the dew pressure at the top of the series
// (above it SATP iterates, as before), and up to PC, above which SATP
// refuses the pressure (the equation's own saturation pressure of
// fluorine passes PC below 0.9997 TC).
TEST_P(SaturationSeries, SaturationAtPressureReturnsTheTemperature) {
  const SaturationCurves& curves = c().saturation_curves;
  const double top_pressure = std::min(SATT(fs(), 0, curves.TTOP).PV, c().PC);
  constexpr int COUNT = 2000;
  double worst = 0.0;
  for (int i = 0; i < COUNT; ++i) {
    const double T = c().TTRP + (curves.TTOP - c().TTRP) * i / (COUNT - 1);
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(fs(), 0, T);
    if (s.PL >= c().PLTMIN && s.PL <= top_pressure) {
      const SatPState p = SATP(fs(), 0, s.PL);
      ASSERT_EQ(fs().IERR, 0);
      EXPECT_LE(std::fabs(p.TL - T), 1e-11 * T);
      worst = std::max(worst, std::fabs(p.TL - T) / T);
    }
    if (curves.ONE_PRESSURE || s.PV < c().PLTMIN || s.PV > top_pressure) continue;
    const SatPState q = SATP(fs(), 0, s.PV);
    ASSERT_EQ(fs().IERR, 0);
    EXPECT_LE(std::fabs(q.TV - T), 1e-11 * T);
    worst = std::max(worst, std::fabs(q.TV - T) / T);
  }
  record("max_dev_T", worst);
  // A pure fluid's bubble and dew temperatures are one.
  if (curves.ONE_PRESSURE) {
    const SatPState p = SATP(fs(), 0, 0.5 * (c().PLTMIN + c().PC));
    EXPECT_EQ(p.TL, p.TV);
  }
}

// At TC the saturation line ends at exactly TC, PC and DC of the file.
TEST_P(SaturationSeries, EndsAtTheCriticalPointOfTheFile) {
  for (const SatTState& s : {SATT(fs(), 0, c().TC), saturation_at_temperature(fs(), c().TC)}) {
    EXPECT_EQ(fs().IERR, 0);
    EXPECT_EQ(s.PL, c().PC);
    EXPECT_EQ(s.PV, c().PC);
    EXPECT_EQ(s.DL, c().DC);
    EXPECT_EQ(s.DV, c().DC);
  }
  // The intervals of the series join without gap from the triple point to
  // their top.
  const auto& pieces = c().saturation_curves.pieces;
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front().TLO, c().TTRP);
  EXPECT_EQ(pieces.back().THI, c().saturation_curves.TTOP);
  for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].TLO, pieces[i - 1].THI);
}

// The fast entry point: SATT's pressures and densities, the saturation
// block left alone.
TEST_P(SaturationSeries, FastEntryGivesSattsStateWithoutTheBlock) {
  for (double f : {0.0, 0.3, 0.7, 0.99}) {
    const double T = c().TTRP + f * (c().TC - c().TTRP);
    const SatTState s = SATT(fs(), 0, T);
    fs().HSATL = fs().HSATV = 12345.0;
    fs().IERR = 7;
    const SatTState q = saturation_at_temperature(fs(), T);
    EXPECT_EQ(fs().IERR, 0);
    EXPECT_EQ(q.PL, s.PL);
    EXPECT_EQ(q.PV, s.PV);
    EXPECT_EQ(q.DL, s.DL);
    EXPECT_EQ(q.DV, s.DV);
    EXPECT_EQ(fs().HSATL, 12345.0);
    EXPECT_EQ(fs().HSATV, 12345.0);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, SaturationSeries, ::testing::ValuesIn(fluids()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---------------------------------------------------------------------------
// Where the series are not used

std::string fixture(const std::string& name) { return std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + name; }

// Nitrogen with one coefficient changed, whose two-phase region ends below
// 0.9997 TC: it loads with one message, has no series, and its saturation
// is the iteration's, as before the series existed.
TEST(SaturationSeriesFallback, AFileWhoseSeriesCannotBeBuiltLoadsAndIterates) {
  RecordingSink sink;
  auto fs = std::make_unique<FluidStore>();
  fs->ICOMP = 1;
  fs->sink = &sink;
  fs->IOUT = 1;
  testing_support::NoKeyboard keyboard;
  READREF(*fs, 1, fixture("N2ShiftedCritical"), keyboard);
  const std::string expected =
      " *** SATURATION SERIES FOR Nitrogen NOT BUILT: NO SATURATION STATE AT  123.756228 K; SATURATION IS ITERATED ***";
  std::size_t found = 0;
  for (const auto& line : sink.lines) found += line.record == expected ? 1 : 0;
  EXPECT_EQ(found, 1u);
  EXPECT_FALSE(fs->comp().saturation_curves.BUILT);
  EXPECT_FALSE(saturation_expansions_apply(*fs));
  for (double T : {70.0, 100.0, 120.0}) {
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(*fs, 0, T);
    EXPECT_EQ(fs->IERR, 0);
    const double HL = fs->HSATL, HV = fs->HSATV;
    const SatTState it = satt_by_iteration(*fs, T);
    EXPECT_EQ(s.PL, it.PL);
    EXPECT_EQ(s.PV, it.PV);
    EXPECT_EQ(s.DL, it.DL);
    EXPECT_EQ(s.DV, it.DV);
    EXPECT_EQ(HL, fs->HSATL);
    EXPECT_EQ(HV, fs->HSATV);
    // A saturation state of that equation: equal pressures and Gibbs
    // energies to the iteration's tolerances.
    EXPECT_LE(rel(PFNDA(*fs, T, s.DL), s.PL), 1e-8);
    EXPECT_LE(rel(PFNDA(*fs, T, s.DV), s.PV), 1e-8);
    EXPECT_LE(std::fabs(GFNDA(*fs, T, s.DL) - GFNDA(*fs, T, s.DV)), 1e-3);
  }
  const SatPState p = SATP(*fs, 0, 1.0);
  const SatPState q = satp_by_iteration(*fs, 1.0);
  EXPECT_EQ(p.TL, q.TL);
  EXPECT_EQ(p.DL, q.DL);
  EXPECT_EQ(p.DV, q.DV);
}

// The series hold for the parameters they were built from: a changed
// Maxwell flag, ideal-gas mode or a lost liquid range sets them aside, and
// SATT is the iteration; restored, the series are used again.
TEST(SaturationSeriesFallback, ChangedParametersSetTheSeriesAside) {
  RecordingSink sink;
  auto fs = shipped("Nitrogen", sink);
  Component& c = fs->comp();
  ASSERT_TRUE(saturation_expansions_apply(*fs));
  const SatTState series = SATT(*fs, 0, 100.0);
  struct Change {
    const char* label;
    void (*apply)(FluidStore&, bool);
  };
  const Change changes[] = {
      {"MAXFLG -1", [](FluidStore& s, bool on) { s.comp().MAXFLG = on ? -1.0 : 1.0; }},
      {"ideal-gas mode", [](FluidStore& s, bool on) { s.IDEAL = on; }},
      {"DMAX below DC", [](FluidStore& s, bool on) {
         static double kept = 0.0;
         if (on) kept = s.comp().DMAX;
         s.comp().DMAX = on ? 5.0 : kept;
       }},
  };
  for (const Change& k : changes) {
    SCOPED_TRACE(k.label);
    k.apply(*fs, true);
    EXPECT_FALSE(saturation_expansions_apply(*fs));
    const SatTState s = SATT(*fs, 0, 100.0);
    const SatTState it = satt_by_iteration(*fs, 100.0);
    EXPECT_EQ(s.PV, it.PV);
    EXPECT_EQ(s.DL, it.DL);
    EXPECT_EQ(s.DV, it.DV);
    k.apply(*fs, false);
    EXPECT_TRUE(saturation_expansions_apply(*fs));
    EXPECT_EQ(SATT(*fs, 0, 100.0).PV, series.PV);
  }
  EXPECT_EQ(c.MAXFLG, 1.0);
}

}  // namespace
}  // namespace norvante
