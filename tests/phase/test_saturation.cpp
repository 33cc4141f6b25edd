// Saturation at a temperature (SATT) or a pressure (SATP), and the
// Clausius-Clapeyron liquid (CLAP).
//
// The shipped fluids are checked against an independent implementation at
// the saturation states of tests/data/shipped_satT.tsv and shipped_satP.tsv;
// the limits, the refinement levels chosen by MAXFLG and the messages on
// nitrogen and air; CLAP on a fixture fluid whose vapour pressure has a
// closed-form derivative.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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
#include "phase/saturation.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::read_rows;
using testing_support::Row;
using testing_support::shipped;

// Unrefined pressures and densities of both phases at one temperature. The tests use them as the
// baseline that shows whether SATT kept an ancillary value or solved for a new one.
struct Ancillaries {
  double PL, PV, DL, DV;
};
// The second argument of P2PEQ and D2PEQ picks the phase, 1 for liquid and 2 for vapour, and the
// result comes back through the last argument.
Ancillaries ancillaries(FluidStore& fs, double T) {
  Ancillaries a{};
  P2PEQ(fs, 1, T, a.PL);
  P2PEQ(fs, 2, T, a.PV);
  D2PEQ(fs, 1, T, a.DL);
  D2PEQ(fs, 2, T, a.DV);
  return a;
}

// Unsigned relative deviation, so 1.001 against 1 gives 0.001. The reference must not be zero.
double rel(double value, double reference) { return std::fabs(value / reference - 1); }

// Records the largest deviation of each quantity for each fluid.
class Worst {
 public:
  // A new key starts at 0.0, so the first deviation noted replaces it. A NaN deviation compares
  // false in std::max and leaves the record as it was, so only the EXPECT checks report a NaN.
  void note(const std::string& fluid, const std::string& what, double dev) {
    double& w = worst_[fluid + "_" + what];
    w = std::max(w, dev);
  }
  // RecordProperty attaches to the test that is running, so this has to be called from the test
  // body, once its loop over the rows is done.
  void record() const {
    for (const auto& [key, dev] : worst_) {
      std::ostringstream text;
      text << std::setprecision(3) << dev;
      ::testing::Test::RecordProperty("max_dev_" + key, text.str());
    }
  }

 private:
  std::map<std::string, double> worst_;
};

TEST(SattShippedFluids, ReferenceSaturationStates) {
  const std::vector<Row> rows = read_rows("shipped_satT.tsv");
  ASSERT_FALSE(rows.empty()) << "no rows in " << NORVANTE_TEST_DATA << "/shipped_satT.tsv";
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs;
  std::string loaded;
  std::set<std::string> fluids;
  Worst worst;
  for (const Row& row : rows) {
    // The store is rebuilt only when the fluid name changes, so consecutive rows of one fluid
    // share a store and each SATT runs on what the row before left in it. Rows in mixed order
    // would still be checked, at the cost of more loads.
    if (row.fluid != loaded) {
      fs = shipped(row.fluid, sink);
      loaded = row.fluid;
      fluids.insert(row.fluid);
    }
    const double T = row["T_K"];
    SCOPED_TRACE(row.fluid + " at T = " + std::to_string(T) + " K (line " + std::to_string(row.line) + ")");
    // The sink outlives the row, so lines from the load or from an earlier row must go before the
    // check for silence below.
    sink.lines.clear();
    const SatTState s = SATT(*fs, 0, T);
    EXPECT_EQ(fs->IERR, 0);
    // The streamed text is evaluated only when the check fails, that is when there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().record;

    EXPECT_LE(rel(s.PL, row["Pbubble_MPa"]), 1e-6) << std::setprecision(17) << s.PL;
    EXPECT_LE(rel(s.PV, row["Pdew_MPa"]), 1e-6) << std::setprecision(17) << s.PV;
    worst.note(row.fluid, "P", std::max(rel(s.PL, row["Pbubble_MPa"]), rel(s.PV, row["Pdew_MPa"])));

    // Pairs computed and reference values so that both phases go through the same checks. H and S
    // are copied from the store's saturation block, so the array has to be built after the SATT
    // call of this row.
    struct Side {
      const char* name;
      double D, P, Dref, Href, Sref, H, S;
      int phase;
    };
    const Side sides[2] = {
        {"liquid", s.DL, s.PL, row["DL_mol_dm3"], row["HL"], row["SL"], fs->HSATL, fs->SSATL, 1},
        {"vapour", s.DV, s.PV, row["DV_mol_dm3"], row["HV"], row["SV"], fs->HSATV, fs->SSATV, 2},
    };
    for (const Side& side : sides) {
      SCOPED_TRACE(side.name);
      worst.note(row.fluid, std::string("D") + side.name, rel(side.D, side.Dref));
      EXPECT_LE(rel(side.D, side.Dref), 1e-6) << std::setprecision(17) << side.D;
      // Enthalpy and entropy have an arbitrary zero and may pass through it, where a relative
      // deviation would blow up. Their tolerances are therefore absolute, unlike those of pressure
      // and density.
      EXPECT_NEAR(side.H, side.Href, 1e-3);
      EXPECT_NEAR(side.S, side.Sref, 1e-5);
      worst.note(row.fluid, std::string("H") + side.name, std::fabs(side.H - side.Href));
      worst.note(row.fluid, std::string("S") + side.name, std::fabs(side.S - side.Sref));
    }
    if (row.fluid == "Air") {
      EXPECT_GT(s.PL, 1.001 * s.PV) << "air has distinct bubble and dew lines";
    }
  }
  // The set counts distinct names, so a table that lost all rows of one fluid fails here although
  // every remaining row agrees.
  EXPECT_EQ(fluids.size(), 18u);  // the eighteen of the menu
  worst.record();
}

TEST(SatpShippedFluids, ReferenceSaturationStates) {
  const std::vector<Row> rows = read_rows("shipped_satP.tsv");
  ASSERT_FALSE(rows.empty()) << "no rows in " << NORVANTE_TEST_DATA << "/shipped_satP.tsv";
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs;
  std::string loaded;
  std::set<std::string> fluids;
  Worst worst;
  for (const Row& row : rows) {
    if (row.fluid != loaded) {
      fs = shipped(row.fluid, sink);
      loaded = row.fluid;
      fluids.insert(row.fluid);
    }
    const double P = row["P_MPa"];
    SCOPED_TRACE(row.fluid + " at P = " + std::to_string(P) + " MPa (line " + std::to_string(row.line) + ")");
    sink.lines.clear();
    const SatPState s = SATP(*fs, 0, P);
    EXPECT_EQ(fs->IERR, 0);
    EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().record;
    // Temperatures are compared in kelvin, not relatively, since SATP solves for them from the
    // given pressure.
    EXPECT_NEAR(s.TL, row["Tbubble_K"], 1e-6);
    EXPECT_NEAR(s.TV, row["Tdew_K"], 1e-6);
    EXPECT_LE(rel(s.DL, row["DL_mol_dm3"]), 1e-6);
    EXPECT_LE(rel(s.DV, row["DV_mol_dm3"]), 1e-6);
    EXPECT_NEAR(fs->HSATL, row["HL"], 1e-3);
    EXPECT_NEAR(fs->HSATV, row["HV"], 1e-3);
    EXPECT_NEAR(fs->SSATL, row["SL"], 1e-5);
    EXPECT_NEAR(fs->SSATV, row["SV"], 1e-5);
    worst.note(row.fluid, "T", std::max(std::fabs(s.TL - row["Tbubble_K"]), std::fabs(s.TV - row["Tdew_K"])));
    worst.note(row.fluid, "D", std::max(rel(s.DL, row["DL_mol_dm3"]), rel(s.DV, row["DV_mol_dm3"])));
    worst.note(row.fluid, "H", std::max(std::fabs(fs->HSATL - row["HL"]), std::fabs(fs->HSATV - row["HV"])));
    worst.note(row.fluid, "S", std::max(std::fabs(fs->SSATL - row["SL"]), std::fabs(fs->SSATV - row["SV"])));
    if (row.fluid == "Air") {
      // At a fixed pressure the dew temperature lies above the bubble temperature, whereas at a
      // fixed temperature the bubble pressure lies above the dew pressure. Hence vapour comes
      // first here and liquid in the SATT test.
      EXPECT_GT(s.TV, s.TL + 0.1) << "air has distinct bubble and dew lines";
    }
  }
  EXPECT_EQ(fluids.size(), 18u);  // the eighteen of the menu
  worst.record();
}

// ---------------------------------------------------------------------------
// Limits, refinement levels and messages, on nitrogen

class NitrogenSaturation : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so limits and flags that one test
  // changes in the component do not reach the next.
  void SetUp() override { store = shipped("Nitrogen", sink); }
  FluidStore& fs() { return *store; }
  Component& c() { return store->comp(); }
  bool block_is_zero() const {
    return store->USATV == 0 && store->USATL == 0 && store->HSATV == 0 && store->HSATL == 0 &&
           store->SSATV == 0 && store->SSATL == 0;
  }
  // Puts nonzero values in the block first, so that zeros found after a refused call prove that
  // the call cleared it. The ASSERT leaves only this helper, not the test that called it.
  void fill_block() {
    SATT(fs(), 0, 100.0);
    ASSERT_FALSE(block_is_zero());
  }
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

// fluids.tsv of the reference values: the triple point of the equation.
constexpr double N2_TTRP = 63.151, N2_PTRP = 0.01251978348430944;

TEST_F(NitrogenSaturation, TemperatureOutsideTriplePointToCriticalPoint) {
  struct Outside {
    double T;
    std::string message;
  };
  // nextafter gives the closest double outside each limit, which pins the comparisons as strict:
  // TTRP and TC themselves are accepted, as the next two tests check.
  for (const Outside& k : {Outside{std::nextafter(c().TTRP, 0.0), " ***   SATT: INPUT TEMPERATURE < TTRP ***"},
                           Outside{40.0, " ***   SATT: INPUT TEMPERATURE < TTRP ***"},
                           Outside{std::nextafter(c().TC, 1e3), " ***   SATT: INPUT TEMPERATURE > TC ***"},
                           Outside{300.0, " ***   SATT: INPUT TEMPERATURE > TC ***"}}) {
    SCOPED_TRACE("T = " + std::to_string(k.T));
    fill_block();
    sink.lines.clear();
    const SatTState s = SATT(fs(), 0, k.T);
    EXPECT_EQ(fs().IERR, 1);
    EXPECT_EQ(s.PL, 0.0);
    EXPECT_EQ(s.PV, 0.0);
    EXPECT_EQ(s.DL, 0.0);
    EXPECT_EQ(s.DV, 0.0);
    EXPECT_TRUE(block_is_zero());
    // Must be an ASSERT, because the lines after it index the first element.
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].record, k.message);
    EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleAndUnit);
  }
}

TEST_F(NitrogenSaturation, TriplePointIsAccepted) {
  // Exact equality, so that the reference pressure below belongs to the very temperature passed to
  // SATT.
  ASSERT_EQ(c().TTRP, N2_TTRP);
  const SatTState s = SATT(fs(), 0, c().TTRP);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_NEAR(s.PL, N2_PTRP, 1e-6 * N2_PTRP);
  EXPECT_NEAR(s.PV, N2_PTRP, 1e-6 * N2_PTRP);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenSaturation, CriticalTemperatureGivesTheCriticalPointUnrefined) {
  const SatTState s = SATT(fs(), 0, c().TC);
  EXPECT_EQ(fs().IERR, 0);
  // Exact equality holds only if the file's critical values are handed back as they are, since a
  // density or pressure solve would leave rounding in them.
  EXPECT_EQ(s.PL, c().PC);
  EXPECT_EQ(s.PV, c().PC);
  EXPECT_EQ(s.DL, c().DC);
  EXPECT_EQ(s.DV, c().DC);
  // The caloric block is still filled at TC. Both phases have the density DC there, so liquid and
  // vapour values must be identical.
  EXPECT_NE(fs().HSATV, 0.0);
  EXPECT_EQ(fs().HSATL, fs().HSATV);
  EXPECT_EQ(fs().SSATL, fs().SSATV);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenSaturation, RefinementLevelsOfMaxflg) {
  const double T = 100.0;
  const Ancillaries a = ancillaries(fs(), T);
  // Accepts a density whose pressure is within a relative 2e-9 (4 times 5e-10) of P, which leaves
  // room for the tolerance of the density solve.
  const auto on_isotherm = [&](double D, double P) { return std::fabs(PFNDA(fs(), T, D) - P) <= 4 * 5e-10 * P; };
  struct Level {
    double maxflg;
    bool vapour_solved, liquid_solved;
  };
  // The pairs on either side of each step fix the thresholds: -2 solves nothing, -1.5 and -1 solve
  // the vapour only, and -0.5 and above solve both. The pressure stays ancillary in every row, as
  // 100 K is about 0.79 TC.
  const std::vector<Level> levels = {
      {-5.0, false, false}, {-2.0, false, false},  // ancillary values are final
      {-1.5, true, false},  {-1.0, true, false},   // vapour density solved
      {-0.5, true, true},   {0.0, true, true},     // both densities, ancillary pressure
      {0.5, true, true},                           // 100 K is above 0.5 TC: no pressure correction
  };
  for (const Level& k : levels) {
    SCOPED_TRACE("MAXFLG " + std::to_string(k.maxflg));
    c().MAXFLG = k.maxflg;
    const SatTState s = SATT(fs(), 0, T);
    EXPECT_EQ(fs().IERR, 0);
    EXPECT_EQ(s.PL, a.PL);
    EXPECT_EQ(s.PV, a.PV);
    if (k.vapour_solved) {
      // Being unequal to the ancillary value shows that a solve took place. Below TC an isotherm
      // can meet the same pressure at a liquid and at a vapour density, so the comparison with DC
      // makes sure the root is on the vapour side.
      EXPECT_NE(s.DV, a.DV);
      EXPECT_TRUE(on_isotherm(s.DV, a.PV));
      EXPECT_LT(s.DV, c().DC);
    } else {
      EXPECT_EQ(s.DV, a.DV);
    }
    if (k.liquid_solved) {
      EXPECT_NE(s.DL, a.DL);
      EXPECT_TRUE(on_isotherm(s.DL, a.PL));
      EXPECT_GT(s.DL, c().DC);
    } else {
      EXPECT_EQ(s.DL, a.DL);
    }
    // Bitwise equality shows that the block is evaluated at the final densities, not at the
    // ancillary ones they started from.
    EXPECT_EQ(fs().HSATV, HFNDA(fs(), T, s.DV));
    EXPECT_EQ(fs().HSATL, HFNDA(fs(), T, s.DL));
  }
  // MAXFLG 1 (the file's): the pressure is corrected to equal Gibbs
  // energies; satT reference at 100.9754 K.
  c().MAXFLG = 1.0;
  const SatTState s = SATT(fs(), 0, 100.97539999975133);
  EXPECT_NEAR(s.PL, 0.8321903879489917, 1e-6 * 0.83219);
  EXPECT_NEAR(GFNDA(fs(), 100.97539999975133, s.DL), GFNDA(fs(), 100.97539999975133, s.DV), 1e-4);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenSaturation, MessageSwitchIsRestoredOnEveryExit) {
  struct Exit {
    const char* label;
    double T;
    int ierr;
  };
  // One temperature for each way out of SATT. For the last, 0.9997 TC is about 126.154 K, so
  // 126.19 K lies between that and TC.
  const std::vector<Exit> exits = {
      {"below TTRP", 50.0, 1},
      {"above TC", 200.0, 1},
      {"refined", 100.0, 0},
      {"at TC", 126.192, 0},
      {"above 0.9997 TC", 126.19, 0},
  };
  for (const Exit& k : exits) {
    // Both settings are needed: code that simply switched messages on at exit would pass with true
    // alone.
    for (bool msgon : {true, false}) {
      SCOPED_TRACE(std::string(k.label) + (msgon ? ", messages on" : ", messages off"));
      fs().MSGON = msgon;
      SATT(fs(), 0, k.T);
      EXPECT_EQ(fs().IERR, k.ierr);
      EXPECT_EQ(fs().MSGON, msgon);
      // 1 MPa is inside nitrogen's saturation range and 10 MPa is above its critical pressure, so
      // SATP too is left both through a solution and through a refusal.
      SATP(fs(), 0, k.ierr == 0 ? 1.0 : 10.0);
      EXPECT_EQ(fs().MSGON, msgon);
    }
  }
  // Near the critical point the density solves inside run with messages
  // off: nothing is printed even with messages on.
  RecordingSink neon_sink;
  auto neon = shipped("Neon", neon_sink);
  SATT(*neon, 0, 44.29980970646198);
  EXPECT_TRUE(neon->MSGON);
  EXPECT_TRUE(neon_sink.lines.empty());
}

TEST_F(NitrogenSaturation, GasOnlyRange) {
  // DMAX below DC: above TSATUP + 1 K there is nothing to compute.
  fill_block();
  c().DMAX = 5.0;
  // With the 1 K margin the limit is 91 K: the call at 100 K returns zeros without an error, while
  // the one at 90.5 K still solves the vapour.
  c().TSATUP = 90.0;
  c().MAXFLG = -1.0;  // as the load sets it for a gas-only range
  // A stale error code, so that the 0 expected below proves SATT resets it even when it has
  // nothing to compute.
  fs().IERR = 5;
  SatTState s = SATT(fs(), 0, 100.0);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_EQ(s.PV, 0.0);
  EXPECT_EQ(s.DV, 0.0);
  EXPECT_TRUE(block_is_zero());
  s = SATT(fs(), 0, 90.5);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_GT(s.DV, 0.0);
  EXPECT_TRUE(std::fabs(PFNDA(fs(), 90.5, s.DV) - s.PV) <= 4 * 5e-10 * s.PV);
  EXPECT_TRUE(sink.lines.empty());
  // Without that MAXFLG the liquid cannot be solved: its density is 0.
  c().TSATUP = 0.0;
  c().MAXFLG = 1.0;
  s = SATT(fs(), 0, 100.0);
  EXPECT_EQ(s.DL, 0.0);
  EXPECT_TRUE(block_is_zero());
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].record, " ***  ERROR IN SATT: DENSITY IS ZERO *** ");
}

TEST_F(NitrogenSaturation, LiquidDenserThanDmaxTakesItsCaloricValuesFromClap) {
  // satT reference at 75.7598 K; DMAX just below the liquid density.
  const double T = 75.7597999999171;
  const double DL = 29.031681199032032, HL = -3509.57150316595, SL = 78.20904087085808;
  const double HV = 2126.8183719646486, SV = 152.60720289262645;
  c().DMAX = 29.0;
  SatTState s = SATT(fs(), 0, T);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_NEAR(s.DL, DL, 1e-6 * DL);
  EXPECT_NEAR(fs().HSATV, HV, 1e-3);
  EXPECT_NEAR(fs().SSATV, SV, 1e-5);
  // Takes the vapour entropy and enthalpy that SATT has just stored, so it must follow that call.
  // Equal inputs must give the stored liquid values to the last bit.
  const LiquidCaloric clap = CLAP(fs(), fs().SSATV, fs().HSATV, s.DV, s.DL, T);
  EXPECT_EQ(fs().HSATL, clap.HL);
  EXPECT_EQ(fs().SSATL, clap.SL);
  EXPECT_EQ(fs().USATL, clap.UL);
  // The slope of the ancillary pressure is good to about 1e-5 of the
  // latent heat.
  EXPECT_NEAR(fs().HSATL, HL, 1e-5 * (HV - HL));
  EXPECT_NEAR(fs().SSATL, SL, 1e-5 * (SV - SL));
  // Shows that the liquid enthalpy did not come from the property function at a density beyond
  // DMAX.
  EXPECT_NE(fs().HSATL, HFNDA(fs(), T, s.DL));

  // SATP: the same liquid by way of a SATT at its temperature, so the
  // liquid values are those SATT gives there.
  sink.lines.clear();
  const SatPState p = SATP(fs(), 0, 0.08359761379397847);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_NEAR(p.TL, T, 1e-6);
  // Copied now because the SATT call below overwrites the block.
  const double satp_HL = fs().HSATL, satp_SL = fs().SSATL;
  EXPECT_NEAR(fs().HSATV, HV, 1e-3);
  SATT(fs(), 0, p.TL);
  EXPECT_NEAR(satp_HL, fs().HSATL, 1e-5);
  EXPECT_NEAR(satp_SL, fs().SSATL, 1e-7);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(NitrogenSaturation, PressureOutsideTriplePointToCriticalPoint) {
  struct Outside {
    double P;
    std::string message;
  };
  // PLTMIN is the lower limit that SATP accepts. The factors 0.999 and 1.0001 step just outside
  // the range at each end.
  for (const Outside& k : {Outside{0.999 * c().PLTMIN, " ***   SATP: INPUT PRESSURE < PTRP ***"},
                           Outside{1.0001 * c().PC, " ***   SATP: INPUT PRESSURE > PC ***"}}) {
    SCOPED_TRACE("P = " + std::to_string(k.P));
    fill_block();
    sink.lines.clear();
    const SatPState s = SATP(fs(), 0, k.P);
    EXPECT_EQ(fs().IERR, 1);
    EXPECT_EQ(s.TL, 0.0);
    EXPECT_EQ(s.TV, 0.0);
    EXPECT_EQ(s.DL, 0.0);
    EXPECT_EQ(s.DV, 0.0);
    EXPECT_TRUE(block_is_zero());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0].record, k.message);
  }
  // The triple-point pressure itself is accepted.
  const SatPState s = SATP(fs(), 0, c().PLTMIN);
  EXPECT_EQ(fs().IERR, 0);
  EXPECT_NEAR(s.TL, N2_TTRP, 1e-6);
  EXPECT_NEAR(s.TV, N2_TTRP, 1e-6);
}

// ---------------------------------------------------------------------------
// Air: distinct bubble and dew lines

TEST(AirSaturation, PressureCorrectionMovesBubbleAndDewTogether) {
  RecordingSink sink;
  auto fs = shipped("Air", sink);
  fs->comp().MAXFLG = 1.0;  // the file's -0.5 keeps the ancillary pressures
  for (double T : {70.0, 100.0, 120.0}) {
    SCOPED_TRACE("T = " + std::to_string(T));
    const Ancillaries a = ancillaries(*fs, T);
    const SatTState s = SATT(*fs, 0, T);
    EXPECT_EQ(fs->IERR, 0);
    // Without a real correction the check on the difference below would hold trivially.
    EXPECT_GT(std::fabs(s.PL - a.PL), 1e-3 * a.PL) << "the pressures were corrected";
    // One shift is added to both pressures, so their difference survives except for a few
    // roundings of a number the size of PL.
    EXPECT_NEAR(s.PL - s.PV, a.PL - a.PV, 8e-16 * a.PL);
  }
  EXPECT_TRUE(sink.lines.empty());
}

// ---------------------------------------------------------------------------
// CLAP

// Fixture fluid with the vapour pressure P = exp(-20 + 2 T) (type 4),
// dP/dT = 2 P.
class Clap : public ::testing::Test {
 protected:
  // Builds the component by hand with the few values these tests need. The terms -20 with exponent
  // 0 and 2 with exponent 1 give the exponent -20 + 2 T, which is 0 at TC = 10, so that P there
  // equals PC = 1.
  void SetUp() override {
    store = std::make_unique<FluidStore>();
    store->ICOMP = 1;
    store->sink = &sink;
    store->IOUT = 1;
    store->MSGON = true;
    Component& c = store->comp();
    c.FLNAME = "Testfluid";
    c.TC = 10.0;
    c.PC = 1.0;
    c.TTRP = c.TMIN = 5.0;
    c.WM = 50.0;
    c.IPVTYP = 4;
    c.NPV = 2;
    c.PVEXP[0] = 0.0;
    c.PVCOEF[0] = -20.0;
    c.PVEXP[1] = 1.0;
    c.PVCOEF[1] = 2.0;
  }
  static double P(double T) { return std::exp(-20 + 2 * T); }
  // Declared before the store, which keeps a pointer to it, so it is destroyed after the store.
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

TEST_F(Clap, ClausiusClapeyronWithTheDifferenceFormulaOfEachRegion) {
  // h must equal the step CLAP itself uses: results are compared to 1e-12, while the difference
  // formulas are off the true slope by far more than that.
  constexpr double h = 0.01, SV = 80.0, HV = 5000.0, DV = 0.5, DL = 30.0;
  struct Region {
    const char* label;
    double T;
    double (*slope)(double T);
    double accuracy;  // of the difference formula against 2 P
  };
  // Each temperature forces one formula: 5.015 - 2h = 4.995 falls below TMIN and 9.985 + 2h =
  // 10.005 above TC, so neither allows the central form. The formulas differ by more than the
  // final tolerance, so a match also shows which one CLAP chose.
  const std::vector<Region> regions = {
      {"central", 7.0,
       [](double T) { return (8 * P(T + h) - P(T + 2 * h) - 8 * P(T - h) + P(T - 2 * h)) / (12 * h); }, 1e-7},
      {"forward within 2h of TMIN", 5.015,
       [](double T) { return (4 * P(T + h) - P(T + 2 * h) - 3 * P(T)) / (2 * h); }, 1e-3},
      {"backward within 2h of TC", 9.985,
       [](double T) { return (3 * P(T) - 4 * P(T - h) + P(T - 2 * h)) / (2 * h); }, 1e-3},
  };
  for (const Region& k : regions) {
    SCOPED_TRACE(k.label);
    const double dPdT = k.slope(k.T);
    ASSERT_NEAR(dPdT, 2 * P(k.T), k.accuracy * 2 * P(k.T));
    const LiquidCaloric l = CLAP(*store, SV, HV, DV, DL, k.T);
    // The factor 1000 turns MPa dm3/mol into J/mol. At T = 7 the slope is about 0.004957 MPa/K and
    // the volume change 1.9667 dm3/mol, which takes about 68.2 off HV and gives HL near 4931.8.
    const double HL = HV - 1000 * dPdT * (1 / DV - 1 / DL) * k.T;
    EXPECT_NEAR(l.SL, SV + 1000 * dPdT * (1 / DL - 1 / DV), 1e-12 * SV);
    EXPECT_NEAR(l.HL, HL, 1e-12 * HV);
    EXPECT_NEAR(l.UL, HL - 1000 * P(k.T) / DL, 1e-12 * HV);
  }
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Clap, Suva95LiquidEnthalpyFromItsCorrelation) {
  Component& c = store->comp();
  // The name alone selects the correlation, as the other component values are unchanged.
  c.FLNAME = "SUVA95";
  const double T = 7.5, SV = 80.0, HV = 5000.0, DV = 0.5, DL = 30.0;
  const double X = std::cbrt(1 - T / c.TC) - 0.5735279;
  const double HL = (-0.09021 - 153.269 * X - 150.3046 * X * X + 174.1544 * std::pow(X, 3) +
                     1066.921 * std::pow(X, 4) + 1221.796 * std::pow(X, 5)) *
                    c.WM * 2.3244444444;
  LiquidCaloric l = CLAP(*store, SV, HV, DV, DL, T);
  EXPECT_NEAR(l.HL, HL, 1e-12 * std::fabs(HL));
  // Here the order is reversed: the enthalpy comes first, and the entropy follows from the latent
  // heat divided by T rather than from the slope of the vapour pressure.
  EXPECT_NEAR(l.SL, SV - (HV - HL) / T, 1e-12 * SV);
  EXPECT_NEAR(l.UL, HL - 1000 * P(T) / DL, 1e-12 * std::fabs(HL));
  // The whole name must match.
  c.FLNAME = "SUVA95X";
  // The same inputs now go through the Clausius-Clapeyron route. T = 7.5 is far from both ends, so
  // the central formula applies, with 12h = 0.12.
  l = CLAP(*store, SV, HV, DV, DL, T);
  const double dPdT = (8 * P(T + 0.01) - P(T + 0.02) - 8 * P(T - 0.01) + P(T - 0.02)) / 0.12;
  EXPECT_NEAR(l.HL, HV - 1000 * dPdT * (1 / DV - 1 / DL) * T, 1e-12 * HV);
}

TEST_F(Clap, AboveTcWritesItsLineAndReturnsZeros) {
  // A preset code that must survive: CLAP reports through its message and zeros and leaves IERR to
  // its caller, unlike SATT, which sets it.
  store->IERR = 4;
  const LiquidCaloric l = CLAP(*store, 80.0, 5000.0, 0.5, 30.0, 10.5);
  EXPECT_EQ(l.SL, 0.0);
  EXPECT_EQ(l.HL, 0.0);
  EXPECT_EQ(l.UL, 0.0);
  EXPECT_EQ(store->IERR, 4);
  ASSERT_EQ(sink.lines.size(), 1u);
  // The fluid name is cut to eight characters, so Testfluid prints as Testflui, and both
  // temperatures carry four decimals.
  EXPECT_EQ(sink.lines[0].record, "  *** CLAP:  TSAT   10.5000 > TC   10.0000 for Testflui ***");
  // This line goes to the console only, while the range messages of SATT go to the output unit as
  // well.
  EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleOnly);
}

}  // namespace
}  // namespace norvante
