#include "eos/properties.hpp"

#include <array>
#include <cmath>

#include "eos/ideal_gas.hpp"
#include "eos/ideal_part.hpp"
#include "eos/residual.hpp"
#include "eos/shared_pass.hpp"

namespace norvante {

namespace {

// The fixed small density of the zero-density limits, mol/dm3, and its
// reciprocal as the double nearest to 1e9 below.
constexpr double SMALL_DENSITY = 1e-09;
constexpr double INVERSE_SMALL_DENSITY = 999999999.9999999;

using OrderSet = std::array<double, SET_ORDERS>;

// Reduced state of the active fluid, with FUNDEQ's shared pass at that
// state: a new state evaluates every term once for all the property
// functions.  Where FUNDEQ has no shared pass (other forms, ideal-gas
// mode, a zero density, term-by-term mode) `set` is null and every order
// and every ideal-part derivative is asked on its own.
struct Reduced {
  double T, tau, delta;
  const OrderSet* set;
};

Reduced reduced(FluidStore& fs, double T, double D) {
  const Component& c = fs.comp();
  const double tau = c.TC / T, delta = D / c.DC;
  return {T, tau, delta, FUNDEQ_set(fs, tau, delta)};
}

// delta^m tau^n times the (m, n) derivative of alpha_r.
double F(FluidStore& fs, const Reduced& s, int m, int n) {
  const int i = set_index(m, n);
  if (i >= 0 && s.set != nullptr) return (*s.set)[static_cast<std::size_t>(i)];
  return FUNDEQ(fs, 1, n, m, s.tau, s.delta);
}

// Whether the ideal part comes from the heat-capacity integrals at T
// itself: with the shared pass, for the Cp0 types below 100.  (The
// functions of tau and delta recover T as TC/tau, which may differ from
// T in the last bit.)
bool ideal_from_integrals(const FluidStore& fs, const Reduced& s) {
  return s.set != nullptr && fs.comp().ICP0 < 100;
}

// tau d alpha_0/d tau.
double tau_a0t(FluidStore& fs, const Reduced& s) {
  if (!ideal_from_integrals(fs, s)) return s.tau * DALP01(fs, s.tau, s.delta);
  std::array<double, 3> computed;
  return (fs.comp().H0R + ideal_integrals(fs, s.T, computed)[1] - s.T) / s.T;
}

// tau^2 d2 alpha_0/d tau2.
double tau2_a0tt(FluidStore& fs, const Reduced& s) {
  if (!ideal_from_integrals(fs, s)) return s.tau * s.tau * DALP02(fs, s.tau, s.delta);
  std::array<double, 3> computed;
  return 1.0 - ideal_integrals(fs, s.T, computed)[0];
}

// alpha_0 at the state of density D.
double a0(FluidStore& fs, const Reduced& s, double D) {
  if (!ideal_from_integrals(fs, s)) return ALPHA0(fs, s.tau, s.delta);
  const Component& c = fs.comp();
  std::array<double, 3> computed;
  const std::array<double, 3>& I = ideal_integrals(fs, s.T, computed);
  return (c.H0R + I[1]) / s.T - (c.S0R + I[2]) + std::log(D * c.R * s.T / c.P0) + c.SMIX - 1.0;
}

// The isochoric and isobaric heat capacities, J/(mol K), and (dP/dD)_T,
// MPa dm3/mol, at a reduced state; shared by the functions that combine
// them.
double cv_at(FluidStore& fs, const Reduced& s) {
  const double artt = F(fs, s, 0, 2);
  return -1000.0 * fs.comp().R * (tau2_a0tt(fs, s) + artt);
}

double cp_at(FluidStore& fs, const Reduced& s, double cv) {
  const double ard = F(fs, s, 1, 0);
  const double ardd = F(fs, s, 2, 0);
  const double ardt = F(fs, s, 1, 1);
  const double num = 1.0 + ard - ardt;
  return cv + 1000.0 * fs.comp().R * num * num / (1.0 + 2.0 * ard + ardd);
}

double cp_at(FluidStore& fs, const Reduced& s) {
  const double cv = cv_at(fs, s);
  return cp_at(fs, s, cv);
}

double dpdd1_at(FluidStore& fs, const Reduced& s) {
  const double ard = F(fs, s, 1, 0);
  const double ardd = F(fs, s, 2, 0);
  return fs.comp().R * s.T * (1.0 + 2.0 * ard + ardd);
}

// A zero-density limit at T: the state of the fixed small density.
Reduced small_density(FluidStore& fs, double T) {
  const Component& c = fs.comp();
  const double tau = c.TC / T, delta = SMALL_DENSITY / c.DC;
  return {T, tau, delta, FUNDEQ_set(fs, tau, delta)};
}

}  // namespace

double PFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  return D * fs.comp().R * T * (1.0 + F(fs, s, 1, 0));
}

double ZFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  return 1.0 + F(fs, s, 1, 0);
}

double AFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double ar = F(fs, s, 0, 0);
  return 1000.0 * fs.comp().R * T * (a0(fs, s, D) + ar);
}

double GFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double ar = F(fs, s, 0, 0);
  const double ard = F(fs, s, 1, 0);
  return 1000.0 * fs.comp().R * T * (a0(fs, s, D) + ar + ard + 1.0);
}

double HFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double art = F(fs, s, 0, 1);
  const double ard = F(fs, s, 1, 0);
  return 1000.0 * fs.comp().R * T * (tau_a0t(fs, s) + art + ard + 1.0);
}

double UFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double art = F(fs, s, 0, 1);
  return 1000.0 * fs.comp().R * T * (tau_a0t(fs, s) + art);
}

double SFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double art = F(fs, s, 0, 1);
  const double ar = F(fs, s, 0, 0);
  const double ta0t = tau_a0t(fs, s);
  return 1000.0 * fs.comp().R * (ta0t + art - a0(fs, s, D) - ar);
}

double CVFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  return cv_at(fs, s);
}

double CPFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  return cp_at(fs, s);
}

double DPDD1(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  return dpdd1_at(fs, s);
}

double DPDT(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double ard = F(fs, s, 1, 0);
  const double ardt = F(fs, s, 1, 1);
  return fs.comp().R * D * (1.0 + ard - ardt);
}

double DPDD2(FluidStore& fs, double T, double D) {
  const Component& c = fs.comp();
  if (D == 0.0) {
    // The zero-density limit 2 R T B.
    const Reduced s = small_density(fs, T);
    return 2.0 * T * c.R * F(fs, s, 1, 0) * INVERSE_SMALL_DENSITY;
  }
  const Reduced s = reduced(fs, T, D);
  const double ard = F(fs, s, 1, 0);
  const double ardd = F(fs, s, 2, 0);
  const double arddd = F(fs, s, 3, 0);
  return T * c.R * (2.0 * ard + 4.0 * ardd + arddd) / D;
}

double FUGCOE(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double ar = F(fs, s, 0, 0);
  const double ard = F(fs, s, 1, 0);
  return std::exp(ar + ard) / (1.0 + ard);
}

double VIR2(FluidStore& fs, double T) {
  const Reduced s = small_density(fs, T);
  return F(fs, s, 1, 0) * INVERSE_SMALL_DENSITY;
}

double VIR3(FluidStore& fs, double T) {
  const Reduced s = small_density(fs, T);
  return F(fs, s, 2, 0) / (SMALL_DENSITY * SMALL_DENSITY);
}

double WFNDA(FluidStore& fs, double T, double D) {
  const Reduced s = reduced(fs, T, D);
  const double cv = cv_at(fs, s);
  const double cp = cp_at(fs, s, cv);
  const double ratio = cp / cv;
  const double X = dpdd1_at(fs, s) * 1000000.0 * ratio / fs.comp().WM;
  if (X < 0.0) {
    fs.message(" WFNDA: NEGATIVE ARGUMENT.");
    return 0.0;
  }
  return std::sqrt(X);
}

DerivedProperties PROPERTY(FluidStore& fs, double T, double D) {
  const double P = PFNDA(fs, T, D);
  const double W = WFNDA(fs, T, D);
  const double PD = DPDD1(fs, T, D);
  const double PT = DPDT(fs, T, D);
  const double CP = CPFNDA(fs, T, D);
  const Component& c = fs.comp();
  DerivedProperties out;
  const double Q = D != 0.0 ? (P / D) * 1000000.0 / c.WM : c.R * T * 1000000.0 / c.WM;
  out.KAPS = W * W / Q;
  out.KAPT = P != 0.0 ? (D / P) * PD : 1.0;
  out.BETA = D != 0.0 ? (PT / PD) / D : 1.0 / T;
  if (out.KAPS * P != 0.0) out.COMPS = 1.0 / (out.KAPS * P);
  out.BULKS = out.KAPS * P;
  if (P != 0.0) out.COMPT = 1.0 / (out.KAPT * P);
  out.BULKT = out.KAPT * P;
  if (D != 0.0) {
    out.XJT = (T * out.BETA - 1.0) / D / CP * 1000.0;
  } else {
    const double PD0 = DPDD1(fs, T, SMALL_DENSITY);
    const double PT0 = DPDT(fs, T, SMALL_DENSITY);
    out.XJT = (T * INVERSE_SMALL_DENSITY * PT0 / PD0 - 1.0) * INVERSE_SMALL_DENSITY / CP * 1000.0;
  }
  return out;
}

}  // namespace norvante
