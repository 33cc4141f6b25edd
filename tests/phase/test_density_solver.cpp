// Density from pressure and temperature (DOFPT) and the solver pieces under
// it: the bracketing root finder (SOLVEX), the Newton iteration (DNEWT) and
// the failure reporter (ERRORFNC).
//
// The shipped fluids are checked against an independent implementation at
// the single-phase (P, T) states of tests/data/shipped_pt.tsv, and by a round
// trip P -> D -> P over a grid across each fluid's range.  The root finder
// is checked on plain functions whose calls it counts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::read_rows;
using testing_support::Row;
using testing_support::shipped;

// The eighteen fluids of the menu.
const std::vector<std::string> FLUIDS = {"Air",     "Argon", "CO",       "D2",       "Ethane",
                                         "Fluorine", "Helium", "Hydrogen", "Krypton", "Methane",
                                         "Neon",    "Nitrogen", "Oxygen", "Parahyd", "Xenon", "Water", "CO2", "Ammonia"};

// ---------------------------------------------------------------------------
// Against the reference values

TEST(DofptShippedFluids, ReferenceDensityAtEverySinglePhaseState) {
  const std::vector<Row> rows = read_rows("shipped_pt.tsv");
  ASSERT_FALSE(rows.empty()) << "no rows in " << NORVANTE_TEST_DATA << "/shipped_pt.tsv";
  std::set<std::string> seen;
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs;
  std::string loaded;
  std::map<std::string, double> worst;
  for (const Row& row : rows) {
    if (row.fluid != loaded) {
      fs = shipped(row.fluid, sink);
      loaded = row.fluid;
      seen.insert(row.fluid);
    }
    const double P = row.value.at("P_MPa"), T = row.value.at("T_K"), ref = row.value.at("D_mol_dm3");
    fs->IERR = -1;
    const double D = DOFPT(*fs, 0, T, P);
    const double dev = std::fabs(D / ref - 1);
    worst[row.fluid] = std::max(worst[row.fluid], dev);
    EXPECT_LE(dev, 1e-9) << std::setprecision(17) << row.fluid << " line " << row.line << ": P = " << P
                         << " MPa, T = " << T << " K: D = " << D << ", reference " << ref;
    EXPECT_EQ(fs->IERR, 0) << row.fluid << " line " << row.line;
  }
  EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().record;
  EXPECT_EQ(seen, std::set<std::string>(FLUIDS.begin(), FLUIDS.end()));
  for (const auto& [fluid, dev] : worst) {
    std::ostringstream text;
    text << std::setprecision(3) << dev;
    ::testing::Test::RecordProperty("max_rel_dev_" + fluid, text.str());
  }
}

// ---------------------------------------------------------------------------
// Phase choice below TC

class NitrogenDensity : public ::testing::Test {
 protected:
  void SetUp() override { store = shipped("Nitrogen", sink); }
  FluidStore& fs() { return *store; }
  const Component& c() { return store->comp(); }
  double bubble(double T) {
    double P = 0.0;
    P2PEQ(fs(), 1, T, P);
    return P;
  }
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

// A saturation temperature of the reference values (shipped_satT.tsv):
// saturated liquid and vapour densities of the equation of state.
constexpr double T_SAT = 100.97539999975133;
constexpr double DL_SAT = 24.395495497804628, DV_SAT = 1.2210291161885578;

TEST_F(NitrogenDensity, PhaseFromTheAncillarySaturationPressure) {
  const double Psat = bubble(T_SAT);
  // The ancillary pressure lies 1.4e-5 below the saturation pressure of the
  // equation; at it the liquid density differs from the saturated one by
  // about 1e-7 and the vapour density by about 2e-5.
  struct PhaseCase {
    const char* label;
    double P;
    bool liquid;
  };
  const std::vector<PhaseCase> cases = {
      {"1e-6 above", Psat * (1 + 1e-6), true},
      {"6e-10 MPa above", Psat + 6e-10, true},
      {"4e-10 MPa above counts as vapour", Psat + 4e-10, false},
      {"at the ancillary pressure", Psat, false},
      {"1e-6 below", Psat * (1 - 1e-6), false},
  };
  for (const PhaseCase& k : cases) {
    SCOPED_TRACE(k.label);
    const double D = DOFPT(fs(), 0, T_SAT, k.P);
    EXPECT_EQ(fs().IERR, 0);
    if (k.liquid) EXPECT_NEAR(D, DL_SAT, 1e-6 * DL_SAT);
    else EXPECT_NEAR(D, DV_SAT, 1e-4 * DV_SAT);
    EXPECT_NEAR(PFNDA(fs(), T_SAT, D), k.P, 4 * 5e-10 * k.P);
  }
  // DOFT3: the liquid root at the ancillary pressure of the given kind.
  EXPECT_NEAR(DOFT3(fs(), 1, T_SAT), DL_SAT, 1e-6 * DL_SAT);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenDensity, ForcedPhaseGivesTheMetastableRoot) {
  const double Psat = bubble(T_SAT);
  const double liquid = DOFPT(fs(), 1, T_SAT, 0.9 * Psat);  // superheated liquid
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_GT(liquid, c().DC);
  EXPECT_LT(liquid, DL_SAT);
  EXPECT_NEAR(PFNDA(fs(), T_SAT, liquid), 0.9 * Psat, 4 * 5e-10 * Psat);
  const double vapour = DOFPT(fs(), 2, T_SAT, 1.02 * Psat);  // supersaturated vapour
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_GT(vapour, DV_SAT);
  EXPECT_LT(vapour, c().DC);
  EXPECT_NEAR(PFNDA(fs(), T_SAT, vapour), 1.02 * Psat, 4 * 5e-10 * Psat);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenDensity, PhaseSelectorIsIgnoredAboveTc) {
  // shipped_pt.tsv: 0.1 MPa, 164.0496 K.
  const double ref = 0.073632418140477;
  for (int iphase : {0, 1, 2}) {
    SCOPED_TRACE("IPHASE " + std::to_string(iphase));
    EXPECT_NEAR(DOFPT(fs(), iphase, 164.04959999946124, 0.1), ref, 1e-9 * ref);
    EXPECT_EQ(fs().IERR, 0);
  }
}

// ---------------------------------------------------------------------------
// Shortcuts: ideal-gas switch and very low pressure

TEST_F(NitrogenDensity, IdealGasSwitchAndVeryLowPressureGiveP_over_RT) {
  struct Shortcut {
    const char* label;
    bool ideal;
    int iphase;
    double T, P;
  };
  const std::vector<Shortcut> cases = {
      {"ideal-gas switch, IPHASE 0", true, 0, 100.0, 1.0},
      {"ideal-gas switch, liquid", true, 1, 100.0, 1.0},
      {"ideal-gas switch, vapour", true, 2, 100.0, 1.0},
      {"ideal-gas switch, dense", true, 0, 300.0, 500.0},
      {"5e-7 MPa below the triple point", false, 0, 50.0, 5e-7},
      {"5e-7 MPa, liquid asked", false, 1, 100.0, 5e-7},
      {"just below 1e-6 MPa", false, 2, 300.0, 0.999999e-6},
      {"negative pressure", false, 0, 100.0, -0.5},
  };
  for (const Shortcut& k : cases) {
    SCOPED_TRACE(k.label);
    fs().IDEAL = k.ideal;
    fs().IERR = 7;
    EXPECT_DOUBLE_EQ(DOFPT(fs(), k.iphase, k.T, k.P), k.P / (c().R * k.T));
    EXPECT_EQ(fs().IERR, 7) << "IERR is not touched";
    if (k.ideal) {
      EXPECT_DOUBLE_EQ(DNEWT(fs(), 20.0, k.T, k.P), k.P / (c().R * k.T));
      EXPECT_EQ(fs().IERR, 7);
    }
  }
  EXPECT_TRUE(sink.lines.empty());
  // 1e-6 MPa itself is solved for: the evaluations overwrite IERR.
  fs().IDEAL = false;
  fs().IERR = 7;
  const double D = DOFPT(fs(), 0, 300.0, 1e-6);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_NEAR(PFNDA(fs(), 300.0, D), 1e-6, 4 * 5e-10 * 1e-6);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(NitrogenDensity, LiquidWithoutALiquidRangeIsNotBounded) {
  store->comp().DMAX = 5.0;  // below DC: the equation is limited to the gas
  struct Request {
    int iphase;
    double P;
  };
  for (const Request& r : {Request{1, 1.0}, Request{0, 2.0}}) {
    for (bool msgon : {true, false}) {
      SCOPED_TRACE("IPHASE " + std::to_string(r.iphase) + (msgon ? ", messages on" : ", messages off"));
      sink.lines.clear();
      fs().MSGON = msgon;
      EXPECT_EQ(DOFPT(fs(), r.iphase, 100.0, r.P), 0.0);
      EXPECT_EQ(fs().IERR, 1);
      if (msgon) {
        ASSERT_EQ(sink.lines.size(), 1u);
        EXPECT_EQ(sink.lines[0].record, "  ***  DOFPT: THE ROOT IS NOT BOUNDED ***");
        EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleAndUnit);
      } else {
        EXPECT_TRUE(sink.lines.empty());
      }
    }
  }
  // Above TC the gas-only range is searched from DMIN to DMAX
  // (shipped_pt.tsv: 1 MPa, 378.576 K).
  const double ref = 0.3169615888992343;
  EXPECT_NEAR(DOFPT(fs(), 0, 378.5759999987567, 1.0), ref, 1e-9 * ref);
}

TEST_F(NitrogenDensity, BracketAndNewtonBothFailing) {
  // Far beyond the range: no sign change up to DMAX, and Newton leaves
  // 3 DMAX.
  EXPECT_EQ(DOFPT(fs(), 0, 300.0, 1e5), 0.0);
  EXPECT_EQ(fs().IERR, 2);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0].record, "  ***  DNEWT: FAILED TO CONVERGE ***");
  EXPECT_EQ(sink.lines[1].record, "  ***  DOFPT: FAILED TO CONVERGE ***");
}

// Fluorine's liquid isotherm at 55.48 K swings back above the pressure at
// 0.95 times the ancillary liquid density, so the bracket of DOFPT has no
// sign change; Newton from the upper end finds the liquid root.
TEST(DofptNewtonFallback, UnbracketedLiquidIsFoundFromTheUpperBound) {
  RecordingSink sink;
  auto fs = shipped("Fluorine", sink);
  const Component& c = fs->comp();
  const double T = 55.4811;
  for (const auto& [P, ref] : {std::pair{0.01, 44.5758}, std::pair{0.001, 44.5755}}) {
    SCOPED_TRACE("P = " + std::to_string(P));
    double DL = 0.0;
    D2PEQ(*fs, 1, T, DL);
    SOLVEX(*fs, P, T, std::min(DHIGH2(*fs, T, P), c.DMAX), 0.95 * DL, 5e-10 * P, PFNDA);
    ASSERT_EQ(fs->IERR, 1) << "the bracket has a sign change here: the case no longer shows the fallback";
    const double D = DOFPT(*fs, 0, T, P);
    EXPECT_EQ(fs->IERR, 0);
    EXPECT_NEAR(D, ref, 1e-4);
  }
  EXPECT_TRUE(sink.lines.empty());
}

// ---------------------------------------------------------------------------
// DNEWT

TEST_F(NitrogenDensity, NewtonIterationConvergesFromEitherSideOfItsRoot) {
  // shipped_pt.tsv at 94.6715 K: liquid at 5 MPa, vapour at 0.1 MPa;
  // 128.7158 K (above TC) at 20 MPa.
  struct Start {
    double D0, T, P, ref;
  };
  const std::vector<Start> cases = {
      {25.0, 94.67149999979279, 5.0, 26.403498432122905},
      {30.0, 94.67149999979279, 5.0, 26.403498432122905},
      {0.1, 94.67149999979279, 0.1, 0.13004142154769344},
      {0.5, 94.67149999979279, 0.1, 0.13004142154769344},
      {5.0, 128.71583999957727, 20.0, 23.283218524048397},  // above TC it may cross DC
  };
  for (const Start& k : cases) {
    SCOPED_TRACE("D0 = " + std::to_string(k.D0) + ", P = " + std::to_string(k.P));
    EXPECT_NEAR(DNEWT(fs(), k.D0, k.T, k.P), k.ref, 1e-9 * k.ref);
    EXPECT_EQ(fs().IERR, 0);
  }
  fs().IERR = 7;
  EXPECT_EQ(DNEWT(fs(), 10.0, 100.0, 0.0), 0.0);
  EXPECT_EQ(fs().IERR, 7);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenDensity, NewtonConvergingAcrossDcBelowTcIsRejected) {
  struct Crossing {
    double D0, P;
  };
  for (const Crossing& k : {Crossing{2.0, 10.0}, Crossing{11.0, 3.0}}) {
    ASSERT_LT(k.D0, c().DC);
    for (bool msgon : {true, false}) {
      SCOPED_TRACE("D0 = " + std::to_string(k.D0) + (msgon ? ", messages on" : ", messages off"));
      sink.lines.clear();
      fs().MSGON = msgon;
      EXPECT_EQ(DNEWT(fs(), k.D0, 100.0, k.P), 0.0);
      EXPECT_EQ(fs().IERR, 1);
      if (msgon) {
        ASSERT_EQ(sink.lines.size(), 1u);
        EXPECT_EQ(sink.lines[0].record, "  ***  DNEWT: THE ROOT IS NOT BOUNDED ***");
      } else {
        EXPECT_TRUE(sink.lines.empty());
      }
    }
  }
}

TEST_F(NitrogenDensity, NewtonLeavingThreeTimesDmaxFails) {
  EXPECT_EQ(DNEWT(fs(), 25.0, 100.0, 1e4), 0.0);
  EXPECT_EQ(fs().IERR, 2);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].record, "  ***  DNEWT: FAILED TO CONVERGE ***");
}

// ---------------------------------------------------------------------------
// ERRORFNC

TEST(Errorfnc, MessageOfTheCurrentFlag) {
  struct Report {
    int ierr;
    bool msgon;
    const char* name;
    std::string expected;  // "" = nothing
  };
  const std::vector<Report> cases = {
      {1, true, " DOFPT", "  ***  DOFPT: THE ROOT IS NOT BOUNDED ***"},
      {2, true, " DNEWT", "  ***  DNEWT: FAILED TO CONVERGE ***"},
      {1, true, "TOFP2P", "  *** TOFP2P: THE ROOT IS NOT BOUNDED ***"},
      {2, false, " DOFPT", ""},
      {0, true, " DOFPT", ""},
      {3, true, " DOFPT", ""},
  };
  for (const Report& k : cases) {
    SCOPED_TRACE("IERR " + std::to_string(k.ierr) + " " + k.name);
    RecordingSink sink;
    auto fs = std::make_unique<FluidStore>();
    fs->sink = &sink;
    fs->IOUT = 1;
    fs->IERR = k.ierr;
    fs->MSGON = k.msgon;
    ERRORFNC(*fs, k.name);
    if (k.expected.empty()) {
      EXPECT_TRUE(sink.lines.empty());
    } else {
      ASSERT_EQ(sink.lines.size(), 1u);
      EXPECT_EQ(sink.lines[0].record, k.expected);
      EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleAndUnit);
    }
    EXPECT_EQ(fs->IERR, k.ierr);
  }
}

// ---------------------------------------------------------------------------
// SOLVEX on plain functions

// The function under solution, and the arguments it was called with.
std::function<double(double X, double Z)> g_body;
std::vector<double> g_calls;
int g_fail_on_call = 0;  // the call (1-based) that reports a failure, 0 none

double probe(FluidStore& fs, double X, double Z) {
  g_calls.push_back(Z);
  if (static_cast<int>(g_calls.size()) == g_fail_on_call) fs.IERR = 3;
  return g_body(X, Z);
}

class Solvex : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<FluidStore>();
    store->sink = &sink;
    store->IOUT = 1;
    store->MSGON = true;
    g_calls.clear();
    g_fail_on_call = 0;
  }
  double solve(double Y, double X, double A, double B, double TOL) {
    store->IERR = -1;
    return SOLVEX(*store, Y, X, A, B, TOL, probe);
  }
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

TEST_F(Solvex, FindsTheRootWithinTolerance) {
  g_body = [](double X, double Z) { return X * Z * Z * Z; };
  const double root = solve(16.0, 2.0, 0.5, 5.0, 1e-12);
  EXPECT_EQ(store->IERR, 0);
  EXPECT_NEAR(2.0 * root * root * root, 16.0, 1e-12);
  ASSERT_GE(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0], 5.0) << "the end B is evaluated first";
  EXPECT_EQ(g_calls[1], 0.5);
  EXPECT_LE(g_calls.size(), 20u);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Solvex, EndsAndFailures) {
  struct EndCase {
    const char* label;
    double A, B;
    int fail_on_call;
    double root;
    int ierr;
    std::size_t calls;
  };
  // g(Z) = Z - 3, tolerance 1e-9.
  const std::vector<EndCase> cases = {
      {"B within tolerance: A is never evaluated", 10.0, 3.0 + 1e-10, 0, 3.0 + 1e-10, 0, 1},
      {"A within tolerance", 3.0 - 1e-10, 10.0, 0, 3.0 - 1e-10, 0, 2},
      {"same sign at both ends", 5.0, 10.0, 0, 0.0, 1, 2},
      {"same sign, both below", 0.0, 1.0, 0, 0.0, 1, 2},
      {"F fails at B", 0.0, 10.0, 1, 0.0, 3, 1},
      {"F fails at A", 0.0, 10.0, 2, 0.0, 3, 2},
  };
  g_body = [](double, double Z) { return Z - 3.0; };
  for (const EndCase& k : cases) {
    SCOPED_TRACE(k.label);
    g_calls.clear();
    g_fail_on_call = k.fail_on_call;
    EXPECT_EQ(solve(0.0, 1.0, k.A, k.B, 1e-9), k.root);
    EXPECT_EQ(store->IERR, k.ierr);
    EXPECT_EQ(g_calls.size(), k.calls);
  }
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Solvex, NoConvergenceInFiftySteps) {
  // A jump through zero, |g| >= 1 everywhere, and a magnitude that grows
  // with every call so that no two values are ever equal.
  g_body = [](double, double Z) {
    const double size = 1.0 + 1e-3 * static_cast<double>(g_calls.size());
    return Z < 1.0 ? -size : size;
  };
  EXPECT_EQ(solve(0.0, 0.0, 0.0, 3.0, 1e-9), 0.0);
  EXPECT_EQ(store->IERR, 2);
  EXPECT_EQ(g_calls.size(), 2u + 2u * 50u);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Solvex, EqualFunctionValuesEndTheSearchAtTheFalsePositionPoint) {
  struct Plateau {
    const char* label;
    double low, high;  // g below and above Z = 1
    double A, B;
    double root;
    std::string message;  // "" = none
  };
  // A = 0, B = 3: XM = 3 - 3 high/(high - low), and g(XM) = high = g(B).
  const std::vector<Plateau> cases = {
      {"positive residual is reported", -1.0, 1.0, 0.0, 3.0, 1.5,
       " Solve: Function values equal, final root:   1.0000000000000000     "},
      {"residual just above 5e-6", -1.0, 6e-6, 0.0, 3.0, 3.0 - 3.0 * 6e-6 / (6e-6 + 1.0),
       " Solve: Function values equal, final root:   6.0000000000000002E-006"},
      {"residual of 5e-6 is not", -1.0, 5e-6, 0.0, 3.0, 3.0 - 3.0 * 5e-6 / (5e-6 + 1.0), ""},
      // A = 0, B = 1.5: XM = 0.75, g(XM) = low = g(A), a negative residual.
      {"negative residual is not", -1.0, 1.0, 0.0, 1.5, 0.75, ""},
  };
  for (const Plateau& k : cases) {
    SCOPED_TRACE(k.label);
    sink.lines.clear();
    g_calls.clear();
    g_body = [&k](double, double Z) { return Z < 1.0 ? k.low : k.high; };
    EXPECT_DOUBLE_EQ(solve(0.0, 0.0, k.A, k.B, 1e-9), k.root);
    EXPECT_EQ(store->IERR, 0);
    EXPECT_EQ(g_calls.size(), 3u);
    if (k.message.empty()) {
      EXPECT_TRUE(sink.lines.empty());
    } else {
      ASSERT_EQ(sink.lines.size(), 1u);
      EXPECT_EQ(sink.lines[0].record, k.message);
      EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleOnly);
    }
  }
}

// ---------------------------------------------------------------------------
// Round trip over the range of every shipped fluid

// True when the computed pressure crosses P between D (1 - r) and D (1 + r).
// In a compressed liquid at a small pressure, P is the small difference of
// large terms: its rounding noise (a few 1e-8 of P in these cases) exceeds
// the relative tolerance of the solver, and the density cannot be pinned
// closer than the noise allows.  r = 1e-12 is far inside the relative step
// at which the Newton iteration stops (5e-10), and in a gas it is stricter
// than the pressure test itself.
bool crossing_within(FluidStore& fs, double T, double D, double P, double r) {
  const double below = PFNDA(fs, T, D * (1 - r)) - P, above = PFNDA(fs, T, D * (1 + r)) - P;
  return below * above <= 0.0;
}

TEST(DofptRoundTrip, PressureComesBackOverTheRangeOfEveryShippedFluid) {
  constexpr int N = 40;
  std::map<std::string, int> failures;
  int total = 0;
  for (const std::string& name : FLUIDS) {
    RecordingSink sink;
    auto fs = shipped(name, sink);
    const Component& c = fs->comp();
    int tested = 0, resolution_limited = 0, beyond_dmax = 0;
    failures[name] = 0;
    for (int i = 0; i < N; ++i) {
      const double T = c.TMIN * std::pow(c.TMAX / c.TMIN, i / (N - 1.0));
      double Psat = 0.0, Pmelt = HUGE_VAL;
      if (T < c.TC) P2PEQ(*fs, 1, T, Psat);
      if (c.IPMTYP != 0) P2PEQ(*fs, 3, T, Pmelt);
      const double Pdmax = PFNDA(*fs, T, c.DMAX);
      for (int j = 0; j < N; ++j) {
        const double P = 1e-5 * std::pow(c.PMAX / 1e-5, j / (N - 1.0));
        if (T < c.TC && std::fabs(P / Psat - 1) < 1e-4) continue;  // on the saturation line
        if (P > Pmelt) continue;                                     // in the solid
        if (P > Pdmax) {                                             // denser than DMAX
          ++beyond_dmax;
          continue;
        }
        ++tested;
        sink.lines.clear();
        const double D = DOFPT(*fs, 0, T, P);
        const int ierr = fs->IERR;
        std::string fault;
        if (ierr != 0 || D <= 0.0) {
          fault = "IERR " + std::to_string(ierr);
        } else if (!sink.lines.empty()) {
          fault = "message " + sink.lines.front().record;
        } else if (T < c.TC && (P - Psat > 5e-10) != (D > c.DC)) {
          fault = "root on the wrong side of DC";
        } else if (std::fabs(PFNDA(*fs, T, D) - P) > 4 * 5e-10 * std::fabs(P)) {
          if (crossing_within(*fs, T, D, P, 1e-12)) ++resolution_limited;
          else fault = "pressure back " + (std::ostringstream() << std::setprecision(17) << PFNDA(*fs, T, D)).str();
        }
        if (!fault.empty()) {
          ++failures[name];
          ADD_FAILURE() << std::setprecision(12) << name << " at T = " << T << " K, P = " << P
                        << " MPa: D = " << D << ": " << fault;
        }
      }
    }
    total += failures[name];
    EXPECT_GT(tested, N * N / 2) << name;
    ::testing::Test::RecordProperty("failures_" + name, std::to_string(failures[name]));
    ::testing::Test::RecordProperty("tested_" + name, std::to_string(tested));
    ::testing::Test::RecordProperty("beyond_dmax_" + name, std::to_string(beyond_dmax));
    ::testing::Test::RecordProperty("resolution_limited_" + name, std::to_string(resolution_limited));
  }
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace norvante
