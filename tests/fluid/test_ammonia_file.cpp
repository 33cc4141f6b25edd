// The ammonia reference file (data/fluids/Ammonia, loaded by its path)
// against values it was not written from: the critical point that Gao et
// al. (2020) publish, and the ammonia rows of the reference values of an
// independent implementation of the same equation
// (tests/data/ammonia_state.tsv, ammonia_satT.tsv, ammonia_satP.tsv).  The
// last two terms of the equation are modified Gaussian terms (gamma 1002),
// which matter most about the critical density: the rows include
// supercritical states at 1.02 Tc from 5 to 32 mol/dm3 and saturation
// states up to 0.997 Tc.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>
#include <tuple>

#include "eos/properties.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/saturation.hpp"
#include "state/limit_check.hpp"
#include "support/reference_states.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;
using testing_support::read_table;

const std::string AMMONIA_FILE = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Ammonia";

class AmmoniaFile : public ::testing::Test {
 protected:
  LoadedFluid ammonia{AMMONIA_FILE};
  FluidStore& fs() { return *ammonia.fs; }
};

TEST_F(AmmoniaFile, IsTheEquationWithItsGaussianAndModifiedGaussianTerms) {
  const Component& c = fs().comp();
  EXPECT_EQ(std::string(c.FLNAME.trimmed()), "Ammonia");
  EXPECT_EQ(c.IEOS, 3);
  // 8 power terms, 10 Gaussian and 2 modified Gaussian ones.
  EXPECT_EQ(c.NTERM, 20);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1000.0), 10);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1002.0), 2);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1001.0), 0);
}

// The data give no melting line: the file has none, and the liquid range
// ends at the saturated liquid at the lowest temperature (43.09 mol/dm3),
// not at the density at Tlow and Phigh the file's Dhigh record holds.
TEST_F(AmmoniaFile, WithoutAMeltingLineTheLiquidEndsAtTheSaturatedLiquidAtTlow) {
  const Component& c = fs().comp();
  EXPECT_EQ(c.IPMTYP, 0);
  EXPECT_EQ(c.IMELT, 0);
  const double DL = SATT(fs(), 1, c.TMIN).DL;
  ASSERT_EQ(fs().IERR, 0);
  EXPECT_NEAR(c.DMAX, DL, 1e-12 * DL);
  EXPECT_NEAR(DL, 43.09, 0.01);
}

// Liquid at the lowest temperature, 197.495 K, on both sides of DMAX (the
// saturated liquid at Tlow, 43.0902 mol/dm3): the rows of
// tests/data/shipped_state.tsv at 5, 10.227 and 20 MPa.  The limit check of
// a single point and the (P, H) and (P, S) searches agree: the state at
// 5 MPa is found, the two denser ones are refused (IERR 1, zeros).  At
// 10.227 MPa, below Pc, the compressed-liquid search once started at Tlow
// itself and returned the state beyond DMAX; at 20 MPa (above Pc) it starts
// where the isobar reaches DMAX.
TEST_F(AmmoniaFile, LiquidBeyondDmaxAtTlowIsRefusedByTheLimitCheckAndByThePressureSearches) {
  struct Case {
    double T, D, P, H, S;  // K, mol/dm3, MPa, J/mol, J/(mol K)
    bool inside;
  };
  const Case cases[] = {
      {197.495, 43.060827808933404, 4.9999999999999645, 227.54541578445333, 0.5673068443951186, true},
      {197.495, 43.169412014931964, 10.227052041673332, 311.87517112268546, 0.3804432479492292, false},
      {197.495, 43.36735080380674, 20.000000000027974, 470.2246869644284, 0.03858035458814477, false},
  };
  ASSERT_NEAR(fs().comp().DMAX, 43.0902, 1e-4);
  for (const Case& k : cases) {
    const std::string where = "P = " + std::to_string(k.P) + " MPa";
    const LimitCheck check = check_limits(fs(), k.T, k.D, 0.0);
    EXPECT_EQ(check.verdict, k.inside ? LimitVerdict::INSIDE : LimitVerdict::ABOVE_DENSITY_RANGE) << where;
    const TemperatureDensity by_h = DTOFHP(fs(), k.P, k.H);
    const int ierr_h = fs().IERR;
    const TemperatureDensity by_s = DTOFPS(fs(), k.S, k.P);
    const int ierr_s = fs().IERR;
    for (const auto& [name, got, ierr] : {std::tuple{"DTOFHP", by_h, ierr_h}, std::tuple{"DTOFPS", by_s, ierr_s}}) {
      if (k.inside) {
        EXPECT_EQ(ierr, 0) << name << " " << where;
        EXPECT_NEAR(got.T, k.T, 1e-6 * k.T) << name << " " << where;
        EXPECT_NEAR(got.D, k.D, 1e-8 * k.D) << name << " " << where;
      } else {
        EXPECT_EQ(ierr, 1) << name << " " << where;
        EXPECT_EQ(got.T, 0.0) << name << " " << where;
        EXPECT_EQ(got.D, 0.0) << name << " " << where;
      }
    }
  }
}

// The published critical point (Tc = 405.56 K, rho_c = 13.696 mol/dm3,
// pc = 11.3634 MPa) is a point of the equation: the pressure there to the
// digits published, and an isotherm flat to first and second order (the
// reduced slope and curvature are about 2e-11 and 6e-11).
TEST_F(AmmoniaFile, PassesThroughThePublishedCriticalPoint) {
  const double T = 405.56, D = 13.696;
  const double RT = fs().comp().R * T;
  EXPECT_NEAR(PFNDA(fs(), T, D), 11.3634, 5e-5) << std::setprecision(12) << PFNDA(fs(), T, D);
  EXPECT_NEAR(DPDD1(fs(), T, D) / RT, 0.0, 1e-8);
  EXPECT_NEAR(DPDD2(fs(), T, D) * fs().comp().DC / RT, 0.0, 1e-8);
}

TEST_F(AmmoniaFile, StatesOfTheReferenceValues) {
  testing_support::check_states(fs(), read_table("ammonia_state.tsv"));
}

TEST_F(AmmoniaFile, SaturationAtTemperaturesOfTheReferenceValues) {
  testing_support::check_saturation_at_temperatures(fs(), read_table("ammonia_satT.tsv"));
}

TEST_F(AmmoniaFile, SaturationAtPressuresOfTheReferenceValues) {
  testing_support::check_saturation_at_pressures(fs(), read_table("ammonia_satP.tsv"));
}

}  // namespace
}  // namespace norvante
