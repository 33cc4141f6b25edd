// The carbon dioxide reference file (data/fluids/CO2, loaded by its path)
// against values it was not written from: the melting line and the
// critical and triple points as Span and Wagner (1996) publish them, and
// the carbon dioxide rows of the reference values of an independent
// implementation of the same equation (tests/data/co2_state.tsv,
// co2_satT.tsv, co2_satP.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/saturation.hpp"
#include "support/reference_states.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;
using testing_support::read_table;

const std::string CO2_FILE = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/CO2";

// The molar mass of the equation, g/mol: the published tables are per
// kilogram.
constexpr double M = 44.0098;

class CO2File : public ::testing::Test {
 protected:
  LoadedFluid co2{CO2_FILE};
  FluidStore& fs() { return *co2.fs; }
};

TEST_F(CO2File, IsTheEquationWithItsCriticalRegionTermsAndMeltingLine) {
  const Component& c = fs().comp();
  EXPECT_EQ(std::string(c.FLNAME.trimmed()), "Carbon Dioxide");
  EXPECT_EQ(c.IEOS, 3);
  // 34 power terms, 5 Gaussian and 3 non-analytic ones.
  EXPECT_EQ(c.NTERM, 42);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1000.0), 5);
  EXPECT_EQ(std::count(c.GAM.begin(), c.GAM.begin() + c.NTERM, 1001.0), 3);
  // The melting line as a polynomial in T of degree two.
  EXPECT_EQ(c.IPMTYP, 20);
  EXPECT_EQ(c.NPM, 3);
  EXPECT_EQ(c.IMELT, 1);
}

// Span and Wagner: p = p0 (1 + a1 theta + a2 theta^2), theta = T/T0 - 1,
// T0 = 216.592 K, p0 = 0.51795 MPa, a1 = 1955.5390, a2 = 2055.4593; the
// pressures below are worked out from these numbers by hand (in decimal),
// over the range of the correlation (to 327 K, near its 800 MPa end).
TEST_F(CO2File, MeltingLineIsThePublishedPolynomial) {
  const struct {
    double T, p;  // K, MPa
  } points[] = {
      {216.592, 0.51795},
      {230.0, 67.2989677393114141},
      {260.0, 246.272594752756899},
      {300.0, 548.447421146880831},
      {327.0, 793.468954888107230},
  };
  for (const auto& point : points) {
    double P = 0.0;
    P2PEQ(fs(), 3, point.T, P);
    // (the expansion of the polynomial loses about two digits to
    // cancellation at the triple point, where p is a hundredth of the
    // constant term)
    EXPECT_NEAR(P, point.p, 1e-12 * std::max(point.p, 50.0)) << std::setprecision(17) << point.T << " K";
  }
}

// The published critical point (Tc = 304.1282 K, pc = 7.3773 MPa,
// rho_c = 467.6 kg/m3) is a point of the equation: the pressure there to
// the digits published, and an isotherm flat to first and second order
// (the reduced slope and curvature are about 1e-11 and 5e-10).
TEST_F(CO2File, PassesThroughThePublishedCriticalPoint) {
  const double T = 304.1282, D = 467.6 / M;
  const double RT = fs().comp().R * T;
  EXPECT_NEAR(PFNDA(fs(), T, D), 7.3773, 5e-5) << std::setprecision(12) << PFNDA(fs(), T, D);
  EXPECT_NEAR(DPDD1(fs(), T, D) / RT, 0.0, 1e-8);
  EXPECT_NEAR(DPDD2(fs(), T, D) * fs().comp().DC / RT, 0.0, 1e-8);
}

// The triple point of the publication: Tt = 216.592 K, the measured
// pt = 0.51795 MPa (the equation gives 0.517964 MPa there), rho' = 1178.46
// kg/m3, rho'' = 13.761 kg/m3, each to the digits published.
TEST_F(CO2File, SaturationAtThePublishedTriplePoint) {
  const SatTState s = SATT(fs(), 1, 216.592);
  ASSERT_EQ(fs().IERR, 0);
  EXPECT_NEAR(s.PV, 0.51795, 2e-5);
  EXPECT_NEAR(s.DL * M, 1178.46, 0.005);
  EXPECT_NEAR(s.DV * M, 13.761, 0.0005);
}

TEST_F(CO2File, StatesOfTheReferenceValues) {
  testing_support::check_states(fs(), read_table("co2_state.tsv"));
}

TEST_F(CO2File, SaturationAtTemperaturesOfTheReferenceValues) {
  testing_support::check_saturation_at_temperatures(fs(), read_table("co2_satT.tsv"));
}

TEST_F(CO2File, SaturationAtPressuresOfTheReferenceValues) {
  testing_support::check_saturation_at_pressures(fs(), read_table("co2_satP.tsv"));
}

}  // namespace
}  // namespace norvante
