// Temperature from density and pressure, enthalpy or entropy (TOFDP, TOFDH,
// TOFDS through TOFDX and SOLVEY).
//
// Round trips on the single-phase states of every shipped fluid
// (tests/data/bounds_state.tsv): the temperature found from (P, D), (H, D)
// or (S, D) of a reference state is that state's temperature.  The search
// stops when the property is within TOL = 5e-10 (5e-10 |X| above 0.5) of the
// target, and the target is the reference value, which our equation of
// state reproduces only to some small difference dX at the reference T.  So
// the temperature may lie off by (TOL + |dX|) / |dX/dT| at constant density,
// with dP/dT from DPDT, dH/dT = Cv + 1000 (dP/dT)/D and dS/dT = Cv/T.
// Two-phase states (lever rule between the saturated states of
// tests/data/bounds_satT.tsv) give T = 0 without an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "phase/temperature_solver.hpp"
#include "state/limit_check.hpp"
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

std::vector<Row> rows_of(const std::string& table, const std::string& fluid) {
  std::vector<Row> out;
  for (Row& r : read_table(table))
    if (r.fluid == fluid) out.push_back(std::move(r));
  return out;
}

using testing_support::NoKeyboard;

using Loaded = testing_support::LoadedFluid;

std::string sci(double x) {
  std::ostringstream out;
  out << std::setprecision(3) << std::scientific << x;
  return out.str();
}

double solver_tol(double X) { return std::fabs(X) > 0.5 ? 5.0e-10 * std::fabs(X) : 5.0e-10; }

// ---------------------------------------------------------------------------
// Round trips on the single-phase reference states

struct Inversion {
  const char* name;
  const char* column;
  double (*solve)(FluidStore&, double, double);
  PropertyFunction forward;
  double (*slope)(FluidStore&, double T, double D);  // dX/dT at constant D
};

double dP_dT(FluidStore& fs, double T, double D) { return DPDT(fs, T, D); }
double dH_dT(FluidStore& fs, double T, double D) { return CVFNDA(fs, T, D) + 1000.0 * DPDT(fs, T, D) / D; }
double dS_dT(FluidStore& fs, double T, double D) { return CVFNDA(fs, T, D) / T; }

const Inversion INVERSIONS[] = {
    {"TOFDP", "P", TOFDP, PFNDA, dP_dT},
    {"TOFDH", "H", TOFDH, HFNDA, dH_dT},
    {"TOFDS", "S", TOFDS, SFNDA, dS_dT},
};

// Liquid states whose density is saturated in the band just above the
// triple point where SATD's equal-Gibbs iteration fails: TOFDH and TOFDS
// take them for two-phase.  Their enthalpy and entropy inversions are
// checked on their own in CompressedLiquidBelowTheTriplePointDensity.
struct KnownState {
  const char* fluid;
  double T, D;
};
const KnownState SATD_FAILS[] = {
    {"CO", 70.159999999999997, 30.279270190311447},
    {"CO", 70.159999999999997, 30.103347302418204},
    {"Ethane", 197.84500000000776, 19.103015715629603},
    {"Nitrogen", 65.15100000000001, 30.854294921604954},
};

bool saturation_fails(const std::string& fluid, double T, double D) {
  for (const KnownState& k : SATD_FAILS)
    if (fluid == k.fluid && T == k.T && D == k.D) return true;
  return false;
}

class SinglePhaseRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(SinglePhaseRoundTrip, RecoversTheTemperatureOfEveryReferenceState) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const std::vector<Row> rows = rows_of("bounds_state.tsv", GetParam());
  ASSERT_FALSE(rows.empty());
  for (const Inversion& inv : INVERSIONS) {
    double worst = 0;  // largest |T - Tref| / Tref
    for (const Row& r : rows) {
      const double Tref = r["T_K"], D = r["D_mol_dm3"], X = r[inv.column];
      if (inv.column != std::string("P") && saturation_fails(GetParam(), Tref, D)) continue;
      // A reference state above the melting line is solid here, outside
      // the range in which the temperature is sought.
      double melting = 0;
      P2PEQ(fs, 3, Tref, melting);
      if (r["P"] > melting) continue;
      const double dX = std::fabs(inv.forward(fs, Tref, D) - X);
      const double allowed = 1.01 * (solver_tol(X) + dX) / std::fabs(inv.slope(fs, Tref, D)) + 1e-12 * Tref;
      const double T = inv.solve(fs, X, D);
      EXPECT_EQ(fs.IERR, 0) << inv.name << " T = " << Tref << " D = " << D;
      EXPECT_LE(std::fabs(T - Tref), allowed)
          << inv.name << " at T = " << Tref << " K, D = " << D << ": got " << T << ", allowed " << allowed;
      worst = std::max(worst, std::fabs(T - Tref) / Tref);
    }
    RecordProperty(std::string("max_rel_dev_") + inv.name, sci(worst));
  }
}

INSTANTIATE_TEST_SUITE_P(AllShipped, SinglePhaseRoundTrip, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(TemperatureSolver, CompressedLiquidBelowTheTriplePointDensity) {
  for (const KnownState& k : SATD_FAILS) {
    Loaded fluid(k.fluid);
    FluidStore& fs = *fluid.fs;
    for (const Row& r : rows_of("bounds_state.tsv", k.fluid)) {
      if (r["T_K"] != k.T || r["D_mol_dm3"] != k.D) continue;
      for (const Inversion& inv : INVERSIONS) {
        const double T = inv.solve(fs, r[inv.column], k.D);
        EXPECT_EQ(fs.IERR, 0) << inv.name << " " << k.fluid << " at " << k.T << " K, " << k.D << " mol/dm3";
        EXPECT_LE(std::fabs(T - k.T), 1e-6 * k.T) << inv.name << " " << k.fluid << ": got " << T;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The saturation side of the bracket

class SaturationSide : public ::testing::TestWithParam<const char*> {};

// A two-phase state (lever rule at quality x between the saturated liquid and
// vapour of a row) has no single-phase temperature: T = 0, IERR = 0.  The
// small quality puts the density on the liquid side of DC, the large one on
// the vapour side.
TEST_P(SaturationSide, TwoPhaseStatesGiveZeroWithoutError) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  int cases = 0;
  for (const Row& r : rows_of("bounds_satT.tsv", GetParam())) {
    if (r["T_K"] > 0.99 * c.TC) continue;
    for (const double x : {0.02, 0.5}) {
      const double v = x / r["DV_mol_dm3"] + (1 - x) / r["DL_mol_dm3"];
      const double D = 1 / v;
      const double H = r["HL"] + x * (r["HV"] - r["HL"]);
      const double S = r["SL"] + x * (r["SV"] - r["SL"]);
      EXPECT_EQ(TOFDH(fs, H, D), 0.0) << "T = " << r["T_K"] << ", x = " << x;
      EXPECT_EQ(fs.IERR, 0);
      EXPECT_EQ(TOFDS(fs, S, D), 0.0) << "T = " << r["T_K"] << ", x = " << x;
      EXPECT_EQ(fs.IERR, 0);
      ++cases;
    }
  }
  EXPECT_GE(cases, 10);
}

// The saturated densities themselves lie in the two-phase range of
// densities; with their own pressure the single-phase temperature is the
// saturation temperature (the bracket starts 5e-6 K below it).  A reference
// saturated state whose pressure lies on the far side of ours at its
// temperature (beyond the relative 5e-10 of the solves) is, for our
// equation, a hair inside the dome: T = 0, and at its pressure the density
// lies between our saturated densities, at the reference temperature.
TEST_P(SaturationSide, SaturatedDensityWithItsPressureGivesTheSaturationTemperature) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  for (const Row& r : rows_of("bounds_satT.tsv", GetParam())) {
    const double Tref = r["T_K"];
    if (Tref > 0.99 * c.TC) continue;
    for (const auto& [Dc, Pc] : {std::pair{"DL_mol_dm3", "Pbubble_MPa"}, std::pair{"DV_mol_dm3", "Pdew_MPa"}}) {
      const double D = r[Dc], P = r[Pc];
      const double allowed = 1.01 * (solver_tol(P) + std::fabs(PFNDA(fs, Tref, D) - P)) / DPDT(fs, Tref, D);
      const double T = TOFDP(fs, P, D);
      EXPECT_EQ(fs.IERR, 0);
      if (T == 0) {
        // A hair inside our dome: at its pressure the density lies between
        // our saturated densities, at the reference temperature.
        const SatPState sat = SATP(fs, 0, P);
        EXPECT_LE(D, sat.DL * (1 + 1e-9)) << Dc << " at T = " << Tref;
        EXPECT_GE(D, sat.DV * (1 - 1e-9)) << Dc << " at T = " << Tref;
        EXPECT_LE(std::fabs(sat.TL - Tref), 1e-6 * Tref) << Dc << " at T = " << Tref << ": TL = " << sat.TL;
        continue;
      }
      EXPECT_LE(std::fabs(T - Tref), allowed + 1e-12 * Tref) << Dc << " at T = " << Tref << ": got " << T;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PureFluids, SaturationSide,
                         ::testing::Values("Argon", "CO", "D2", "Ethane", "Fluorine", "Helium", "Hydrogen",
                                           "Krypton", "Methane", "Neon", "Nitrogen", "Oxygen", "Parahyd", "Xenon"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A liquid denser than the saturated liquid at TMIN is never saturated: the
// search runs from TMIN (or from where its isochore leaves the melting line)
// and leaves the saturation block alone (SATD would clear it).
TEST(TemperatureSolver, DenseLiquidSearchesWithoutSaturation) {
  Loaded fluid("Nitrogen");
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  int cases = 0;
  for (const Row& r : rows_of("bounds_state.tsv", "Nitrogen")) {
    const double D = r["D_mol_dm3"];
    if (D <= c.DLTMIN) continue;
    fs.HSATL = fs.SSATV = 1234.5;
    const double T = TOFDH(fs, r["H"], D);
    EXPECT_LE(std::fabs(T - r["T_K"]), 1e-6 * r["T_K"]);
    EXPECT_EQ(fs.HSATL, 1234.5);
    EXPECT_EQ(fs.SSATV, 1234.5);
    ++cases;
  }
  EXPECT_GE(cases, 1);
  // A density in the saturation range goes through SATD, which does clear it.
  fs.HSATL = fs.SSATV = 1234.5;
  TOFDH(fs, 0.0, 0.5 * (c.DLTMIN + c.DC));
  EXPECT_NE(fs.HSATL, 1234.5);
}

TEST(TemperatureSolver, IdealGasSwitchGivesTheIdealGasTemperature) {
  Loaded fluid("Argon");
  FluidStore& fs = *fluid.fs;
  const double R = fs.comp().R;
  fs.IDEAL = true;
  for (const auto& [P, D] : {std::pair{0.1, 0.05}, std::pair{5.0, 30.0}, std::pair{1000.0, 200.0}}) {
    EXPECT_DOUBLE_EQ(TOFDP(fs, P, D), P / (R * D)) << P << " " << D;
  }
  EXPECT_TRUE(fluid.sink.lines.empty());
}

// Nitrogen at 1 mol/dm3 reaches some 17 MPa at TMAX: 1e5 MPa has no root in
// the range.
TEST(TemperatureSolver, UnboundedRootReportsOnlyWithMessagesOn) {
  Loaded fluid("Nitrogen");
  FluidStore& fs = *fluid.fs;
  for (const bool messages : {false, true}) {
    fs.MSGON = messages;
    fs.IERR = 0;
    EXPECT_EQ(TOFDP(fs, 1.0e5, 1.0), 0.0);
    EXPECT_EQ(fs.IERR, 1);
  }
  ASSERT_EQ(fluid.sink.lines.size(), 1u);
  EXPECT_EQ(fluid.sink.lines[0].record, "  ***  TOFDP: THE ROOT IS NOT BOUNDED ***");
  EXPECT_EQ(fluid.sink.lines[0].echo, Echo::ConsoleAndUnit);
}

// ---------------------------------------------------------------------------
// Dense liquid: isochores denser than the saturated liquid at TMIN
//
// Along such an isochore the equation of state below the melting line is
// extrapolated into the solid.  For helium, hydrogen and parahydrogen its
// entropy there falls steeply with temperature (negative Cv) and at TMIN
// lies above the entropy of fluid states far up the isochore, so a search
// from TMIN had no sign change (" *** ENTROPY OUT OF BOUNDS ***" for D,S).
// Each state below is a valid fluid state (the limit check accepts it);
// its enthalpy and entropy at (T, D) must give T back, within the search
// tolerance over dX/dT.

struct DenseState {
  const char* fluid;
  double T, D;  // K, mol/dm3
};

const DenseState DENSE_STATES[] = {
    {"Helium", 27.2455, 86.1170},  {"Helium", 21.162, 84.5991},    {"Helium", 46.9098, 97.1989},
    {"Helium", 58.8894, 100.799},  {"Helium", 103.985, 93.599},    {"Helium", 163.877, 95.399},
    {"Helium", 266.0, 90.0},       {"Hydrogen", 95.4192, 70.2201}, {"Hydrogen", 146.27, 77.5347},
    {"Hydrogen", 208.813, 80.4606}, {"Hydrogen", 266.0, 84.0},     {"Hydrogen", 60.0, 60.0},
    {"Parahyd", 100.0, 74.0},      {"Parahyd", 150.0, 78.0},       {"Parahyd", 200.0, 82.0},
    {"Parahyd", 40.0, 50.0},       {"Neon", 100.0, 80.0},          {"D2", 200.0, 70.0},
    {"Nitrogen", 300.0, 40.0},     {"Argon", 300.0, 40.0},
};

// T back from (X, D) for each of the three properties, X at (T, D) on our
// equation (`X_of`), or the reference value (`X_ref`, with its difference
// dX to our equation widening the allowance).
void expect_inverse_temperature(FluidStore& fs, const Inversion& inv, double T, double D, double X) {
  const double dX = std::fabs(inv.forward(fs, T, D) - X);
  const double allowed = 1.01 * (solver_tol(X) + dX) / std::fabs(inv.slope(fs, T, D)) + 1e-12 * T;
  const double found = inv.solve(fs, X, D);
  EXPECT_EQ(fs.IERR, 0) << inv.name;
  EXPECT_LE(std::fabs(found - T), allowed) << inv.name << " at " << T << " K, " << D << " mol/dm3: got " << found;
}

TEST(TemperatureSolverDenseLiquid, EveryPropertyGivesTheTemperatureBack) {
  for (const DenseState& k : DENSE_STATES) {
    SCOPED_TRACE(std::string(k.fluid) + " " + std::to_string(k.T) + " K " + std::to_string(k.D) + " mol/dm3");
    Loaded fluid(k.fluid);
    FluidStore& fs = *fluid.fs;
    ASSERT_GT(k.D, fs.comp().DLTMIN);
    ASSERT_NE(CKLMTS(fs, k.T, k.D, 0).D, 0.0) << "not a valid state";
    for (const Inversion& inv : INVERSIONS) expect_inverse_temperature(fs, inv, k.T, k.D, inv.forward(fs, k.T, k.D));
  }
}

TEST(TemperatureSolverDenseLiquid, ReferenceStatesGiveTheirTemperature) {
  for (const Row& r : read_table("dense_liquid_state.tsv")) {
    SCOPED_TRACE(r.fluid + " line " + std::to_string(r.line));
    Loaded fluid(r.fluid);
    FluidStore& fs = *fluid.fs;
    ASSERT_GT(r["D_mol_dm3"], fs.comp().DLTMIN);
    for (const Inversion& inv : INVERSIONS) expect_inverse_temperature(fs, inv, r["T_K"], r["D_mol_dm3"], r[inv.column]);
  }
}

// The liquid on the melting line, the lowest temperature of its isochore,
// is the edge of the search: just inside it the state is found, and a state
// above the melting line (solid) has no fluid root.
TEST(TemperatureSolverDenseLiquid, MeltingLineIsTheLowerEnd) {
  const DenseState edges[] = {{"Helium", 20.0, 0}, {"Helium", 60.0, 0}, {"Hydrogen", 40.0, 0}, {"Hydrogen", 150.0, 0},
                              {"Parahyd", 100.0, 0}, {"Nitrogen", 120.0, 0}, {"Neon", 60.0, 0}};
  for (const DenseState& k : edges) {
    SCOPED_TRACE(std::string(k.fluid) + " " + std::to_string(k.T) + " K");
    Loaded fluid(k.fluid);
    FluidStore& fs = *fluid.fs;
    double Pm = 0;
    P2PEQ(fs, 3, k.T, Pm);
    const double D = DOFPT(fs, 1, k.T, Pm) * (1.0 - 1.0e-9);  // just on the fluid side
    ASSERT_GT(D, fs.comp().DLTMIN);
    ASSERT_NE(CKLMTS(fs, k.T, D, 0).D, 0.0);
    for (const Inversion& inv : INVERSIONS) expect_inverse_temperature(fs, inv, k.T, D, inv.forward(fs, k.T, D));
    // Colder on the same isochore lies in the solid: no fluid state has its
    // entropy at this density below the melting temperature.
    const double solid_T = k.T * (1.0 - 1.0e-3);
    EXPECT_EQ(CKLMTS(fs, solid_T, D, 0).D, 0.0);
    EXPECT_EQ(TOFDS(fs, SFNDA(fs, solid_T, D), D), 0.0);
    EXPECT_EQ(fs.IERR, 1);
  }
}

// ---------------------------------------------------------------------------
// SOLVEY

std::vector<std::pair<double, double>> calls;  // (Z, X) of every evaluation

double square_minus(FluidStore&, double Z, double X) {
  calls.emplace_back(Z, X);
  return Z * Z - X;
}

TEST(Solvey, EvaluatesTheSecondEndFirstAndSolvesForTheFirstArgument) {
  FluidStore fs;
  calls.clear();
  const double root = SOLVEY(fs, 0.0, 1.0, 3.0, 4.0, 1e-12, square_minus);
  EXPECT_EQ(fs.IERR, 0);
  EXPECT_NEAR(root, 2.0, 1e-12);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, 3.0);  // B
  EXPECT_EQ(calls[1].first, 1.0);  // A
  for (const auto& c : calls) EXPECT_EQ(c.second, 4.0);

  // B already within the tolerance: it is the root, A is never evaluated.
  calls.clear();
  EXPECT_EQ(SOLVEY(fs, 5.0, 1.0, 3.0, 4.0, 1e-9, square_minus), 3.0);
  EXPECT_EQ(calls.size(), 1u);

  calls.clear();
  EXPECT_EQ(SOLVEY(fs, -10.0, 1.0, 3.0, 4.0, 1e-9, square_minus), 0.0);
  EXPECT_EQ(fs.IERR, 1);
  EXPECT_EQ(calls.size(), 2u);
}

// Liquid water colder than its density maximum (about 277 K) expands on
// cooling: along its isochores the pressure falls from TMIN to a least
// value where dP/dT = 0 and rises again, so a pressure below the isochore's
// pressure at TMIN is met twice and the two ends of the search bracket lie
// on the same side of it.  The states of the reference at 275.16 K and at
// most 0.01 MPa lie on the falling (lower) branch inside the range; TOFDP
// gives their temperature back.
TEST(TemperatureSolver, WaterIsochoresThroughTheDensityMaximum) {
  Loaded fluid("Water");
  FluidStore& fs = *fluid.fs;
  int folded = 0;
  for (const Row& r : rows_of("bounds_state.tsv", "Water")) {
    const double Tref = r["T_K"], D = r["D_mol_dm3"], P = r["P"];
    if (Tref > 277.0 || D > fs.comp().DMAX) continue;  // denser ones lie beyond the range
    SCOPED_TRACE("T = " + std::to_string(Tref) + " D = " + std::to_string(D));
    const bool falling = DPDT(fs, Tref, D) < 0.0;
    folded += falling ? 1 : 0;
    const double dP = std::fabs(PFNDA(fs, Tref, D) - P);
    const double allowed = 1.01 * (solver_tol(P) + dP) / std::fabs(DPDT(fs, Tref, D)) + 1e-12 * Tref;
    const double T = TOFDP(fs, P, D);
    EXPECT_EQ(fs.IERR, 0);
    EXPECT_LE(std::fabs(T - Tref), allowed) << "got " << T;
  }
  EXPECT_GE(folded, 2) << "states on the falling branch of their isochore";
}

}  // namespace
}  // namespace norvante
