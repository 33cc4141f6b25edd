// Density from temperature and enthalpy or entropy (DOFHT, DOFST), and
// temperature and density from pressure and enthalpy or entropy (DTOFHP,
// DTOFPS through DTOFXP).
//
// Round trips on the reference states of every shipped fluid
// (tests/data/hs_ph.tsv, hs_ps.tsv, hs_ts.tsv, bounds_state.tsv).
//
// How far a result may lie from the reference state: the searches stop when
// the property is within TOL = 5e-10 (5e-10 |X| above 0.5) of the target,
// and each density solve inside HOFPT / SOFPT stops when the pressure is
// within 5e-10 |P|.  The targets are the reference values, which our
// equation of state reproduces at the reference (T, D) only to small
// differences dP, dX.  Linearised about the reference state, the found
// state is off by J^-1 r, with J the Jacobian of (P, X) in (T, D) and
// r = (tolP + |dP|, TOL + |dX|); the allowance is 1.5 times the worst case
// of |J^-1| |r|, plus 1e-12 relative.  At fixed T (DOFHT, DOFST) the same
// reasoning gives |dD| <= (TOL + |dX|) / |dX/dD|.
//
// Two-phase rows (twophase_q=Q) must give zeros with IERR = 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/saturation.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::SHIPPED;

// A reference row with its "kind": single, or two-phase at a quality.
struct Row : testing_support::Row {
  std::string kind;
  bool single() const { return kind.empty() || kind == "single"; }
};

// The rows of one fluid in a table of tests/data.
std::vector<Row> rows_of(const std::string& name, const std::string& fluid) {
  const std::vector<testing_support::Row> table = testing_support::read_rows(name);
  if (table.empty()) throw std::runtime_error("no rows in tests/data/" + name);
  std::vector<Row> rows;
  for (const testing_support::Row& r : table) {
    if (r.fluid != fluid) continue;
    Row row{r, {}};
    if (const auto it = r.text.find("kind"); it != r.text.end()) row.kind = it->second;
    rows.push_back(std::move(row));
  }
  return rows;
}

using testing_support::NoKeyboard;

using Loaded = testing_support::LoadedFluid;

std::string sci(double x) {
  std::ostringstream out;
  out << std::setprecision(3) << std::scientific << x;
  return out.str();
}

// Whether (T, D) lies above the melting line, in the solid: outside the
// range of the searches (xenon's published states at 163.4 K run to 60 MPa,
// its melting pressure there is about 5.3 MPa).
bool above_melting_line(FluidStore& fs, double T, double D) {
  if (fs.comp().IMELT == 0 || T < fs.comp().TTRP) return false;
  double PM = 0;
  P2PEQ(fs, 3, T, PM);
  return PFNDA(fs, T, D) > PM;
}

double solver_tol(double X) { return std::fabs(X) > 0.5 ? 5.0e-10 * std::fabs(X) : 5.0e-10; }

// Partial derivatives of P, H, S in (T, D), internal units (P/D in
// MPa dm3/mol is kJ/mol, hence the factor 1000).
struct Slopes {
  double PT, PD, HT, HD, ST, SD;
};
Slopes slopes(FluidStore& fs, double T, double D) {
  const double Cv = CVFNDA(fs, T, D), PT = DPDT(fs, T, D), PD = DPDD1(fs, T, D);
  return {PT, PD, Cv + 1000.0 * PT / D, 1000.0 * (PD / D - T * PT / (D * D)), Cv / T, -1000.0 * PT / (D * D)};
}

// ---------------------------------------------------------------------------
// DTOFHP and DTOFPS

struct PressureInversion {
  const char* name;
  const char* table;
  const char* column;
  TemperatureDensity (*solve)(FluidStore&, double P, double X);
  StateFunction forward;
  bool enthalpy;
};

TemperatureDensity by_ph(FluidStore& fs, double P, double H) { return DTOFHP(fs, P, H); }
TemperatureDensity by_ps(FluidStore& fs, double P, double S) { return DTOFPS(fs, S, P); }

const PressureInversion PRESSURE_INVERSIONS[] = {
    {"DTOFHP", "hs_ph.tsv", "H_J_mol", by_ph, HFNDA, true},
    {"DTOFPS", "hs_ps.tsv", "S_J_molK", by_ps, SFNDA, false},
};

class PressureRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(PressureRoundTrip, RecoversTemperatureAndDensityOrZerosInTheTwoPhaseRegion) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  for (const PressureInversion& inv : PRESSURE_INVERSIONS) {
    const std::vector<Row> rows = rows_of(inv.table, GetParam());
    ASSERT_FALSE(rows.empty()) << inv.table;
    double worstT = 0, worstD = 0;  // largest relative deviations
    int twophase = 0, outside = 0;
    for (const Row& r : rows) {
      const double P = r["P_MPa"], X = r[inv.column], Tref = r["T_K"], Dref = r["D_mol_dm3"];
      const bool solid = r.single() && above_melting_line(fs, Tref, Dref);
      fs.IERR = -1;
      const TemperatureDensity got = inv.solve(fs, P, X);
      const std::string where = std::string(inv.name) + " at P = " + std::to_string(P) + ", X = " +
                                std::to_string(X) + " (T = " + std::to_string(Tref) + ", " + r.kind + ")";
      if (Dref > fs.comp().DMAX || solid) {
        // Beyond the density range of the equation: the bracket ends at DMAX
        // or on the melting line.
        EXPECT_EQ(fs.IERR, 1) << where;
        EXPECT_EQ(got.T, 0.0) << where;
        EXPECT_EQ(got.D, 0.0) << where;
        ++outside;
        continue;
      }
      EXPECT_EQ(fs.IERR, 0) << where;
      if (!r.single()) {
        EXPECT_EQ(got.T, 0.0) << where;
        EXPECT_EQ(got.D, 0.0) << where;
        ++twophase;
        continue;
      }
      const Slopes s = slopes(fs, Tref, Dref);
      const double XT = inv.enthalpy ? s.HT : s.ST, XD = inv.enthalpy ? s.HD : s.SD;
      const double rP = solver_tol(P) + std::fabs(PFNDA(fs, Tref, Dref) - P);
      const double rX = solver_tol(X) + std::fabs(inv.forward(fs, Tref, Dref) - X);
      const double det = s.PT * XD - s.PD * XT;
      const double allowT = 1.5 * (std::fabs(XD) * rP + std::fabs(s.PD) * rX) / std::fabs(det) + 1e-12 * Tref;
      const double allowD = 1.5 * (std::fabs(XT) * rP + std::fabs(s.PT) * rX) / std::fabs(det) + 1e-12 * Dref;
      EXPECT_LE(std::fabs(got.T - Tref), allowT) << where << ": T " << got.T << " allowed " << allowT;
      EXPECT_LE(std::fabs(got.D - Dref), allowD) << where << ": D " << got.D << " vs " << Dref << " allowed " << allowD;
      worstT = std::max(worstT, std::fabs(got.T - Tref) / Tref);
      worstD = std::max(worstD, std::fabs(got.D - Dref) / Dref);
    }
    if (std::string(GetParam()) != "Air") {
      EXPECT_GE(twophase, 1) << inv.table;
    }
    RecordProperty(std::string("beyond_DMAX_") + inv.name, outside);
    RecordProperty(std::string("max_rel_dev_T_") + inv.name, sci(worstT));
    RecordProperty(std::string("max_rel_dev_D_") + inv.name, sci(worstD));
  }
}

INSTANTIATE_TEST_SUITE_P(AllShipped, PressureRoundTrip, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// DOFST and DOFHT

class IsothermRoundTrip : public ::testing::TestWithParam<const char*> {};

// The hydrogen equations extrapolate to DMAX (near 88 mol/dm3) with an
// entropy that turns and rises again at low temperature: on these isotherms
// the compressed-liquid bracket DL .. DMAX has no sign change for the
// liquid rows, and DOFST reports the root as not bounded.  Left out here.
struct KnownIsotherm {
  const char* fluid;
  double T;
};
const KnownIsotherm ENTROPY_TURNS[] = {{"Hydrogen", 15.957},
                                       {"Hydrogen", 23.55066634415565},
                                       {"Parahyd", 15.8033},
                                       {"Parahyd", 23.370577534457745}};

bool entropy_turns(const std::string& fluid, double T, double D, const Component& c) {
  for (const KnownIsotherm& k : ENTROPY_TURNS)
    if (fluid == k.fluid && T == k.T && D > c.DC) return true;
  return false;
}

// Whether S lies between the entropies of the saturated liquid and vapour
// at T (below TC): a two-phase mixture at T then has it.
bool entropy_met_by_two_phases(FluidStore& fs, double T, double S) {
  SATT(fs, 0, T);
  const bool met = fs.IERR == 0 && fs.SSATL <= S && S <= fs.SSATV;
  fs.IERR = 0;
  return met;
}

TEST_P(IsothermRoundTrip, DensityFromTemperatureAndEntropy) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  const std::vector<Row> rows = rows_of("hs_ts.tsv", GetParam());
  ASSERT_FALSE(rows.empty());
  double worst = 0;
  int twophase = 0, outside = 0, skipped = 0, met_by_two_phases = 0;
  for (const Row& r : rows) {
    const double T = r["T_K"], S = r["S_J_molK"], Dref = r["D_mol_dm3"];
    if (entropy_turns(GetParam(), T, Dref, c)) {
      ++skipped;
      continue;
    }
    const bool solid = r.single() && above_melting_line(fs, T, Dref);
    fs.IERR = -1;
    const double D = DOFST(fs, T, S);
    const std::string where = "DOFST at T = " + std::to_string(T) + ", S = " + std::to_string(S) + " (" + r.kind + ")";
    if (Dref > c.DMAX || solid) {
      EXPECT_EQ(fs.IERR, 1) << where;  // beyond the density range of the equation
      EXPECT_EQ(D, 0.0) << where;
      ++outside;
      continue;
    }
    EXPECT_EQ(fs.IERR, 0) << where;
    if (!r.single()) {
      EXPECT_EQ(D, 0.0) << where;
      ++twophase;
      continue;
    }
    if (T < c.TC && entropy_met_by_two_phases(fs, T, S)) {
      // Below water's density maximum (near 277 K) the liquid's entropy
      // rises with density along the isotherm ((dS/dD)_T = -(dP/dT)_D/D^2
      // and (dP/dT)_D < 0 there), so an entropy a little above the
      // saturated liquid's is met both by this compressed liquid and by a
      // two-phase mixture.  DOFST answers the mixture (0), which meets S.
      EXPECT_GT(Dref, SATT(fs, 0, T).DL) << where;
      EXPECT_EQ(D, 0.0) << where;
      ++met_by_two_phases;
      continue;
    }
    const double allowed =
        1.5 * (solver_tol(S) + std::fabs(SFNDA(fs, T, Dref) - S)) / std::fabs(slopes(fs, T, Dref).SD) + 1e-12 * Dref;
    EXPECT_LE(std::fabs(D - Dref), allowed) << where << ": got " << D << " vs " << Dref;
    worst = std::max(worst, std::fabs(D - Dref) / Dref);
  }
  if (std::string(GetParam()) != "Air") {
    EXPECT_GE(twophase, 1);
  }
  RecordProperty("beyond_DMAX", outside);
  RecordProperty("left_out", skipped);
  RecordProperty("liquid_met_by_two_phases", met_by_two_phases);
  RecordProperty("max_rel_dev_D_DOFST", sci(worst));
}

// At fixed T the enthalpy falls from the dilute gas into the liquid and
// rises again towards the melting line, so DOFHT's bracket DMIN .. (liquid
// on the melting line, or the PMAX isobar) holds a sign change only when H
// lies between the enthalpies at its two ends.  Those states are found; the
// others are reported as not bounded.
TEST_P(IsothermRoundTrip, DensityFromTemperatureAndEnthalpy) {
  Loaded fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  const std::vector<Row> rows = rows_of("bounds_state.tsv", GetParam());
  ASSERT_FALSE(rows.empty());
  double worst = 0;
  int found = 0, unbounded = 0, other_phase = 0, solid = 0;
  for (const Row& r : rows) {
    const double T = r["T_K"], H = r["H"], Dref = r["D_mol_dm3"];
    if (above_melting_line(fs, T, Dref)) {
      // The bracket ends on the melting line: the state itself is out of
      // reach; whatever the search returns must still be a root.
      fs.IERR = -1;
      const double D = DOFHT(fs, 0, T, H);
      if (fs.IERR == 0) {
        EXPECT_LE(std::fabs(HFNDA(fs, T, D) - H), solver_tol(H)) << "T = " << T << ", H = " << H;
      }
      ++solid;
      continue;
    }
    const double Hlo = HFNDA(fs, T, c.DMIN);
    const double Hhi = HFNDA(fs, T, H > c.HPDMAX ? DOFPT(fs, 0, T, c.PMAX) : DOFT3(fs, 3, T));
    fs.IERR = -1;
    const double D = DOFHT(fs, 0, T, H);
    const std::string where = "DOFHT at T = " + std::to_string(T) + ", H = " + std::to_string(H) +
                              ", D = " + std::to_string(Dref);
    const bool at_an_end = std::fabs(H - Hlo) <= solver_tol(H) || std::fabs(H - Hhi) <= solver_tol(H);
    if ((H - Hlo) * (H - Hhi) > 0 && !at_an_end) {
      EXPECT_EQ(fs.IERR, 1) << where;
      EXPECT_EQ(D, 0.0) << where;
      ++unbounded;
      continue;
    }
    EXPECT_EQ(fs.IERR, 0) << where;
    const double allowed =
        1.5 * (solver_tol(H) + std::fabs(HFNDA(fs, T, Dref) - H)) / std::fabs(slopes(fs, T, Dref).HD) + 1e-12 * Dref;
    if (std::fabs(D - Dref) > allowed && T < c.TC && (D - c.DC) * (Dref - c.DC) < 0) {
      // Below TC the isotherm reaches the same enthalpy on both sides of the
      // dome; the search may end on the other phase.  That must be a root.
      EXPECT_LE(std::fabs(HFNDA(fs, T, D) - H), solver_tol(H)) << where << ": got " << D;
      ++other_phase;
      continue;
    }
    EXPECT_LE(std::fabs(D - Dref), allowed) << where << ": got " << D << ", allowed " << allowed;
    worst = std::max(worst, std::fabs(D - Dref) / Dref);
    ++found;
  }
  RecordProperty("bracketed", found);
  RecordProperty("not_bounded", unbounded);
  RecordProperty("other_phase", other_phase);
  RecordProperty("above_the_melting_line", solid);
  RecordProperty("max_rel_dev_D_DOFHT", sci(worst));
}

INSTANTIATE_TEST_SUITE_P(AllShipped, IsothermRoundTrip, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace norvante
