// Water viscosity (IAPWS 2008) and thermal conductivity (IAPWS 2011) on the
// water reference file (data/fluids/Water, the 1995 formulation), against
// the verification tables printed in the two releases, the check values of
// an independent implementation of the same releases with their parts, and
// the reference values' viscosity and conductivity columns; the surface
// tension (IAPWS 2014) and the dielectric constant (IAPWS 1997) through the
// same file.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "phase/density_solver.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/dielectric_constant.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_catalog.hpp"
#include "transport/transport_properties.hpp"
#include "transport/water_transport.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;
using testing_support::read_table;
using testing_support::Row;

const std::string WATER_FILE = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water";
constexpr double M = 18.015268;  // g/mol: kg/m3 over M is mol/dm3

double rel(double value, double ref) { return std::abs(value - ref) / std::abs(ref); }

std::string at(double T, double D) {
  std::ostringstream s;
  s << std::setprecision(10) << "T = " << T << " K, D = " << D << " mol/dm3";
  return s.str();
}

// The largest deviation of a table, written into the test's record.
struct Worst {
  double value = 0;
  std::string where;
  void note(double d, const std::string& w) {
    if (d > value) value = d, where = w;
  }
  void record(const std::string& name) const {
    std::ostringstream text;
    text << std::setprecision(3) << value << " at " << where;
    ::testing::Test::RecordProperty(name, text.str());
  }
};

class WaterTransport : public ::testing::Test {
 protected:
  LoadedFluid water{WATER_FILE};
  FluidStore& fs() { return *water.fs; }
};

// ---------------------------------------------------------------------------
// The releases' verification tables, including the critical region at
// 647.35 K, where the enhancement takes the equation of state's
// compressibility a quarter of a kelvin from the critical point.  Ours
// rounds to the printed value: it lies within half a unit of the last
// printed digit (1e-6 of a micro-Pa s, 1e-6 to 1e-8 of a mW/(m K)).

TEST_F(WaterTransport, MatchesTheReleasesTables) {
  Worst eta, lambda, rounding;
  for (const Row& r : read_table("water_transport_release.tsv")) {
    const double T = r["T_K"], D = r["rho_kg_m3"] / M;
    SCOPED_TRACE(at(T, D));
    const bool viscosity = r.fluid == "eta";
    const double ours = viscosity ? 1e6 * *VISCTY(fs(), T, D) : *THCND(fs(), T, D);  // micro-Pa s, mW/(m K)
    (viscosity ? eta : lambda).note(rel(ours, r["value"]), at(T, D));
    rounding.note(std::abs(ours - r["value"]) / r["half_unit"], r.fluid + " " + at(T, D));
    EXPECT_LE(std::abs(ours - r["value"]), r["half_unit"]) << std::setprecision(12) << ours;
  }
  eta.record("max_rel_dev_eta");
  lambda.record("max_rel_dev_lambda");
  rounding.record("max_dev_in_half_units");
  EXPECT_TRUE(water.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// Part by part against the check values: the same forms, so the parts that
// take nothing from the equation of state agree to rounding; the critical
// parts take its derivatives, which the check values took from their own
// implementation of the same equation.

TEST_F(WaterTransport, MatchesCheckValuesPartByPart) {
  Worst worst;
  for (const Row& r : read_table("water_transport_parts.tsv")) {
    const double T = r["T_K"], D = r["rho_mol_m3"] / 1000.0;
    SCOPED_TRACE(at(T, D));
    if (r.fluid == "eta") {
      const WaterViscosityParts p = water_viscosity_parts(fs(), T, D);
      EXPECT_LE(rel(p.mubar0, r["mubar0"]), 1e-14);
      EXPECT_LE(rel(p.mubar1, r["mubar1"]), 1e-13);
      EXPECT_LE(rel(p.mubar2, r["mubar2"]), 1e-12);
      EXPECT_NEAR(p.xi_nm, r["xi_nm"], 1e-9 * r["xi_nm"] + 1e-15);
      worst.note(rel(water_viscosity(fs(), T, D), r["value"]), "eta " + at(T, D));
      EXPECT_LE(rel(water_viscosity(fs(), T, D), r["value"]), 1e-12);
    } else {
      const WaterConductivityParts p = water_conductivity_parts(fs(), T, D);
      EXPECT_LE(rel(p.lambdabar0, r["lambdabar0"]), 1e-14);
      EXPECT_LE(rel(p.lambdabar1, r["lambdabar1"]), 1e-13);
      EXPECT_NEAR(p.lambdabar2, r["lambdabar2"], 1e-9 * r["lambdabar2"]);
      const double W_mK = 1e-3 * water_conductivity(fs(), T, D);
      worst.note(rel(W_mK, r["value"]), "lambda " + at(T, D));
      EXPECT_LE(rel(W_mK, r["value"]), 1e-9);
    }
  }
  worst.record("max_rel_dev");
}

// ---------------------------------------------------------------------------
// The reference values' eta and lambda columns of every single-phase water
// state (275 K to 900 K, to 95 MPa, near-critical ones among them): the
// same releases on the same equation, so they agree to rounding, the
// conductivity's enhancement to the agreement of the two implementations'
// derivatives.

TEST_F(WaterTransport, MatchesReferenceValues) {
  Worst eta, lambda;
  for (const Row& r : read_table("water_transport_state.tsv")) {
    const double T = r["T_K"], D = r["D_mol_dm3"];
    SCOPED_TRACE(at(T, D));
    const double mu = *VISCTY(fs(), T, D);
    const double W_mK = 1e-3 * *THCND(fs(), T, D);
    eta.note(rel(mu, r["eta"]), at(T, D));
    lambda.note(rel(W_mK, r["lambda"]), at(T, D));
    EXPECT_LE(rel(mu, r["eta"]), 1e-11) << mu;
    EXPECT_LE(rel(W_mK, r["lambda"]), 1e-10) << W_mK;
  }
  eta.record("max_rel_dev_eta");
  lambda.record("max_rel_dev_lambda");
  EXPECT_TRUE(water.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// The catalog lists the releases, each with its publication and range.

TEST_F(WaterTransport, ListsTheReleases) {
  const Correlation* eta = viscosity_correlation(fs());
  const Correlation* lambda = conductivity_correlation(fs());
  const Correlation* sigma = surface_tension_correlation(fs());
  ASSERT_NE(eta, nullptr);
  ASSERT_NE(lambda, nullptr);
  ASSERT_NE(sigma, nullptr);
  EXPECT_EQ(eta->summary, "IAPWS 2008 (Huber et al. 2009)");
  EXPECT_NE(eta->publication.find("J. Phys. Chem. Ref. Data 38(2), 101-125 (2009)"), std::string::npos);
  EXPECT_EQ(lambda->summary, "IAPWS 2011 (Huber et al. 2012)");
  EXPECT_NE(lambda->publication.find("J. Phys. Chem. Ref. Data 41(3), 033102 (2012)"), std::string::npos);
  EXPECT_EQ(sigma->summary, "IAPWS 2014");
  for (const Correlation* c : {eta, lambda, sigma}) EXPECT_EQ(c->method, TransportMethod::REFERENCE_CORRELATION);
  // The band of each release that reaches 1173.15 K: to 300 MPa for the
  // viscosity, to 100 MPa for the conductivity.
  EXPECT_TRUE(in_correlation_range(*eta, 1173.15, 300.0));
  EXPECT_FALSE(in_correlation_range(*eta, 1173.2, 1.0));
  EXPECT_FALSE(in_correlation_range(*eta, 500.0, 301.0));
  EXPECT_TRUE(in_correlation_range(*lambda, 273.16, 100.0));
  EXPECT_FALSE(in_correlation_range(*lambda, 500.0, 101.0));
}

// ---------------------------------------------------------------------------
// Surface tension: the release's table at 0.01 C and 100 C (printed to two
// decimals of a mN/m), and none at and above the critical temperature.

TEST_F(WaterTransport, SurfaceTensionMatchesTheRelease) {
  EXPECT_NEAR(1e3 * *SURFTN(fs(), 273.16), 75.65, 0.005);
  EXPECT_NEAR(1e3 * *SURFTN(fs(), 373.15), 58.91, 0.005);
  EXPECT_EQ(*SURFTN(fs(), 647.096), 0.0);
  EXPECT_EQ(*SURFTN(fs(), 700.0), 0.0);
  // Just below the critical point it is small and positive.
  const double near_critical = *SURFTN(fs(), 647.0);
  EXPECT_GT(near_critical, 0.0);
  EXPECT_LT(near_critical, 1e-5);
}

// ---------------------------------------------------------------------------
// The dielectric constant through the file: the liquid at 0.1 MPa from the
// file's equation of state, then the 1997 formulation with the file's
// critical point, against the published 87.90 at 273.15 K and 78.41 at
// 298.15 K (two decimals).

TEST_F(WaterTransport, DielectricConstantThroughTheFile) {
  struct {
    double T, eps;
  } cases[] = {{273.15, 87.90}, {298.15, 78.41}};
  for (const auto& c : cases) {
    const double D = DOFPT(fs(), 1, c.T, 0.1);
    SCOPED_TRACE(at(c.T, D));
    EXPECT_NEAR(DECNST(fs(), c.T, D), c.eps, 0.005);
  }
  EXPECT_TRUE(water.sink.lines.empty());
}

}  // namespace
}  // namespace norvante
