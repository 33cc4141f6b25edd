// Pressure and density near the two-phase dome (solve_pd), and the quiet
// two-phase checks of the pressure and temperature pairs.
//
// Near the triple point the liquid isochore rises by MPa per K while the
// saturation pressure rises by micro-MPa per K.  A liquid density a hair
// below the saturated liquid's, at a pressure below that of the
// temperature where the density is saturated, is a two-phase state at the
// saturation temperature of the pressure; the single-phase root of the
// isochore near that temperature is a metastable liquid inside the dome.
// The saturation states of tests/data/triple_point_sat.tsv (an independent
// implementation) give the pressures and temperatures; the single-phase
// states are round trips from T,D.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "eos/properties.hpp"
#include "state/point_solver.hpp"
#include "store/fluid_store.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;
using testing_support::Row;

std::vector<Row> rows_of(const std::string& fluid) {
  std::vector<Row> out;
  for (Row& r : testing_support::read_table("triple_point_sat.tsv"))
    if (r.fluid == fluid) out.push_back(std::move(r));
  return out;
}

// Every recorded message, one per line, for a failure report.
std::string recorded(const LoadedFluid& f) {
  std::string text;
  for (const RecordingSink::Line& l : f.sink.lines) text += "[" + l.record + "]\n";
  return text;
}

// The saturation temperature at P (K) from the reference rows of a fluid:
// cubic interpolation of 1/T in ln P through the four rows nearest to P.
double reference_saturation_temperature(const std::string& fluid, double P) {
  std::vector<Row> rows = rows_of(fluid);
  std::sort(rows.begin(), rows.end(), [P](const Row& a, const Row& b) {
    return std::fabs(std::log(a["P_MPa"] / P)) < std::fabs(std::log(b["P_MPa"] / P));
  });
  if (rows.size() < 4) throw std::runtime_error("fewer than four rows for " + fluid);
  double inverse = 0;
  for (int i = 0; i < 4; ++i) {
    double term = 1 / rows[i]["T_K"];
    for (int j = 0; j < 4; ++j)
      if (j != i) term *= std::log(P / rows[j]["P_MPa"]) / std::log(rows[i]["P_MPa"] / rows[j]["P_MPa"]);
    inverse += term;
  }
  return 1 / inverse;
}

// The equation's saturation temperature at the reference pressure differs
// from the reference's by less than 1e-7 of itself (0.01 mK near 90 K);
// the metastable roots lay off by 1e-5 to 1e-2.
constexpr double SAME_T = 1e-7;

class NearTheTriplePoint : public ::testing::TestWithParam<const char*> {};

// Liquid densities below the saturated liquid's by 1e-7 to 1e-3 of it, at
// the reference saturation pressure: the saturated liquid and vapour with
// the mixture, at the reference temperature, and no message.
TEST_P(NearTheTriplePoint, LiquidJustInsideTheDomeIsTwoPhaseAtTheSaturationTemperature) {
  LoadedFluid fluid(GetParam(), true);
  FluidStore& fs = *fluid.fs;
  for (const Row& r : rows_of(GetParam())) {
    for (const double below : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3}) {
      const double P = r["P_MPa"], D = r["DL_mol_dm3"] * (1 - below);
      SCOPED_TRACE("P = " + std::to_string(P) + " MPa, D = DL (1 - " + std::to_string(below) + ")");
      const PointResult result = solve_pd(fs, P, D);
      ASSERT_EQ(result.kind, PointKind::SATURATED)
          << "single-phase at T = " << result.single.T << " K instead of " << r["T_K"] << " K";
      EXPECT_NEAR(result.liquid.T, r["T_K"], SAME_T * r["T_K"]);
      EXPECT_EQ(result.vapor.T, result.liquid.T);
      EXPECT_EQ(result.liquid.P, P);
      EXPECT_TRUE(result.has_mixture);
      EXPECT_GE(result.liquid.D, D);
      EXPECT_GE(result.quality, 0.0);
      EXPECT_LT(result.quality, 1e-3);
    }
  }
  EXPECT_TRUE(fluid.sink.lines.empty()) << recorded(fluid);
}

// Liquid and vapour densities just outside the saturated densities at the
// reference temperature (by 1e-7 and 1e-6 of the liquid's, 1e-6 and 1e-4 of
// the vapour's): T,D gives a single state and its pressure, and
// P,D at that pressure gives the same temperature back (to what the search
// tolerance of 5e-10 MPa, relative above 0.5 MPa, allows along the
// isochore).
TEST_P(NearTheTriplePoint, JustOutsideTheDomeStaysSinglePhase) {
  LoadedFluid fluid(GetParam(), true);
  FluidStore& fs = *fluid.fs;
  for (const Row& r : rows_of(GetParam())) {
    const double T = r["T_K"];
    // Denser liquids lie above the melting line at the rows 1 mK above the
    // triple point.
    const double DL = r["DL_mol_dm3"], DV = r["DV_mol_dm3"];
    for (const double D : {DL * (1 + 1e-7), DL * (1 + 1e-6), DV * (1 - 1e-6), DV * (1 - 1e-4)}) {
      SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D));
      const PointResult from_td = solve_td(fs, T, D);
      ASSERT_EQ(from_td.kind, PointKind::SINGLE);
      const double P = from_td.single.P;
      const PointResult result = solve_pd(fs, P, D);
      ASSERT_EQ(result.kind, PointKind::SINGLE);
      const double tolerance = (P > 0.5 ? 5e-10 * P : 5e-10) / DPDT(fs, T, D);
      EXPECT_NEAR(result.single.T, T, 1.01 * tolerance + 1e-12 * T);
      EXPECT_EQ(result.single.D, D);
    }
  }
  EXPECT_TRUE(fluid.sink.lines.empty()) << recorded(fluid);
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, NearTheTriplePoint, ::testing::Values("Ethane", "Fluorine", "Oxygen", "CO"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The states found by the round trips: P,D on the liquid side of the dome
// gave a metastable liquid (fluorine, ethane), and carbon monoxide's search
// wrote 121 lines of " *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***" (the
// saturation temperature of its density was iterated to below 0 K) before
// the two-phase answer.
struct Reported {
  const char* fluid;
  double P, D;  // MPa, mol/dm3
};

TEST(PressureDensity, ReportedStatesAreTwoPhaseWithoutMessages) {
  const Reported cases[] = {
      {"Fluorine", 0.24706e-3, 44.8941},  // 53.6142 K single-phase before
      {"Ethane", 0.11977e-5, 21.6157},    // 91.7895 K single-phase before
      {"CO", 0.29497e-1, 29.7434},
  };
  for (const Reported& k : cases) {
    SCOPED_TRACE(k.fluid);
    LoadedFluid fluid(k.fluid, true);
    const PointResult r = solve_pd(*fluid.fs, k.P, k.D);
    ASSERT_EQ(r.kind, PointKind::SATURATED) << "single-phase at " << r.single.T << " K";
    const double Tsat = reference_saturation_temperature(k.fluid, k.P);
    EXPECT_NEAR(r.liquid.T, Tsat, 1e-6 * Tsat);
    EXPECT_LE(k.D, r.liquid.D);
    EXPECT_GE(k.D, r.vapor.D);
    EXPECT_TRUE(fluid.sink.lines.empty()) << recorded(fluid);
  }
}

// The two-phase checks at a given pressure look at the saturation line
// only above the triple-point pressure: below it, a P,H or P,S state that
// the search does not find is refused without SATP's " ***   SATP: INPUT
// PRESSURE < PTRP ***" (nitrogen's triple-point pressure is 0.0125 MPa;
// air's bubble line starts above its dew line, at 0.0053 MPa).  States that
// exist there are found, as the reference says.
struct LowPressure {
  const char* fluid;
  const char* pair;  // "PH", "PS" or "PD"
  double P, X;       // MPa; J/mol, J/(mol K) or mol/dm3
  double T, D;       // the reference state, or 0 for a refusal
  std::string_view message;
};

TEST(LowPressure, RefusalsAndStatesBelowTheTriplePointPressureWithoutMessages) {
  const LowPressure cases[] = {
      {"Nitrogen", "PH", 0.45107e-2, 1e6, 0, 0, ENTHALPY_OUT},
      {"Nitrogen", "PH", 0.45107e-2, -1e4, 0, 0, ENTHALPY_OUT},
      {"Nitrogen", "PS", 0.45107e-2, 1e4, 0, 0, ENTROPY_OUT},
      {"Nitrogen", "PS", 0.45107e-2, -1e4, 0, 0, ENTROPY_OUT},
      {"Nitrogen", "PD", 0.45107e-2, 40, 0, 0, DENSITY_OUT},
      {"Air", "PH", 0.004, 1e6, 0, 0, ENTHALPY_OUT},
      {"Air", "PD", 0.004, 30, 0, 0, DENSITY_OUT},
      {"Nitrogen", "PH", 0.01, 26892.863121526694, 900.0, 0.0013363025267892827, {}},
      {"Nitrogen", "PH", 0.001, 1886.6802202934769, 65.15100000000001, 0.0018472887024310132, {}},
      {"Nitrogen", "PS", 0.01, 182.63881936815147, 113.57279999962701, 0.010603962949207731, {}},
  };
  for (const LowPressure& k : cases) {
    SCOPED_TRACE(std::string(k.fluid) + " " + k.pair + " " + std::to_string(k.P) + " " + std::to_string(k.X));
    LoadedFluid fluid(k.fluid, true);
    FluidStore& fs = *fluid.fs;
    const std::string pair = k.pair;
    const PointResult r = pair == "PH" ? solve_ph(fs, k.P, k.X) : pair == "PS" ? solve_ps(fs, k.P, k.X)
                                                                                 : solve_pd(fs, k.P, k.X);
    if (k.T == 0) {
      EXPECT_EQ(r.kind, PointKind::REJECTED);
      EXPECT_EQ(r.message, k.message);
    } else {
      ASSERT_EQ(r.kind, PointKind::SINGLE);
      EXPECT_NEAR(r.single.T, k.T, 1e-6 * k.T);
      EXPECT_NEAR(r.single.D, k.D, 1e-6 * k.D);
    }
    EXPECT_TRUE(fluid.sink.lines.empty()) << recorded(fluid);
  }
}

// Just below the saturation pressure at TMIN the vapour isobar starts in
// the gas, and the liquid does not reach TMIN; an enthalpy or entropy
// between the saturated values at TMIN has no state there.  The search
// along that isobar once stalled where the density solve failed and
// returned its last point, nitrogen's saturated vapour (S = 163.55) for
// S = 100, or the liquid at TMIN.  Whatever a pair returns must have the
// typed values (a round trip through the state's own properties).
TEST(LowPressure, JustBelowTheSaturationPressureAtTminEveryAnswerMeetsItsInputs) {
  for (const char* name : {"Nitrogen", "Argon", "Oxygen", "Methane"}) {
    LoadedFluid fluid(name);
    FluidStore& fs = *fluid.fs;
    const Component& c = fs.comp();
    for (const double below : {1e-15, 1e-12, 1e-10, 1e-9, 1e-7}) {
      const double P = c.PVTMIN * (1.0 - below);
      for (const double x : {0.1, 0.35, 0.7}) {
        const double H = c.HLTMIN + x * (c.HVTMIN - c.HLTMIN), S = c.SLTMIN + x * (c.SVTMIN - c.SLTMIN);
        SCOPED_TRACE(std::string(name) + " P = PVTMIN (1 - " + std::to_string(below) + "), x = " + std::to_string(x));
        const PointResult by_h = solve_ph(fs, P, H);
        if (by_h.kind == PointKind::SINGLE) {
          EXPECT_NEAR(HFNDA(fs, by_h.single.T, by_h.single.D), H, 1e-6 * std::fabs(H)) << by_h.single.T;
        }
        const PointResult by_s = solve_ps(fs, P, S);
        if (by_s.kind == PointKind::SINGLE) {
          EXPECT_NEAR(SFNDA(fs, by_s.single.T, by_s.single.D), S, 1e-6 * std::fabs(S)) << by_s.single.T;
        }
        EXPECT_NE(by_h.kind, PointKind::SATURATED);  // no two-phase state below the lowest saturation pressure
        EXPECT_NE(by_s.kind, PointKind::SATURATED);
      }
    }
  }
}

// Two reference files damaged by the fuzzer load, but their equations have
// no saturation state at these temperatures: the iteration ends with NaN
// or infinite pressures, which were once passed on as a saturated state
// ("ok" with empty values on the command line, the liquid at an infinite
// pressure).  A third (a cubic file whose liquid-density ancillary
// overflows) gave the liquid an infinite density, with "ok", and a
// mixture of quality 0.5 twice the vapour's density.  The saturation
// pairs now refuse them.  The temperatures are those of the fuzzer's
// findings.
TEST(DamagedFile, SaturationWithoutAStateIsRefused) {
  struct Case {
    const char* file;
    double T;  // K
  };
  for (const Case& c : {Case{"ArgonDamagedSaturation", 117.25}, Case{"AirDamagedSaturation", 96.19},
                        Case{"CubicNitrogenDensityOverflow", 94.6715}}) {
    SCOPED_TRACE(c.file);
    LoadedFluid fluid(std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + c.file);
    FluidStore& fs = *fluid.fs;
    for (const PointResult& r : {solve_tsat(fs, c.T), solve_tx(fs, c.T, 0.5)}) {
      EXPECT_EQ(r.kind, PointKind::REJECTED);
      EXPECT_EQ(r.message, NO_SATURATION_FOUND);
    }
  }
}

}  // namespace
}  // namespace norvante
