// Helium viscosity (Arp, McCarty and Friend) and thermal conductivity
// (Hands and Arp, with its critical enhancement) against the check values
// of an independent implementation and the reference values' columns, and
// the near-critical blend of the compressibility.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/helium_transport.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {
namespace {

using testing_support::read_table;
using testing_support::Row;

double rel(double value, double ref) { return std::abs(value - ref) / std::abs(ref); }

struct HeliumStore {
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs = testing_support::shipped("Helium", sink);
};

// The correlation's critical point and the ellipse about it inside which
// the compressibility is blended with the scaled one.
constexpr double TC_HA = 5.18992, RHOC_HA = 69.158;  // K, kg/m3
constexpr double WM = 4.002602;                      // g/mol

double blend_weight(double T, double D) {
  const double dT = (1.0 - T / TC_HA) / 0.2, dR = (1.0 - D * WM / RHOC_HA) / 0.25;
  return dT * dT + dR * dR;
}

bool in_blend(double T, double D) { return T > 3.5 && T < 12.0 && blend_weight(T, D) <= 1.0; }

// The enhancement of the publication's form with the equation of state's
// own compressibility K_T in it, W/(m K).
double enhancement_with_eos_compressibility(FluidStore& fs, double T, double D) {
  const double rho = D * WM;                        // kg/m3
  const double KT = 1.0 / (1e6 * D * DPDD1(fs, T, D));  // 1/Pa (D DPDD1 in MPa)
  const double dPdT = 1e6 * DPDT(fs, T, D);         // Pa/K
  const double dT = 1.0 - T / TC_HA, dR = 1.0 - rho / RHOC_HA;
  return 3.4685233e-17 * 3.726229668 * std::sqrt(KT) * T * T * dPdT * dPdT / (rho * helium_viscosity(fs, T, D)) *
         std::exp(-18.66 * dT * dT - 4.25 * std::pow(dR, 4));
}

// ---------------------------------------------------------------------------
// Viscosity: a function of T and D alone, the same form: equal to rounding.

TEST(HeliumViscosity, MatchesCheckValues) {
  HeliumStore h;
  for (const Row& r : read_table("helium_viscosity_checks.tsv")) {
    const double T = r["T_K"], D = r["rho_mol_m3"] / 1000.0;
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    EXPECT_LE(rel(*VISCTY(*h.fs, T, D), r["eta"]), 1e-13);
  }
}

// ---------------------------------------------------------------------------
// Conductivity.  Outside the blend the same form on the same equation of
// state: equal to rounding.  Inside it (two check points) the dilute and
// excess parts still are; the enhancement is ours (see the blend below):
// 27 % higher at 6 K, 17.383 mol/dm3 and 4 % lower at 5.2 K,
// 14 mol/dm3, which moves the conductivity by +1.8 % and -1.4 %.

TEST(HeliumConductivity, MatchesCheckValuesOutsideTheBlend) {
  HeliumStore h;
  int blended = 0;
  for (const Row& r : read_table("helium_conductivity_checks.tsv")) {
    const double T = r["T_K"], D = r["rho_mol_m3"] / 1000.0;
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    const HeliumConductivityParts p = helium_conductivity_parts(*h.fs, T, D);
    EXPECT_LE(rel(1e-3 * p.dilute, r["lambda0"]), 1e-13);
    EXPECT_LE(rel(1e-3 * p.excess, r["lambda_e"]), 1e-12);
    if (in_blend(T, D)) {
      ++blended;
      EXPECT_NEAR(1e-3 * p.critical, r["lambda_c"], 0.3 * r["lambda_c"]);
      continue;
    }
    EXPECT_NEAR(1e-3 * p.critical, r["lambda_c"], 1e-12 * r["lambda"]);
    EXPECT_LE(rel(1e-3 * *THCND(*h.fs, T, D), r["lambda"]), 1e-12);
  }
  EXPECT_EQ(blended, 2);
  EXPECT_TRUE(h.sink.lines.empty());
}

// The reference values' columns: every row inside the correlations'
// ranges (3.69 K to 900 K, to 95 MPa).  One row lies in the blend (5.30 K,
// 20.8 mol/dm3), where the conductivity is 3.4 % below theirs.

TEST(HeliumTransport, MatchesReferenceValues) {
  HeliumStore h;
  int blended = 0;
  for (const Row& r : read_table("helium_transport_state.tsv")) {
    const double T = r["T_K"], D = r["D_mol_dm3"];
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    EXPECT_LE(rel(*VISCTY(*h.fs, T, D), r["eta"]), 1e-13);
    const double lambda = 1e-3 * *THCND(*h.fs, T, D);
    if (in_blend(T, D)) {
      ++blended;
      EXPECT_LE(rel(lambda, r["lambda"]), 0.04);
    } else {
      EXPECT_LE(rel(lambda, r["lambda"]), 1e-12);
    }
  }
  EXPECT_EQ(blended, 1);
  EXPECT_TRUE(h.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// The blend.  The scaled equation that the compressibility is blended
// with describes the same fluid as the equation of state, so over the
// whole ellipse, on both sides of the critical isochore, the blended
// compressibility stays near the equation's: between 0.5 and 1.25 times
// it (the two put the critical point 5 mK apart).  Taking the scaling
// variable as (dT/dR)^(1/beta) and the exponent 2/beta in h(x) instead
// makes it up to 2500 times the equation's, and negative (no square root)
// over a fifth of the ellipse above Tc.

TEST(HeliumConductivity, BlendStaysNearTheEquationOfStateCompressibility) {
  HeliumStore h;
  int states = 0;
  for (double T = 4.2; T <= 6.25; T += 0.05) {
    SatTState sat{};
    if (T < h.fs->comp().TC) sat = SATT(*h.fs, 1, T);
    for (double D = 10.0; D <= 25.0; D += 0.25) {
      if (!in_blend(T, D)) continue;
      if (T < h.fs->comp().TC && D > 0.999 * sat.DV && D < 1.001 * sat.DL) continue;  // two phases
      SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
      ++states;
      const double critical = 1e-3 * helium_conductivity_parts(*h.fs, T, D).critical;
      ASSERT_TRUE(std::isfinite(critical));
      // The enhancement goes as the square root of the compressibility.
      const double ratio = critical / enhancement_with_eos_compressibility(*h.fs, T, D);
      EXPECT_GE(ratio * ratio, 0.5);
      EXPECT_LE(ratio * ratio, 1.25);
    }
  }
  EXPECT_GT(states, 100);
}

// On the correlation's critical isochore the scaling variable is infinite;
// the limit taken there joins the values on either side.
TEST(HeliumConductivity, CriticalIsochoreIsTheLimitOfItsNeighbours) {
  HeliumStore h;
  const double Dc = RHOC_HA / WM;
  for (double T : {5.2, 5.5, 6.0}) {
    SCOPED_TRACE("T = " + std::to_string(T) + " K");
    const double on = helium_conductivity(*h.fs, T, Dc);
    EXPECT_NEAR(on, helium_conductivity(*h.fs, T, Dc * (1.0 - 1e-9)), 1e-8 * on);
    EXPECT_NEAR(on, helium_conductivity(*h.fs, T, Dc * (1.0 + 1e-9)), 1e-8 * on);
  }
}

}  // namespace
}  // namespace norvante
