// Saturation states from a saturated density (SATD), enthalpy (SATH) or
// entropy (SATS), and the boundary inversions they rest on (SOLVE2, TOFP2P,
// TOFD2P, H2PEQ, S2PEQ).
//
// The saturated states of tests/data/bounds_satT.tsv (rows below 0.99 TC,
// where the equal-Gibbs iteration works) are inverted back to their
// temperature.  The enthalpy and entropy searches stop within 5e-7 J/mol
// (J/(mol K)) of the target on the saturation line, whose slope dH/dT or
// dS/dT is at least some J/(mol K) (K^-1 times 0.1) along the rows used, so
// the search alone leaves far less than 1e-6 K; the rest of the allowance
// covers how far our saturated enthalpy and entropy at the row temperature
// lie from the reference values (up to 1e-6 J/mol, turned into temperature
// through the slope).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::SHIPPED;

using testing_support::Row;

using testing_support::read_table;

// The saturation rows of a fluid below 0.99 TC.
std::vector<Row> saturation_rows(const std::string& fluid, double TC) {
  std::vector<Row> out;
  for (Row& r : read_table("bounds_satT.tsv"))
    if (r.fluid == fluid && r["T_K"] < 0.99 * TC) out.push_back(std::move(r));
  return out;
}

using testing_support::NoKeyboard;

std::string fixture(const std::string& name) { return std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + name; }

// A shipped or fixture reference file, loaded with the messages on.
struct Loaded : testing_support::LoadedFluid {
  explicit Loaded(const std::string& file) : LoadedFluid(file, true) {}
};

std::string sci(double x) {
  std::ostringstream out;
  out << std::setprecision(3) << std::scientific << x;
  return out.str();
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// ---------------------------------------------------------------------------
// SATD

// Liquid rows on which the equal-Gibbs iteration of SATD does not converge:
// just above the triple point, where the ancillary liquid density misses
// the equation of state by enough to start it at a negative pressure.  They
// are checked on their own in LiquidNearTheTriplePointHasASaturationState.
struct KnownRow {
  const char* fluid;
  double T;
};
const KnownRow SATD_LIQUID_FAILS[] = {{"CO", 68.161}, {"D2", 18.725}, {"Fluorine", 71.66836550971435}, {"Nitrogen", 63.152}};

bool known_liquid_fail(const std::string& fluid, double T) {
  for (const KnownRow& k : SATD_LIQUID_FAILS)
    if (fluid == k.fluid && T == k.T) return true;
  return false;
}

class SaturationAtDensity : public ::testing::TestWithParam<const char*> {};

// Each saturated density gives back its temperature, pressure and the
// coexisting density.  The equal-Gibbs iteration accepts a temperature once
// its correction is below 1e-6 K; where it gives up, the boundary search
// stops within 5e-7 mol/dm3 of the density, which on the liquid slopes of
// these fluids (|dDL/dT| >= 0.05 mol/(dm3 K)) is 1e-5 K.  The coexisting
// density is solved at the pressure of the given phase; near the critical
// point (rows up to 0.99 TC) it moves by up to ten times the relative
// pressure error, hence 1e-5.  Air's bubble and dew states are not at one
// pressure: the coexisting density is 0 there.
TEST_P(SaturationAtDensity, RecoversTheSaturationTemperature) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const bool air = std::string(GetParam()) == "Air";
  const std::vector<Row> rows = saturation_rows(GetParam(), fluid.c().TC);
  ASSERT_GE(rows.size(), 5u);
  double worst = 0;
  for (const Row& r : rows) {
    const double T = r["T_K"];
    for (const bool liquid : {true, false}) {
      if (liquid && known_liquid_fail(GetParam(), T)) continue;
      const double D = liquid ? r["DL_mol_dm3"] : r["DV_mol_dm3"];
      const double other = liquid ? r["DV_mol_dm3"] : r["DL_mol_dm3"];
      const double P = liquid ? r["Pbubble_MPa"] : r["Pdew_MPa"];
      const SatDState s = SATD(fs, 0, D);
      SCOPED_TRACE(std::string(liquid ? "liquid" : "vapour") + " at T = " + std::to_string(T));
      EXPECT_EQ(fs.IERR, 0);
      EXPECT_LE(std::fabs(s.T - T), 1e-5) << s.T;
      EXPECT_LE(rel(s.P, P), 1e-6) << s.P;
      if (air) {
        EXPECT_EQ(s.D2, 0.0);
      } else {
        EXPECT_LE(rel(s.D2, other), 1e-5) << s.D2;
      }
      EXPECT_LE(std::fabs((liquid ? fs.HSATL : fs.HSATV) - (liquid ? r["HL"] : r["HV"])), 1e-3);
      worst = std::max(worst, std::fabs(s.T - T));
    }
  }
  RecordProperty("max_abs_dev_T", sci(worst));
}

INSTANTIATE_TEST_SUITE_P(AllShipped, SaturationAtDensity, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A saturated-liquid density of the range has a saturation state: SATD
// returns without error a temperature between TMIN and TC, whose pressure
// is that of the liquid at (T, D).  Checked at the reference rows where the
// equal-Gibbs iteration fails, and on a grid of liquid densities between
// the saturated liquid of the last row below 0.95 TC and DLTMIN (where it
// also lands far above TC without an error, e.g. krypton near 28.9 mol/dm3
// and fluorine near 44.3 mol/dm3).
TEST(Satd, LiquidNearTheTriplePointHasASaturationState) {
  for (const KnownRow& k : SATD_LIQUID_FAILS) {
    Loaded fluid(k.fluid);
    for (const Row& r : saturation_rows(k.fluid, fluid.c().TC)) {
      if (r["T_K"] != k.T) continue;
      const SatDState s = SATD(*fluid.fs, 0, r["DL_mol_dm3"]);
      EXPECT_EQ(fluid.fs->IERR, 0) << k.fluid << " at " << k.T;
      EXPECT_LE(std::fabs(s.T - k.T), 1e-5) << k.fluid << " at " << k.T;
      EXPECT_LE(rel(s.P, r["Pbubble_MPa"]), 1e-6) << k.fluid << " at " << k.T;
    }
  }
  for (const char* name : SHIPPED) {
    if (std::string(name) == "Air") continue;
    Loaded fluid(name);
    FluidStore& fs = *fluid.fs;
    const Component& c = fluid.c();
    double Dlow = 0;
    for (const Row& r : saturation_rows(name, c.TC))
      if (r["T_K"] < 0.95 * c.TC) Dlow = r["DL_mol_dm3"];
    int bad = 0;
    for (int i = 0; i <= 100; ++i) {
      const double D = Dlow + (c.DLTMIN - Dlow) * (i / 100.0) * (1 - 1e-12);
      const SatDState s = SATD(fs, 0, D);
      const bool ok = fs.IERR == 0 && s.T >= c.TMIN - 1e-9 && s.T <= c.TC &&
                      std::fabs(PFNDA(fs, s.T, D) - s.P) <= 1e-4 * std::fabs(s.P) + 5e-7 * DPDD1(fs, s.T, D);
      if (!ok && ++bad <= 3)
        ADD_FAILURE() << name << ": SATD(" << D << ") gives T = " << s.T << ", P = " << s.P << ", IERR = " << fs.IERR;
    }
    EXPECT_EQ(bad, 0) << name << ": densities of 101 without a valid saturation state";
  }
}

// The saturated liquid densities of SATT, given back to SATD, give their
// temperature and the saturated vapour: the partner found is the stable
// vapour, never a density between the spinodals where the pressures and
// Gibbs energies of the two also agree (helium near 5.04 K, 24.3408
// mol/dm3, once gave 5.0284 K with a "vapour" of 13.2 mol/dm3).
TEST(Satd, SaturatedLiquidOfSattGivesItsTemperatureAndTheStableVapour) {
  for (const char* name : {"Helium", "Hydrogen", "Parahyd", "Neon", "Nitrogen"}) {
    Loaded fluid(name);
    FluidStore& fs = *fluid.fs;
    const Component& c = fluid.c();
    std::vector<double> temperatures;
    if (std::string(name) == "Helium") temperatures.push_back(5.0376414230769226);  // the case above
    for (int i = 0; i <= 120; ++i) temperatures.push_back(c.TMIN + (0.995 * c.TC - c.TMIN) * i / 120.0);
    for (const double T : temperatures) {
      if (T > 0.995 * c.TC) continue;
      const double DL = SATT(fs, 0, T).DL;
      for (double below : {1e-6, 1e-5, 1e-4}) {
        const SatDState s = SATD(fs, 0, DL * (1 - below));
        SCOPED_TRACE(std::string(name) + " at T = " + std::to_string(T) + ", D = DL (1 - " + std::to_string(below) + ")");
        EXPECT_EQ(fs.IERR, 0);
        EXPECT_GE(s.T, T - 1e-7 * T) << "a density below DL(T) is saturated above T";
        EXPECT_LE(s.T - T, 0.05);
        EXPECT_GT(DPDD1(fs, s.T, s.D2), 0.0) << "partner " << s.D2;
        // The boundary search, where it takes over, finds the partner to
        // about 1e-5.
        EXPECT_LE(rel(s.D2, SATT(fs, 0, s.T).DV), 1e-4);
      }
    }
  }
}

// Which saturation-block slot receives the properties at the given
// density shows which phase it was taken for: at DC the liquid, one step
// below DC the vapour.
TEST(Satd, DensityAtDcIsTakenForTheLiquid) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  const double DC = n2.c().DC;
  for (const double D : {DC, std::nextafter(DC, 0.0)}) {
    const SatDState s = SATD(fs, 0, D);
    ASSERT_EQ(fs.IERR, 0);
    ASSERT_NE(s.D2, D);
    const double at_D = HFNDA(fs, s.T, D), at_D2 = HFNDA(fs, s.T, s.D2);
    ASSERT_NE(at_D, at_D2);
    EXPECT_EQ(fs.HSATL, D == DC ? at_D : at_D2) << D;
    EXPECT_EQ(fs.HSATV, D == DC ? at_D2 : at_D) << D;
  }
}

// Water's saturated liquid is densest near 277 K (IAPWS-95: 999.97 kg/m3 at
// 3.98 C): the saturated liquid at 280 K is denser than at the triple point
// and has a twin below 277 K.  SATD answers the lower of the two, which
// meets the input density as well (SATT there gives it back), and refuses
// only a density above the maximum.
TEST(Satd, WaterDensityAboveTheTriplePointLiquidIsSaturatedBelowItsMaximum) {
  Loaded water("Water");
  FluidStore& fs = *water.fs;
  const Component& c = water.c();
  const double DL280 = SATT(fs, 0, 280.0).DL;
  ASSERT_GT(DL280, c.DLTMIN);
  const SatDState s = SATD(fs, 0, DL280);
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_GT(s.T, c.TMIN);
  EXPECT_LT(s.T, 277.2);
  const SatTState back = SATT(fs, 0, s.T);
  EXPECT_LE(std::fabs(back.DL / DL280 - 1), 1e-8) << "T " << s.T;
  EXPECT_LE(std::fabs(s.P / back.PL - 1), 1e-6);
  EXPECT_LE(std::fabs(s.D2 / back.DV - 1), 1e-6);
  // 1000.1 kg/m3 (18.015268 g/mol) is denser than any saturated liquid.
  water.sink.lines.clear();
  SATD(fs, 0, 1000.1 / 18.015268);
  EXPECT_EQ(fs.IERR, 1);
  ASSERT_EQ(water.sink.lines.size(), 1u);
  EXPECT_EQ(water.sink.lines[0].record, " ***   SATD: INPUT DENSITY > DTRP LIQUID ***");
}

TEST(Satd, DensityOutsideTheSaturationRangeIsRefused) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  const Component& c = n2.c();
  struct Case {
    double D;
    const char* message;
  };
  const Case cases[] = {
      {0.999 * c.DVTMIN, " ***   SATD: D < DTRP VAPOR ***"},
      {1.001 * c.DLTMIN, " ***   SATD: INPUT DENSITY > DTRP LIQUID ***"},
  };
  for (const bool messages : {true, false}) {
    for (const Case& k : cases) {
      n2.sink.lines.clear();
      fs.MSGON = messages;
      fs.HSATL = fs.SSATV = 99.0;
      const SatDState s = SATD(fs, 0, k.D);
      EXPECT_EQ(fs.IERR, 1);
      EXPECT_EQ(s.T, 0.0);
      EXPECT_EQ(s.P, 0.0);
      EXPECT_EQ(s.D2, 0.0);
      EXPECT_EQ(fs.HSATL, 0.0);
      EXPECT_EQ(fs.SSATV, 0.0);
      ASSERT_EQ(n2.sink.lines.size(), 1u) << "MSGON " << messages;
      EXPECT_EQ(n2.sink.lines[0].record, k.message);
      EXPECT_EQ(n2.sink.lines[0].echo, Echo::ConsoleAndUnit);
      EXPECT_EQ(fs.MSGON, messages);
    }
  }
  // The saturated densities at TMIN themselves are inside the range.
  n2.sink.lines.clear();
  SATD(fs, 0, c.DVTMIN);
  EXPECT_EQ(fs.IERR, 0);
  SATD(fs, 0, c.DLTMIN);
  for (const auto& line : n2.sink.lines) EXPECT_EQ(line.record.find("DTRP"), std::string::npos);
}

// With the Maxwell flag at -0.5 SATD takes its temperature from the
// boundary search over SATT, which keeps the ancillary vapour pressure:
// the pressure that comes back is the ancillary pressure at the found
// temperature, and both densities are the phases of the equation of state
// at that pressure (not at equal Gibbs energies).
TEST(Satd, MaxwellFlagAtOrBelowZeroUsesTheBoundarySearch) {
  Loaded n2(fixture("N2NoMaxwell"));
  FluidStore& fs = *n2.fs;
  ASSERT_EQ(n2.c().MAXFLG, -0.5);
  for (const Row& r : saturation_rows("Nitrogen", n2.c().TC)) {
    const double D = r["DL_mol_dm3"];
    const SatDState s = SATD(fs, 0, D);
    SCOPED_TRACE(r["T_K"]);
    ASSERT_EQ(fs.IERR, 0);
    double Panc = 0;
    P2PEQ(fs, 1, s.T, Panc);
    EXPECT_EQ(s.P, Panc);
    EXPECT_LE(std::fabs(PFNDA(fs, s.T, D) - s.P), 1e-6 * s.P + 5e-7 * DPDD1(fs, s.T, D));
    EXPECT_LE(rel(PFNDA(fs, s.T, s.D2), s.P), 1e-8);
    // The ancillary vapour pressure is within 1e-4 of the equal-Gibbs one,
    // which puts the temperature within a few mK of the row.
    EXPECT_LE(std::fabs(s.T - r["T_K"]), 0.01);
    EXPECT_GT(std::fabs(GFNDA(fs, s.T, D) - GFNDA(fs, s.T, s.D2)), 0.0);
  }
  // The search itself: mode 3 of SOLVE2 finds the temperature at which the
  // SATT liquid density is D (to 5e-7 mol/dm3).
  Loaded shipped("Nitrogen");
  const Row r = saturation_rows("Nitrogen", shipped.c().TC)[3];
  const double T = SOLVE2(*shipped.fs, r["DL_mol_dm3"], shipped.c().TC * 0.99, shipped.c().TMIN, 5e-7, 3, 1, nullptr);
  EXPECT_EQ(shipped.fs->IERR, 0);
  EXPECT_LE(std::fabs(T - r["T_K"]), 1e-5);
}

// ---------------------------------------------------------------------------
// SATH and SATS

class SaturationAtEnthalpy : public ::testing::TestWithParam<const char*> {};

TEST_P(SaturationAtEnthalpy, LiquidAndVapourStatesOfTheRows) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const std::vector<Row> rows = saturation_rows(GetParam(), fluid.c().TC);
  SATH(fs, 0, rows[0]["HL"]);  // computes the enthalpy maximum
  const double THMAX = fs.THMAX;
  for (const Row& r : rows) {
    const double T = r["T_K"];
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatHResult l = SATH(fs, 0, r["HL"]);
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_EQ(l.IND, 1);
    EXPECT_LE(std::fabs(l.T1 - T), 1e-6) << l.T1;
    EXPECT_LE(rel(l.D1, r["DL_mol_dm3"]), 1e-6);
    EXPECT_LE(rel(l.P1, r["Pbubble_MPa"]), 1e-6);
    if (T < THMAX - 1.0) {
      // Below the enthalpy maximum the vapour of the row is the second state.
      const SatHResult v = SATH(fs, 0, r["HV"]);
      EXPECT_EQ(fs.IERR, 0);
      EXPECT_NE(v.IND, 0);
      EXPECT_LE(std::fabs(v.T2 - T), 1e-5) << v.T2;
      EXPECT_LE(rel(v.D2, r["DV_mol_dm3"]), 1e-5);
      EXPECT_LE(rel(v.P2, r["Pdew_MPa"]), 1e-5);
    }
  }
  EXPECT_EQ(fluid.count(" Working ..."), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllShipped, SaturationAtEnthalpy, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(Sath, EnthalpyOutsideTheSaturationLineGivesNoState) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  SATH(fs, 0, 0.0);
  for (const double H : {fs.HVMAX + 1.0, n2.c().HLTMIN - 1.0}) {
    const SatHResult r = SATH(fs, 0, H);
    EXPECT_EQ(r.IND, 0) << H;
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_EQ(r.T1 + r.T2 + r.P1 + r.P2 + r.D1 + r.D2, 0.0);
  }
}

// Between the critical enthalpy and the maximum of the vapour enthalpy two
// saturated vapours have the same enthalpy, one on each side of THMAX; both
// are states of the equation of state with that enthalpy (the search stops
// within 5e-7 J/mol of it).
TEST(Sath, TwoVapourStatesAroundTheEnthalpyMaximum) {
  for (const char* name : {"Nitrogen", "Argon", "Methane"}) {
    SCOPED_TRACE(name);
    Loaded fluid(name);
    FluidStore& fs = *fluid.fs;
    const Component& c = fluid.c();
    SATH(fs, 0, 0.0);
    // Below HVTMIN the low-temperature branch has no vapour of that
    // enthalpy, so the lower end is the larger of Hc and HVTMIN.
    const double Hc = HFNDA(fs, c.TC, c.DC);
    const double low = std::max(Hc, c.HVTMIN);
    ASSERT_LT(low, fs.HVMAX);
    const double H = 0.5 * (low + fs.HVMAX);
    const SatHResult r = SATH(fs, 0, H);
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_EQ(r.IND, 2);
    EXPECT_GT(r.T1, fs.THMAX);
    EXPECT_LT(r.T2, fs.THMAX);
    EXPECT_LT(r.T1, c.TC);
    EXPECT_GT(r.T2, c.TMIN);
    for (const auto& [T, D, P] : {std::tuple{r.T1, r.D1, r.P1}, std::tuple{r.T2, r.D2, r.P2}}) {
      EXPECT_LT(D, c.DC);
      EXPECT_LE(std::fabs(HFNDA(fs, T, D) - H), 1e-6);
      EXPECT_LE(rel(PFNDA(fs, T, D), P), 1e-6);
    }
  }
}

TEST(Sath, EnthalpyMaximumIsComputedOncePerFluid) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  SATH(fs, 0, -1000.0);
  ASSERT_EQ(n2.count(" Working ..."), 1u);
  EXPECT_EQ(n2.sink.lines[0].echo, Echo::ConsoleOnly);
  const double HVMAX = fs.HVMAX, THMAX = fs.THMAX;
  SATH(fs, 0, 0.0);
  EXPECT_EQ(n2.count(" Working ..."), 1u);
  EXPECT_EQ(fs.HVMAX, HVMAX);
  EXPECT_EQ(fs.THMAX, THMAX);
  // The maximum is a maximum of the saturated-vapour enthalpy.
  EXPECT_GE(HVMAX, H2PEQ(fs, 2, THMAX - 2.0));
  EXPECT_GE(HVMAX, H2PEQ(fs, 2, THMAX + 2.0));
}

class SaturationAtEntropy : public ::testing::TestWithParam<const char*> {};

TEST_P(SaturationAtEntropy, LiquidAndVapourStatesOfTheRows) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  for (const Row& r : saturation_rows(GetParam(), fluid.c().TC)) {
    const double T = r["T_K"];
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatSResult l = SATS(fs, 0, r["SL"]);
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_EQ(l.IND, 1);
    EXPECT_LE(std::fabs(l.T - T), 1e-5) << l.T;
    EXPECT_LE(rel(l.D, r["DL_mol_dm3"]), 1e-6);
    const SatSResult v = SATS(fs, 0, r["SV"]);
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_EQ(v.IND, 2);
    EXPECT_LE(std::fabs(v.T - T), 1e-5) << v.T;
    EXPECT_LE(rel(v.D, r["DV_mol_dm3"]), 1e-5);
  }
  const SatSResult none = SATS(fs, 0, fluid.c().SVTMIN + 1.0);
  EXPECT_EQ(none.IND, 0);
  EXPECT_EQ(none.T, 0.0);
  EXPECT_EQ(fs.IERR, 0);
}

INSTANTIATE_TEST_SUITE_P(AllShipped, SaturationAtEntropy, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// Boundary inversions

TEST(BoundaryInversions, TriplePointPressureGivesTheTriplePoint) {
  for (const char* name : SHIPPED) {
    Loaded fluid(name);
    FluidStore& fs = *fluid.fs;
    fs.IERR = 5;
    EXPECT_EQ(TOFP2P(fs, 1, fluid.c().PLTMIN), fluid.c().TTRP) << name;
    EXPECT_EQ(fs.IERR, 0) << name;
  }
}

TEST(BoundaryInversions, MeltingLine) {
  // Without a melting line the melting temperature is TMIN, found without a
  // search (IERR untouched).
  for (const std::string& file : {std::string("Nitrogen-PR"), fixture("N2NoMelt")}) {
    Loaded fluid(file);
    FluidStore& fs = *fluid.fs;
    fs.IERR = 5;
    EXPECT_EQ(TOFP2P(fs, 3, 100.0), fluid.c().TMIN) << file;
    EXPECT_EQ(fs.IERR, 5);
    EXPECT_EQ(H2PEQ(fs, 3, 200.0, 42.0), 42.0);
    EXPECT_EQ(fs.DHOLD, 0.0);
  }
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  const Component& c = n2.c();
  double P3 = 0;
  P2PEQ(fs, 3, c.TTRP, P3);
  EXPECT_EQ(TOFP2P(fs, 3, 0.5 * P3), c.TTRP);
  EXPECT_EQ(fs.IERR, 0);
  // On the melting line: the temperature of a melting pressure, and the
  // liquid there.
  const double T = TOFP2P(fs, 3, 1000.0);
  double P = 0;
  P2PEQ(fs, 3, T, P);
  EXPECT_LE(rel(P, 1000.0), 1e-9);
  const double H = H2PEQ(fs, 3, T);
  EXPECT_LE(rel(fs.PHOLD, 1000.0), 1e-9);
  EXPECT_LE(rel(PFNDA(fs, T, fs.DHOLD), 1000.0), 1e-9);
  EXPECT_DOUBLE_EQ(H, HFNDA(fs, T, fs.DHOLD));
}

TEST(BoundaryInversions, LiquidDensityAboveTheAncillaryRangeFails) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  const Component& c = n2.c();
  double D = 0;
  D2PEQ(fs, 1, c.TTRP - 1.0, D);
  EXPECT_EQ(TOFD2P(fs, 1, 1.01 * D), c.TTRP);
  EXPECT_EQ(fs.IERR, 1);
  ASSERT_EQ(n2.sink.lines.size(), 1u);
  EXPECT_EQ(n2.sink.lines[0].record, "  *** TOFD2P: THE ROOT IS NOT BOUNDED ***");
}

// The boundary functions at the row temperatures: enthalpy, entropy and
// the density (pressure) handed over in DHOLD (PHOLD).  SATT reproduces the
// rows' densities to 1e-7 and pressures to 1e-10 (near TC, 0.99 TC): the
// bounds leave a factor of ten.
TEST(BoundaryInversions, BoundaryFunctionsAtSaturation) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  for (const Row& r : saturation_rows("Nitrogen", n2.c().TC)) {
    const double T = r["T_K"];
    EXPECT_LE(std::fabs(H2PEQ(fs, 1, T) - r["HL"]), 1e-6 * std::fabs(r["HL"]) + 1e-6) << T;
    EXPECT_LE(rel(fs.DHOLD, r["DL_mol_dm3"]), 1e-6);
    EXPECT_LE(rel(fs.PHOLD, r["Pbubble_MPa"]), 1e-9);
    EXPECT_LE(std::fabs(H2PEQ(fs, 2, T) - r["HV"]), 1e-6 * std::fabs(r["HV"])) << T;
    EXPECT_LE(rel(fs.DHOLD, r["DV_mol_dm3"]), 1e-6);
    EXPECT_LE(rel(fs.PHOLD, r["Pdew_MPa"]), 1e-9);
    fs.PHOLD = 7.0;
    EXPECT_LE(std::fabs(S2PEQ(fs, 1, T) - r["SL"]), 1e-6 * std::fabs(r["SL"])) << T;
    EXPECT_LE(rel(fs.DHOLD, r["DL_mol_dm3"]), 1e-6);
    EXPECT_EQ(fs.PHOLD, 7.0);  // the entropy leaves the pressure hand-over alone
    EXPECT_LE(std::fabs(S2PEQ(fs, 2, T) - r["SV"]), 1e-6 * std::fabs(r["SV"])) << T;
  }
}

TEST(BoundaryInversions, PhaseOutsideOneToThreeIsRefused) {
  Loaded n2("Nitrogen");
  FluidStore& fs = *n2.fs;
  fs.DHOLD = fs.PHOLD = 3.0;
  EXPECT_EQ(H2PEQ(fs, 4, 100.0), 0.0);
  EXPECT_EQ(fs.DHOLD, 0.0);
  EXPECT_EQ(fs.PHOLD, 0.0);
  EXPECT_EQ(S2PEQ(fs, 0, 100.0), 0.0);
  ASSERT_EQ(n2.sink.lines.size(), 2u);
  EXPECT_EQ(n2.sink.lines[0].record, " ***  H2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** ");
  EXPECT_EQ(n2.sink.lines[1].record, " ***  S2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** ");
  EXPECT_EQ(n2.sink.lines[0].echo, Echo::ConsoleOnly);
}

}  // namespace
}  // namespace norvante
