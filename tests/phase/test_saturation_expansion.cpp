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
#include "support/quad_residual.hpp"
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

// 10 000 temperatures from the triple point to TC - 1e-6 TC, 7000 evenly
// spaced and 3000 spaced evenly in log(TC - T) from 1e-3 TC to 1e-6 TC.
// Up to 0.998 TC SATT must give the state solved tightly on the equation
// to 1e-11.  The solved states themselves are checked against their
// equations (equal pressures and Gibbs energies, or the ancillary
// pressures of air).
//
// Above 0.998 TC a solve in double precision scatters, as both equations
// grow nearly dependent: by some 1e-11 at 0.999 TC, up to 1e-7 in the
// densities 1e-6 TC from the critical point; the series are built there
// from states finished in long double, whose scatter is some 2000 times
// smaller.  There the series and that solve are compared with the same
// state solved in quadruple precision, and the series must hold to 1e-12
// in pressure and in the densities to 1e-11 plus the solve's own scatter
// (measured here at every point, the largest of the same and the
// neighbouring decades of TC - T): the series pass through solved points
// that carry it.
//
// Where the file's TC lies above the equation's own critical temperature
// (hydrogen, parahydrogen, krypton, xenon, CO, ...), or closer than 1e-6
// of it, the pieces end 1e-6 below the lower of the two and a closing
// interval joins the file's critical point: the check ends there.
TEST_P(SaturationSeries, AgreeWithTheTightSolutionFromTheTriplePointToTheCriticalPoint) {
  const SaturationCurves& curves = c().saturation_curves;
  EXPECT_EQ(curves.TBOTTOM, c().TTRP);
  EXPECT_EQ(curves.TTOP, c().TC);
  const double top = std::min(c().TC * (1.0 - 1e-6), curves.JOIN.TJOIN);
  const bool equal_gibbs = c().MAXFLG > 0.0;
  const bool quad = testing_support::quad_supported(fs());
  constexpr int EVEN = 7000, LOG = 3000;
  std::vector<double> temperatures;
  for (int i = 0; i < EVEN; ++i) temperatures.push_back(c().TTRP + (top - c().TTRP) * i / (EVEN - 1));
  for (int i = 0; i < LOG; ++i) {
    const double distance = c().TC * std::pow(10.0, -3.0 - 3.0 * i / (LOG - 1));
    temperatures.push_back(std::min(top, c().TC - distance));
  }
  double worst = 0.0, worst_equations = 0.0, worst_noise = 0.0;
  constexpr double NEAR_CRITICAL = 0.998;
  // Above 0.998 TC, by decade of (TC - T)/TC: the deviations of the series
  // and of the double solve from the long-double solve.
  struct NearCritical {
    double T, series, solve, pressure;
  };
  std::vector<NearCritical> near;
  for (std::size_t i = 0; i < temperatures.size(); ++i) {
    const double T = temperatures[i];
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(fs(), 0, T);
    ASSERT_EQ(fs().IERR, 0);
    SatTState e;
    double noise = 0.0;
    ASSERT_TRUE(exact_saturation_at_temperature(fs(), T, e, &noise));
    const double dev = std::max({rel(s.PL, e.PL), rel(s.PV, e.PV), rel(s.DL, e.DL), rel(s.DV, e.DV)});
    if (T > NEAR_CRITICAL * c().TC) {
      ASSERT_TRUE(quad) << "no quadruple-precision form of this equation";
      using testing_support::Quad;
      Quad DL = e.DL, DV = e.DV, PL = e.PL, PV = e.PV;
      if (equal_gibbs) {
        ASSERT_TRUE(testing_support::quad_saturation(fs(), T, DL, DV));
        PL = PV = testing_support::quad_pressure(fs(), T, DV);
      } else {
        ASSERT_TRUE(testing_support::quad_density(fs(), T, PL, DL));
        ASSERT_TRUE(testing_support::quad_density(fs(), T, PV, DV));
      }
      auto off = [](double x, Quad ref) { return std::fabs(static_cast<double>(x / ref - 1)); };
      near.push_back({T, std::max(off(s.DL, DL), off(s.DV, DV)), std::max(off(e.DL, DL), off(e.DV, DV)),
                      std::max(off(s.PL, PL), off(s.PV, PV))});
      continue;
    }
    ASSERT_LE(dev, 1e-11) << "last Newton step of the solution " << noise;
    worst = std::max(worst, dev);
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
  auto decade = [&](double T) { return static_cast<int>(std::floor(-std::log10((c().TC - T) / c().TC))); };
  std::vector<double> scatter(24, 0.0);
  for (const NearCritical& n : near) {
    const auto d = static_cast<std::size_t>(decade(n.T));
    scatter[d] = std::max(scatter[d], n.solve);
  }
  double worst_near = 0.0, worst_pressure = 0.0, worst_scatter = 0.0;
  for (const NearCritical& n : near) {
    SCOPED_TRACE("T = " + std::to_string(n.T));
    const auto d = static_cast<std::size_t>(decade(n.T));
    const double local = std::max({scatter[d - 1], scatter[d], scatter[d + 1]});
    EXPECT_LE(n.series, 1e-11 + local) << "solve off the quadruple-precision one by " << n.solve;
    EXPECT_LE(n.pressure, 1e-12);
    worst_near = std::max(worst_near, n.series);
    worst_pressure = std::max(worst_pressure, n.pressure);
    worst_scatter = std::max(worst_scatter, n.solve);
  }
  EXPECT_GT(near.size(), 2000u);
  record("max_dev_series", worst);
  record("max_dev_densities_above_0998TC_from_quad", worst_near);
  record("max_dev_pressure_above_0998TC_from_quad", worst_pressure);
  record("max_scatter_solve_above_0998TC", worst_scatter);
  record("max_last_step_solution", worst_noise);
  record("max_residual_solution", worst_equations);
  EXPECT_TRUE(sink.lines.empty());
}

// SATP at the bubble pressure (and for air also at the dew pressure) of
// SATT gives back the temperature to 1e-11 of it, from the triple point to
// TC, for 2000 temperatures evenly spaced and 500 closing in on TC by
// decades, up to PC (above it SATP refuses the pressure).  Where the
// equation's own saturation pressure passes PC below TC (fluorine, CO,
// krypton, ...), the closing interval comes back down to PC and its
// pressures are reached again below it: there the check ends at the top of
// the pieces.  For air SATP iterates in the closing interval, as before.
TEST_P(SaturationSeries, SaturationAtPressureReturnsTheTemperature) {
  const SaturationCurves& curves = c().saturation_curves;
  const SaturationJoin& join = curves.JOIN;
  const bool closing_inverted = curves.ONE_PRESSURE && join.PV < c().PC;
  const double top_T = closing_inverted ? c().TC : join.TJOIN;
  std::vector<double> temperatures;
  for (int i = 0; i < 2000; ++i) temperatures.push_back(c().TTRP + (top_T - c().TTRP) * i / 1999.0);
  for (int i = 0; i < 500; ++i) temperatures.push_back(top_T - (top_T - 0.99 * c().TC) * std::pow(10.0, -i / 50.0));
  double worst = 0.0;
  for (const double T : temperatures) {
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(fs(), 0, T);
    if (s.PL >= c().PLTMIN && s.PL <= c().PC) {
      const SatPState p = SATP(fs(), 0, s.PL);
      ASSERT_EQ(fs().IERR, 0);
      EXPECT_LE(std::fabs(p.TL - T), 1e-11 * T);
      worst = std::max(worst, std::fabs(p.TL - T) / T);
    }
    if (curves.ONE_PRESSURE || s.PV < c().PLTMIN || s.PV > c().PC) continue;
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
  // the closing interval, which starts 1e-6 below the lower of TC and the
  // equation's own critical temperature and runs to TC.
  const SaturationCurves& curves = c().saturation_curves;
  const auto& pieces = curves.pieces;
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front().TLO, c().TTRP);
  EXPECT_EQ(pieces.back().THI, curves.JOIN.TJOIN);
  for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].TLO, pieces[i - 1].THI);
  EXPECT_LT(curves.JOIN.TJOIN, c().TC);
  EXPECT_GE(curves.JOIN.TJOIN, c().TC * (1.0 - 3e-5));
  // Across the start of the closing interval the state is continuous (to
  // the step over one rounding of T: the closing pressure of fluorine falls
  // by 460 MPa/K, 1e-11 MPa over it).
  const SatTState below = SATT(fs(), 0, curves.JOIN.TJOIN);
  const SatTState above = SATT(fs(), 0, std::nextafter(curves.JOIN.TJOIN, c().TC));
  EXPECT_LE(rel(above.PL, below.PL), 1e-11);
  EXPECT_LE(rel(above.DL, below.DL), 1e-9);
  EXPECT_LE(rel(above.DV, below.DV), 1e-9);
  // Inside it the liquid stays denser than the vapour up to TC.
  for (double f : {0.9, 0.5, 0.1, 1e-3}) {
    const double T = c().TC - f * (c().TC - curves.JOIN.TJOIN);
    const SatTState s = SATT(fs(), 0, T);
    EXPECT_GT(s.DL, s.DV) << "T = " << T;
  }
}

// The equation's own critical point: the isotherm is flat there (dP/dD
// zero against R T, from the property function), below it the isotherm
// through DC of the point falls somewhere near it, above it it rises
// everywhere near it.  It lies within 1e-3 of the file's TC for every
// shipped fluid but air, whose file gives the mixture's maxcondentherm.
TEST_P(SaturationSeries, EquationCriticalPointIsWhereTheIsothermTurnsFlat) {
  const EquationCriticalPoint own = equation_critical_point(fs());
  ASSERT_TRUE(own.FOUND);
  const double RT = c().R * own.T;
  EXPECT_LE(std::fabs(DPDD1(fs(), own.T, own.D)) / RT, 1e-9);
  EXPECT_LE(rel(PFNDA(fs(), own.T, own.D), own.P), 1e-14);
  auto least_slope = [&](double T) {
    double least = HUGE_VAL;
    for (int i = -50; i <= 50; ++i) least = std::min(least, DPDD1(fs(), T, own.D * (1.0 + 0.002 * i)));
    return least / (c().R * T);
  };
  EXPECT_LT(least_slope(own.T * (1.0 - 1e-5)), 0.0);
  EXPECT_GT(least_slope(own.T * (1.0 + 1e-5)), 0.0);
  if (GetParam() != "Air") {
    EXPECT_LE(std::fabs(own.T / c().TC - 1.0), 1e-3);
  }
  record("TC_equation", own.T);
  record("DC_equation", own.D);
  record("PC_equation", own.P);
  EXPECT_TRUE(sink.lines.empty());
}

// Water (IAPWS-95) and carbon dioxide (Span-Wagner): their non-analytic
// terms are centred at the file's TC and DC and singular there, and the
// equations were fitted to have their critical point exactly there.  The
// equation's critical point is that point, its pressure the published
// critical pressure (22.064 and 7.3773 MPa) to the rounding of the
// published value, and both conditions hold there.
TEST(EquationCriticalPointByConstruction, IsTheFilesCriticalPointWhereTheNonAnalyticTermsAreCentred) {
  struct Case {
    const char* fluid;
    double published_PC;  // MPa
  };
  for (const Case& k : {Case{"Water", 22.064}, Case{"CO2", 7.3773}}) {
    SCOPED_TRACE(k.fluid);
    RecordingSink sink;
    auto fs = shipped(k.fluid, sink);
    const Component& c = fs->comp();
    const EquationCriticalPoint own = equation_critical_point(*fs);
    ASSERT_TRUE(own.FOUND);
    EXPECT_EQ(own.T, c.TC);
    EXPECT_EQ(own.D, c.DC);
    EXPECT_LE(rel(own.P, k.published_PC), 1e-6);
    const double RT = c.R * c.TC;
    EXPECT_LE(std::fabs(DPDD1(*fs, c.TC, c.DC)) / RT, 1e-9);
    // D d2P/dD2 / (R T) by central differences of dP/dD over 1e-4 DC
    const double h = 1e-4 * c.DC;
    const double curvature = c.DC * (DPDD1(*fs, c.TC, c.DC + h) - DPDD1(*fs, c.TC, c.DC - h)) / (2.0 * h) / RT;
    EXPECT_LE(std::fabs(curvature), 1e-6);
    EXPECT_TRUE(sink.lines.empty());
  }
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

// A fixture file loaded as the fluids menu loads one, its messages in `sink`.
std::unique_ptr<FluidStore> loaded_fixture(const std::string& name, RecordingSink& sink) {
  auto fs = std::make_unique<FluidStore>();
  fs->ICOMP = 1;
  fs->sink = &sink;
  fs->IOUT = 1;
  testing_support::NoKeyboard keyboard;
  READREF(*fs, 1, fixture(name), keyboard);
  return fs;
}

// Nitrogen with one coefficient changed, whose two-phase region ends below
// 0.9997 TC: it loads with one message, has no series, and its saturation
// is the iteration's, as before the series existed.
TEST(SaturationSeriesFallback, AFileWhoseSeriesCannotBeBuiltLoadsAndIterates) {
  RecordingSink sink;
  const auto fs = loaded_fixture("N2ShiftedCritical", sink);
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

// Parahydrogen damaged by the fuzzer: no series follows its saturation
// line anywhere, and the builder once halved it towards pieces of 1e-7 TC
// all along, so that the load hung for minutes.  Now the builder stops
// after a bounded number of fits; the file loads with one message and its
// saturation is the iteration's.
TEST(SaturationSeriesFallback, ALineNoSeriesFollowsEndsTheBuildWithinItsBound) {
  RecordingSink sink;
  const auto fs = loaded_fixture("ParahydrogenUnfittableSaturation", sink);
  std::size_t found = 0;
  for (const auto& line : sink.lines) {
    const bool bound = line.record.starts_with(" *** SATURATION SERIES FOR Parahydr NOT BUILT: TOO MANY PIECES AT") &&
                       line.record.ends_with(" K; SATURATION IS ITERATED ***");
    found += bound ? 1 : 0;
  }
  EXPECT_EQ(found, 1u);
  EXPECT_FALSE(fs->comp().saturation_curves.BUILT);
  const SatTState s = SATT(*fs, 0, 20.0);
  const SatTState it = satt_by_iteration(*fs, 20.0);
  EXPECT_EQ(s.PL, it.PL);
  EXPECT_EQ(s.DV, it.DV);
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
