// The water reference file (data/fluids/Water, loaded by its path) against
// values it was not written from: the check tables published with the
// IAPWS-95 formulation (tests/data/water_iapws95_parts.tsv,
// water_iapws95_saturation.tsv) and the single-phase water states of an
// independent implementation of the same equation (water_state.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "state/limit_check.hpp"
#include "support/reference_states.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;
using testing_support::read_table;
using testing_support::Row;

const std::string WATER_FILE = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water";

// The molar mass of the formulation, g/mol: the tables are per kilogram.
constexpr double M = 18.015268;

class WaterFile : public ::testing::Test {
 protected:
  LoadedFluid water{WATER_FILE};
  FluidStore& fs() { return *water.fs; }
  double R() { return 1000.0 * fs().comp().R; }  // J/(mol K)
};

TEST_F(WaterFile, IsTheFormulationWithItsCriticalRegionTerms) {
  const Component& c = fs().comp();
  EXPECT_EQ(std::string(c.FLNAME.trimmed()), "Water");
  EXPECT_EQ(c.IEOS, 3);
  // 51 power terms, 3 Gaussian and 2 non-analytic ones.
  EXPECT_EQ(c.NTERM, 56);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1000.0), 3);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1001.0), 2);
}

// The melting line: the ice V and ice VI curves of the 2011 IAPWS release,
// p/p* = 1 - a (1 - (T/T*)^t), against the release's check values (ice V
// at 265 K, ice VI at 320 K); the pieces meet at the ice V - ice VI -
// liquid triple point, 273.31 K and 632.4 MPa.
TEST_F(WaterFile, MeltingLineIsTheIceVAndIceVICurves) {
  const Component& c = fs().comp();
  EXPECT_EQ(c.IMELT, 1);
  const auto melting = [&](double T) {
    double P = 0;
    P2PEQ(fs(), 3, T, P);
    return P;
  };
  const struct {
    double T, P, tolerance;  // K, MPa, MPa (half a unit of the check value's last digit)
  } checks[] = {{265.0, 479.640, 0.0005}, {320.0, 1356.76, 0.005}, {273.31, 632.4, 1e-9}};
  for (const auto& k : checks) EXPECT_NEAR(melting(k.T), k.P, k.tolerance) << k.T << " K";
  // Ice V up to the triple point of the two ices, ice VI from there on:
  // the pressure is continuous there (the ice V curve gives 632.4 MPa at
  // 273.31 K to five digits) and rises on both sides.
  const double below = melting(273.31 * (1 - 1e-12)), at = melting(273.31);
  EXPECT_NEAR(below, at, 1e-5 * at);
  EXPECT_LT(melting(273.2), below);
  EXPECT_GT(melting(273.4), at);
  // The line starts far above the triple-point pressure: the liquid at TMIN
  // reaches to about 629 MPa, the load-time bounds start there.
  EXPECT_NEAR(c.PMLTMN, 629.3, 0.05);
  EXPECT_NEAR(c.PMLT, c.PMAX, 1e-9 * c.PMAX);
  EXPECT_NEAR(melting(c.TMLT), c.PMAX, 1e-6 * c.PMAX);
  EXPECT_GT(c.TMLT, 300.0);
  EXPECT_LT(c.TMLT, 300.5);
  // At TMIN the liquid's entropy is least on the melting line, its
  // enthalpy at the saturated liquid (it rises with pressure there): the
  // least values of the range's isentropes and isenthalps.
  const double D = DOFPT(fs(), 1, c.TMIN, c.PMLTMN);
  EXPECT_NEAR(c.SLMIN, SFNDA(fs(), c.TMIN, D), 1e-9);
  EXPECT_LT(c.SLMIN, c.SLTMIN - 1.0);
  EXPECT_EQ(c.HLMIN, c.HLTMIN);
  EXPECT_LT(c.HLMIN, HFNDA(fs(), c.TMIN, D) - 1000.0);
}

// At 300 K the melting pressure is about 996 MPa: the liquid just below it
// is a state of the range, just above it (still below PMAX) solid.
TEST_F(WaterFile, LimitCheckAtTheMeltingLine) {
  double PM = 0;
  P2PEQ(fs(), 3, 300.0, PM);
  ASSERT_GT(PM, 990.0);
  ASSERT_LT(PM, 1000.0);
  const struct {
    double P;  // MPa
    LimitVerdict verdict;
  } cases[] = {{PM - 1.0, LimitVerdict::INSIDE}, {PM + 1.0, LimitVerdict::SOLID}, {500.0, LimitVerdict::INSIDE}};
  for (const auto& k : cases) {
    const double D = DOFPT(fs(), 1, 300.0, k.P);
    ASSERT_GT(D, 0.0);
    EXPECT_LE(D, fs().comp().DMAX) << k.P << " MPa";
    EXPECT_EQ(check_limits(fs(), 300.0, D, k.P).verdict, k.verdict) << k.P << " MPa";
  }
}

// The parts at 500 K and 838.025 kg/m3.  The residual derivatives come
// from FUNDEQ (scaled by delta^m tau^n, unscaled here); the ideal part from
// the property functions with the residual part taken off:
//   phi0 = A/(RT) - phir,  tau phi0_t = U/(RT) - tau phir_t,
//   tau^2 phi0_tt = -Cv/R - tau^2 phir_tt,
// and phi0_d = 1/delta, phi0_dd = -1/delta^2 (the table's pair checks the
// file's reducing density, delta = D/DC).
TEST_F(WaterFile, IdealAndResidualPartsAtTheirCheckState) {
  const Component& c = fs().comp();
  const double T = 500.0, D = 838.025 / M;  // K, mol/dm3
  const double tau = c.TC / T, delta = D / c.DC;
  const auto phir = [&](int m, int n) {
    return FUNDEQ(fs(), 1, n, m, tau, delta) / (std::pow(delta, m) * std::pow(tau, n));
  };
  const double RT = R() * T;
  const struct {
    const char* part;
    double ours;
  } parts[] = {
      {"phir", phir(0, 0)},
      {"phir_d", phir(1, 0)},
      {"phir_dd", phir(2, 0)},
      {"phir_t", phir(0, 1)},
      {"phir_tt", phir(0, 2)},
      {"phir_dt", phir(1, 1)},
      {"phi0", AFNDA(fs(), T, D) / RT - phir(0, 0)},
      {"phi0_d", 1.0 / delta},
      {"phi0_dd", -1.0 / (delta * delta)},
      {"phi0_t", UFNDA(fs(), T, D) / (RT * tau) - phir(0, 1)},
      {"phi0_tt", -CVFNDA(fs(), T, D) / (R() * tau * tau) - phir(0, 2)},
  };
  const std::vector<Row> rows = read_table("water_iapws95_parts.tsv");
  for (const auto& p : parts) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.fluid == p.part; });
    ASSERT_NE(row, rows.end()) << p.part;
    const double ref = row->at("value");
    // The table has nine significant digits.
    EXPECT_NEAR(p.ours, ref, 1e-8 * std::abs(ref)) << std::setprecision(12) << p.part;
  }
}

TEST_F(WaterFile, SaturationStatesOfTheCheckTable) {
  for (const Row& row : read_table("water_iapws95_saturation.tsv")) {
    const double T = std::stod(row.fluid);
    const SatTState s = SATT(fs(), 1, T);
    ASSERT_EQ(fs().IERR, 0) << T;
    const struct {
      const char* column;
      double ours;
      double per_kg;  // our unit over the table's
    } values[] = {
        {"p_MPa", s.PV, 1.0},
        {"rhoL", s.DL, 1.0 / M},
        {"rhoV", s.DV, 1.0 / M},
        {"hL", HFNDA(fs(), T, s.DL), M},
        {"hV", HFNDA(fs(), T, s.DV), M},
        {"sL", SFNDA(fs(), T, s.DL), M},
        {"sV", SFNDA(fs(), T, s.DV), M},
    };
    for (const auto& v : values) {
      const double ref = row.at(v.column) * v.per_kg;
      EXPECT_NEAR(v.ours, ref, 2e-8 * std::abs(ref)) << std::setprecision(12) << T << " K, " << v.column;
    }
  }
}

// The states of the reference values, to the tolerances of the other
// shipped fluids: 1e-8 of the value (a floor of 1e-12 of the quantity's
// natural size where it passes near zero); energies to 1e-6 J/mol or 1e-8
// of the value.  The fugacity coefficient carries ln Z = ln(P/(D R T)): in
// the liquid at 275.16 K and 0.001 MPa, Z is 8e-6, and the pressure's floor
// of 1e-12 D R T becomes 1.3e-7 of phi; its tolerance is 1e-8 of the value
// plus that share.
TEST_F(WaterFile, StatesOfTheReferenceValues) {
  const Component& c = fs().comp();
  const std::vector<Row> rows = read_table("water_state.tsv");
  for (const Row& row : rows) {
    const double T = row.at("T_K"), D = row.at("D_mol_dm3");
    const double phi = row.at("phi"), P = row.at("P");
    const double allowed = std::abs(phi) * (1e-8 + 1e-12 * D * c.R * T / std::abs(P));
    EXPECT_NEAR(FUGCOE(fs(), T, D), phi, allowed) << std::setprecision(17) << "data line " << row.line << ": phi";
  }
  testing_support::check_states(fs(), rows, false);
}

}  // namespace
}  // namespace norvante
