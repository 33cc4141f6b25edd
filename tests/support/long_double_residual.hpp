#pragma once
// The residual Helmholtz energy of the active component in long double
// (64-bit significand): the same coefficients as the store's equation,
// summed with three more decimal digits, for measuring the rounding
// scatter of the double-precision saturation solve.  The standard form
// (EOS type 1), the critical-region form with Gaussian terms (type 3) and
// the cubic forms (types 10 and 11) only; long_double_supported tells.

#include <algorithm>
#include <cmath>

#include "store/fluid_store.hpp"

namespace norvante::testing_support {

struct LongDoubleDelta {
  long double A0 = 0, A1 = 0, A2 = 0;  // alpha_r, delta d/d delta, delta^2 d2/d delta2
};

inline bool long_double_supported(const FluidStore& fs) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return true;
  if (c.IEOS != 1 && c.IEOS != 3) return false;
  for (int k = 0; k < c.NTERM; ++k) {
    if (c.IEOS == 3 && c.GAM[k] > 1000.0) return false;  // non-analytic terms
  }
  return true;
}

// The cubic forms: alpha_r = -ln(1 - b rho) + [a_c/(R TC)] tau alpha(tau) L(rho),
// L = [ln(1 + c1 rho) - ln(1 + c2 rho)]/root, with the parameters of the
// published generalized forms (the SRK factor 1.574 at its single-precision
// value, as the program keeps it).
inline LongDoubleDelta long_double_cubic(const Component& c, long double tau, long double delta) {
  const long double RTC = static_cast<long double>(c.R) * c.TC, w = c.ACF;
  const bool pr = c.IEOS == 10;
  const long double u = pr ? 2 : 1, v = pr ? -1 : 0;
  const long double b = (pr ? 0.0778L : 0.08664L) * RTC / c.PC;
  const long double ac = (pr ? 0.45724L : 0.42748L) * RTC * RTC / c.PC;
  const long double kappa = pr ? 0.37464L + 1.54226L * w - 0.26992L * w * w
                               : 0.48L + static_cast<long double>(1.574F) * w - 0.176L * w * w;
  const long double rho = delta * c.DC;
  const long double root = std::sqrt(u * u - 4 * v) * b;
  const long double c1 = 0.5L * (u * b - root), c2 = 0.5L * (u * b + root);
  const long double sqrt_alpha = 1 + kappa * (1 - 1 / std::sqrt(tau));
  const long double factor = ac / RTC * tau * sqrt_alpha * sqrt_alpha;
  auto q = [&](long double k) { return k * rho / (1 + k * rho); };  // rho d/d rho of ln(1 + k rho)
  LongDoubleDelta r;
  r.A0 = -std::log1p(-b * rho) + factor * (std::log1p(c1 * rho) - std::log1p(c2 * rho)) / root;
  r.A1 = -q(-b) + factor * (q(c1) - q(c2)) / root;
  r.A2 = q(-b) * q(-b) + factor * (-q(c1) * q(c1) + q(c2) * q(c2)) / root;
  return r;
}

// alpha_r and its first two scaled delta derivatives at (tau, delta).
inline LongDoubleDelta long_double_residual(const FluidStore& fs, long double tau, long double delta) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return long_double_cubic(c, tau, delta);
  LongDoubleDelta r;
  const bool critical = c.IEOS == 3;
  int row = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    const long double n = c.CN[k], d = c.DI[k], t = c.TJ[k];
    const int l = c.LL[k];
    long double e = 0, e1 = 0, e2 = 0;  // exponent and its scaled delta derivatives
    if (critical && c.GAM[k] == 1000.0) {
      const long double a = fs.CRALF[static_cast<std::size_t>(row)], b = fs.CRBET[static_cast<std::size_t>(row)];
      const long double g = fs.CRGAM[static_cast<std::size_t>(row)], eps = fs.CRDEL[static_cast<std::size_t>(row)];
      ++row;
      const long double x = delta - eps;
      e = a * std::pow(x, static_cast<long double>(l)) + b * std::pow(tau - g, static_cast<long double>(l));
      e1 = l >= 1 ? a * l * std::pow(x, static_cast<long double>(l - 1)) * delta : 0.0L;
      e2 = l >= 2 ? a * l * (l - 1) * std::pow(x, static_cast<long double>(l - 2)) * delta * delta : 0.0L;
    } else if (critical || l != 0) {
      const long double gam = c.GAM[k];
      const long double dl = std::pow(delta, static_cast<long double>(l));
      e = gam * dl;
      e1 = l * gam * dl;
      e2 = l * (l - 1) * gam * dl;
    }
    const long double w = n * std::exp(d * std::log(delta) + t * std::log(tau) + e);
    // delta^m d^m/d delta^m of delta^d exp(e), over delta^d exp(e).
    const long double f1 = d + e1;
    const long double f2 = d * (d - 1) + 2 * d * e1 + e1 * e1 + e2;
    r.A0 += w;
    r.A1 += w * f1;
    r.A2 += w * f2;
  }
  return r;
}

// The pressure (MPa) at (T, D).
inline long double long_double_pressure(const FluidStore& fs, long double T, long double D) {
  const Component& c = fs.comp();
  return D * static_cast<long double>(c.R) * T * (1 + long_double_residual(fs, c.TC / T, D / c.DC).A1);
}

// The density at (T, P) by Newton in long double from D; false when it
// does not settle.
inline bool long_double_density(const FluidStore& fs, long double T, long double P, long double& D) {
  const Component& c = fs.comp();
  const long double RT = static_cast<long double>(c.R) * T;
  long double last = HUGE_VALL;
  for (int i = 0; i < 50; ++i) {
    const LongDoubleDelta r = long_double_residual(fs, c.TC / T, D / c.DC);
    const long double dD = (P / RT - D * (1 + r.A1)) / (1 + 2 * r.A1 + r.A2);
    D += dD;
    if (!(D > 0)) return false;
    const long double step = std::fabs(dD) / D;
    if (step <= 1e-18L || (step < 1e-8L && step > 0.1L * last)) return true;
    last = step;
  }
  return false;
}

// Equal pressures and Gibbs energies of liquid and vapour at T (K) by
// Newton in long double from (DL, DV), mol/dm3; false when it does not
// settle.
inline bool long_double_saturation(const FluidStore& fs, long double T, long double& DL, long double& DV) {
  const Component& c = fs.comp();
  const long double tau = c.TC / T;
  long double last = HUGE_VALL;
  for (int i = 0; i < 50; ++i) {
    const LongDoubleDelta L = long_double_residual(fs, tau, DL / c.DC);
    const LongDoubleDelta V = long_double_residual(fs, tau, DV / c.DC);
    // Reduced by R T: p = D (1 + A1), g = ln D + A0 + A1, dp/dD = 1 + 2 A1 + A2.
    const long double F1 = DL * (1 + L.A1) - DV * (1 + V.A1);
    const long double F2 = std::log(DL / DV) + L.A0 + L.A1 - V.A0 - V.A1;
    const long double pL = 1 + 2 * L.A1 + L.A2, pV = 1 + 2 * V.A1 + V.A2;
    const long double a = pL, b = -pV, cc = pL / DL, d = -pV / DV;
    const long double det = a * d - b * cc;
    const long double dDL = -(d * F1 - b * F2) / det;
    const long double dDV = -(a * F2 - cc * F1) / det;
    DL += dDL;
    DV += dDV;
    if (!(DL > DV && DV > 0)) return false;
    // Settled: at the floor, or no longer shrinking tenfold at the noise
    // of the long-double sums (near the critical point).
    const long double step = std::max(std::fabs(dDL) / DL, std::fabs(dDV) / DV);
    if (step <= 1e-18L || (step < 1e-8L && step > 0.1L * last)) return true;
    last = step;
  }
  return false;
}

}  // namespace norvante::testing_support
