// Methane viscosity (friction theory) and thermal conductivity (Friend, Ely
// and Ingham) against the check values of an independent implementation of
// the same publications on the same equation of state, and against the
// reference values' viscosity and conductivity columns.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/properties.hpp"
#include "support/shipped_fluid.hpp"
#include "transport/methane_transport.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {
namespace {

using testing_support::read_table;
using testing_support::Row;

double rel(double value, double ref) { return std::abs(value - ref) / std::abs(ref); }

struct MethaneStore {
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs = testing_support::shipped("Methane", sink);
};

// ---------------------------------------------------------------------------
// Viscosity: the same form on the same equation of state, so the values
// agree to rounding.  At zero density the friction terms vanish and the
// viscosity is the dilute-gas part alone.

TEST(MethaneViscosity, MatchesCheckValues) {
  MethaneStore m;
  for (const Row& r : read_table("methane_viscosity_checks.tsv")) {
    const double T = r["T_K"], D = r["rho_mol_m3"] / 1000.0;
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    EXPECT_LE(rel(methane_viscosity(*m.fs, T, D), r["eta"]), 1e-12);
    EXPECT_LE(rel(methane_viscosity(*m.fs, T, 0.0), r["eta0"]), 1e-13);
    EXPECT_LE(rel(*VISCTY(*m.fs, T, D), r["eta"]), 1e-12);
  }
  EXPECT_TRUE(m.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// Conductivity.  The check values take the critical enhancement's
// equation-of-state derivatives as the equation's reduced derivatives
// (delta_E alphar_delta, ... in delta_E = D/10.139128, tau_E = 190.564/T)
// multiplied by the correlation's delta = D/10.139 and tau = 190.55/T; we
// take (dP/dT)_D/(D R) and RT/(dP/dD)_T as they are, which is the
// publication's reduced form.  That mix is undone here: from our
// equation's (dP/dT)_D, (dP/dD)_T and Z the mixed X and compressibility
// denominator follow, and with them our enhancement becomes theirs.

constexpr double TC_FRIEND = 190.55, DC_FRIEND = 10.139;  // K, mol/dm3
constexpr double CHI_EXPONENT = 0.4681;

// Our critical enhancement turned into the one with mixed reducing values.
double mixed_critical(FluidStore& fs, double T, double D, double ours) {
  const Component& c = fs.comp();
  const double R = c.R;  // kJ/(mol K)
  const double a = PFNDA(fs, T, D) / (D * R * T) - 1.0;             // delta_E alphar_delta
  const double X = DPDT(fs, T, D) / (D * R);                        // 1 + a - b
  const double b = 1.0 + a - X;                                     // delta_E tau_E alphar_delta_tau
  const double den = DPDD1(fs, T, D) / (R * T);                     // 1 + 2a + cc
  const double cc = den - 1.0 - 2.0 * a;                            // delta_E^2 alphar_delta_delta
  const double fd = c.DC / DC_FRIEND, ft = TC_FRIEND / c.TC;  // delta/delta_E, tau/tau_E
  const double X_mixed = 1.0 + fd * a - fd * ft * b;
  const double den_mixed = 1.0 + 2.0 * fd * a + fd * fd * cc;
  const bool scaled = std::abs(1.0 - T / TC_FRIEND) < 0.03 && std::abs(1.0 - D / DC_FRIEND) < 0.03;
  const double chi_ratio = scaled ? 1.0 : std::pow(den / den_mixed, CHI_EXPONENT);
  return ours * (X_mixed / X) * (X_mixed / X) * chi_ratio;
}

// Our conductivity with the check values' mix of reducing values, mW/(m K).
double mixed_conductivity(FluidStore& fs, double T, double D) {
  const MethaneConductivityParts p = methane_conductivity_parts(fs, T, D);
  return p.dilute + p.residual + mixed_critical(fs, T, D, p.critical);
}

// How close our conductivity with the mix undone comes to theirs: to
// rounding, except on the vapour side below the critical temperature,
// where the residual part's saturated-vapour term differs by 1.4e-5 (its
// density reduced by the publication's critical density, theirs by the
// equation's), up to 3e-7 of the conductivity.
double residual_tolerance(double T, double D) { return T < TC_FRIEND && D < DC_FRIEND ? 3e-7 : 1e-9; }

TEST(MethaneConductivity, MatchesCheckValuesPartByPart) {
  MethaneStore m;
  for (const Row& r : read_table("methane_conductivity_checks.tsv")) {
    const double T = r["T_K"], D = r["rho_mol_m3"] / 1000.0;
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    const MethaneConductivityParts p = methane_conductivity_parts(*m.fs, T, D);
    EXPECT_LE(rel(p.viscosity, 1e-6 * (r["eta0_uPa_s"] + r["eta_r_uPa_s"])), 1e-13);
    EXPECT_LE(rel(p.dilute, r["lambda0_mW"]), 1e-12);
    // The vapour-side term is divided by the saturated vapour density over
    // the publication's critical density; the check values divide by the
    // equation's, 1.4e-5 higher.
    EXPECT_LE(rel(p.residual, r["lambda_r_mW"]), 1e-6);
    EXPECT_LE(rel(mixed_critical(*m.fs, T, D, p.critical), r["lambda_c_mW"]), 1e-9);
    // In all, ours differs by what the check values themselves give for the
    // change to the unmixed derivatives (up to 9e-5 near the critical point).
    const double lambda = 1e-3 * *THCND(*m.fs, T, D);
    EXPECT_LE(rel(lambda, r["lambda"]), 1.01 * r["rel_change"] + 1e-8);
    EXPECT_LE(rel(1e-3 * mixed_conductivity(*m.fs, T, D), r["lambda"]), residual_tolerance(T, D));
  }
  EXPECT_TRUE(m.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// The reference values' columns, every row inside both correlations'
// ranges (92.7 K to 572 K, to 95 MPa).  The viscosity agrees to rounding;
// the conductivity within 1e-6 except where the mix of reducing values
// matters (near the critical point: 6.6e-6 at 194.4 K, 8.46 mol/dm3), and
// with the mix undone within 1e-8 everywhere.

TEST(MethaneTransport, MatchesReferenceValues) {
  MethaneStore m;
  const auto rows = read_table("methane_transport_state.tsv");
  double worst_mixed = 0.0;
  for (const Row& r : rows) {
    const double T = r["T_K"], D = r["D_mol_dm3"];
    SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
    EXPECT_LE(rel(*VISCTY(*m.fs, T, D), r["eta"]), 1e-12);
    const double lambda = 1e-3 * *THCND(*m.fs, T, D);
    const double mixed = 1e-3 * mixed_conductivity(*m.fs, T, D);
    EXPECT_LE(rel(mixed, r["lambda"]), residual_tolerance(T, D));
    worst_mixed = std::max(worst_mixed, rel(lambda, mixed));
    if (rel(lambda, mixed) < 1e-7) EXPECT_LE(rel(lambda, r["lambda"]), 1e-6);
    else EXPECT_LE(rel(lambda, r["lambda"]), 1e-5);
  }
  // The rows reach the critical region, where the mix makes a difference.
  EXPECT_GT(worst_mixed, 1e-6);
  EXPECT_TRUE(m.sink.lines.empty());
}

// ---------------------------------------------------------------------------
// Near the critical point the enhancement comes from the scaling forms; it
// stays finite and positive on both sides of the critical isochore, on it,
// and across the edge of the scaled region.

TEST(MethaneConductivity, ScaledRegionIsFiniteAndJoinsTheOuterForm) {
  MethaneStore m;
  for (double T : {190.7, 191.5, 193.0, 195.9}) {
    for (double D : {0.975 * DC_FRIEND, 0.99 * DC_FRIEND, DC_FRIEND, 1.01 * DC_FRIEND, 1.025 * DC_FRIEND}) {
      SCOPED_TRACE("T = " + std::to_string(T) + " K, D = " + std::to_string(D) + " mol/dm3");
      const double critical = methane_conductivity_parts(*m.fs, T, D).critical;
      EXPECT_TRUE(std::isfinite(critical));
      EXPECT_GT(critical, 0.0);
    }
  }
  // Across |rho*| = 0.03 at 193 K the scaled and the equation-of-state
  // compressibilities meet within a few per cent (the enhancement goes as
  // its 0.4681 power).
  const double inside = methane_conductivity_parts(*m.fs, 193.0, 0.9701 * DC_FRIEND).critical;
  const double outside = methane_conductivity_parts(*m.fs, 193.0, 0.9699 * DC_FRIEND).critical;
  EXPECT_NEAR(inside, outside, 0.05 * outside);
}

}  // namespace
}  // namespace norvante
