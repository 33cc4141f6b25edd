#pragma once
// The residual Helmholtz energy of the active component in quadruple
// precision (__float128, 113-bit significand): the same coefficients as
// the store's equation, summed with some 34 decimal digits, as the
// reference for the saturation states close to the critical point, where
// the equal-Gibbs equations grow nearly dependent and a solve scatters by
// the rounding of its sums amplified a millionfold (1e-7 in double, 1e-10
// in long double at 1e-6 TC from the critical point); here that stays
// below 1e-25.  The standard form (EOS type 1), the critical-region form
// with Gaussian, non-analytic and modified Gaussian terms (type 3) and the
// cubic forms (types 10 and 11) only; quad_supported tells.

#include <quadmath.h>

#include <algorithm>

#include "store/fluid_store.hpp"

namespace norvante::testing_support {

__extension__ typedef __float128 Quad;

struct QuadDelta {
  Quad A0 = 0, A1 = 0, A2 = 0;  // alpha_r, delta d/d delta, delta^2 d2/d delta2
  // The sums of the terms' magnitudes in A0, A1, A2: what a sum in a
  // coarser precision rounds, where the terms cancel to a small value.
  Quad M0 = 0, M1 = 0, M2 = 0;
};

inline bool quad_supported(const FluidStore& fs) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return true;
  if (c.IEOS != 1 && c.IEOS != 3) return false;
  for (int k = 0; k < c.NTERM; ++k) {
    if (c.IEOS == 3 && c.GAM[k] > 1002.0) return false;  // no such term type
  }
  return true;
}

inline Quad integer_power(Quad x, int n) {
  Quad r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// |x| at least 1e-10 with its sign, as FUNDEQ guards the distances from
// the critical point of a non-analytic term.
inline Quad guarded(Quad x) {
  if (fabsq(x) < Quad(1e-10)) return signbitq(x) ? -Quad(1e-10) : Quad(1e-10);
  return x;
}

// A non-analytic term without its coefficient,
//   Delta^b delta^d tau^t exp(-C x^l - D y^l),  x = delta - 1, y = 1 - tau,
//   Delta = theta^2 + B (x^2)^a,  theta = A (x^2)^(1/(2 beta)) + y,
// and its scaled delta derivatives, from the derivatives in x of Delta
// written as the chain of its parts (independent of the program's jets).
inline QuadDelta quad_non_analytic(const FluidStore& fs, std::size_t row, Quad d, Quad t, int l, Quad tau, Quad delta) {
  const Quad b = fs.CRALF[row], beta = fs.CRBET[row], A = fs.CRGAM[row];
  const Quad C = fs.CRDEL[row], D = fs.CRETA[row], B = fs.CRID[row], a = fs.CRIT[row];
  const Quad x = guarded(delta - 1), y = guarded(1 - tau), x2 = x * x;
  // theta = A (x^2)^m + y with m = 1/(2 beta); d/dx (x^2)^m = 2 m x (x^2)^(m-1)
  const Quad m = 1 / (2 * beta);
  const Quad th = A * powq(x2, m) + y;
  const Quad th1 = A * 2 * m * x * powq(x2, m - 1);
  const Quad th2 = A * 2 * m * (2 * m - 1) * powq(x2, m - 1);
  const Quad q = B * powq(x2, a), q1 = B * 2 * a * x * powq(x2, a - 1), q2 = B * 2 * a * (2 * a - 1) * powq(x2, a - 1);
  const Quad Dl = th * th + q, Dl1 = 2 * th * th1 + q1, Dl2 = 2 * (th1 * th1 + th * th2) + q2;
  // psi = delta^d exp(-C x^l); psi'/psi and psi''/psi
  const Quad s1 = d / delta - C * l * integer_power(x, l - 1);
  const Quad s2 = s1 * s1 - d / (delta * delta) - (l >= 2 ? C * l * (l - 1) * integer_power(x, l - 2) : Quad(0));
  // F = Delta^b: F'/F, F''/F
  const Quad f1 = b * Dl1 / Dl, f2 = b * Dl2 / Dl + b * (b - 1) * (Dl1 / Dl) * (Dl1 / Dl);
  const Quad value = powq(Dl, b) * powq(delta, d) * powq(tau, t) * expq(-C * integer_power(x, l) - D * integer_power(y, l));
  QuadDelta r;
  r.A0 = value;
  r.A1 = value * delta * (f1 + s1);
  r.A2 = value * delta * delta * (f2 + 2 * f1 * s1 + s2);
  return r;
}

// The cubic forms: alpha_r = -ln(1 - b rho) + [a_c/(R TC)] tau alpha(tau) L(rho),
// L = [ln(1 + c1 rho) - ln(1 + c2 rho)]/root, with the parameters of the
// published generalized forms as the program forms them in double (the SRK
// factor 1.574 at its single-precision value).
inline QuadDelta quad_cubic(const Component& c, Quad tau, Quad delta) {
  const double RTC = c.R * c.TC, w = c.ACF;
  const bool pr = c.IEOS == 10;
  const Quad u = pr ? 2 : 1, v = pr ? -1 : 0;
  const Quad b = pr ? 0.0778 * RTC / c.PC : 0.08664 * RTC / c.PC;
  const Quad ac = pr ? 0.45724 * RTC * RTC / c.PC : 0.42748 * RTC * RTC / c.PC;
  const Quad kappa = pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.48 + static_cast<double>(1.574F) * w - 0.176 * w * w;
  const Quad rho = delta * c.DC;
  const Quad root = sqrtq(u * u - 4 * v) * b;
  const Quad c1 = (u * b - root) / 2, c2 = (u * b + root) / 2;
  const Quad sqrt_alpha = 1 + kappa * (1 - 1 / sqrtq(tau));
  const Quad factor = ac / RTC * tau * sqrt_alpha * sqrt_alpha;
  auto q = [&](Quad k) { return k * rho / (1 + k * rho); };  // rho d/d rho of ln(1 + k rho)
  QuadDelta r;
  r.A0 = -log1pq(-b * rho) + factor * (log1pq(c1 * rho) - log1pq(c2 * rho)) / root;
  r.A1 = -q(-b) + factor * (q(c1) - q(c2)) / root;
  r.A2 = q(-b) * q(-b) + factor * (-q(c1) * q(c1) + q(c2) * q(c2)) / root;
  r.M0 = fabsq(log1pq(-b * rho)) + fabsq(factor * (log1pq(c1 * rho) - log1pq(c2 * rho)) / root);
  r.M1 = fabsq(q(-b)) + fabsq(factor * (q(c1) - q(c2)) / root);
  r.M2 = q(-b) * q(-b) + fabsq(factor * (-q(c1) * q(c1) + q(c2) * q(c2)) / root);
  return r;
}

// alpha_r and its first two scaled delta derivatives at (tau, delta).
inline QuadDelta quad_residual(const FluidStore& fs, Quad tau, Quad delta) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return quad_cubic(c, tau, delta);
  QuadDelta r;
  const bool critical = c.IEOS == 3;
  const Quad ln_delta = logq(delta), ln_tau = logq(tau);
  std::size_t row = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    const Quad n = c.CN[k], d = c.DI[k], t = c.TJ[k];
    const int l = c.LL[k];
    Quad e = 0, e1 = 0, e2 = 0;  // exponent and its scaled delta derivatives
    if (critical && c.GAM[k] == 1001.0) {
      const QuadDelta f = quad_non_analytic(fs, row++, d, t, l, tau, delta);
      r.A0 += n * f.A0;
      r.A1 += n * f.A1;
      r.A2 += n * f.A2;
      r.M0 += fabsq(n * f.A0);
      r.M1 += fabsq(n * f.A1);
      r.M2 += fabsq(n * f.A2);
      continue;
    }
    if (critical && (c.GAM[k] == 1000.0 || c.GAM[k] == 1002.0)) {
      const Quad a = fs.CRALF[row], b = fs.CRBET[row];
      const Quad x = delta - fs.CRDEL[row], y = tau - fs.CRGAM[row];
      // tau part b y^l, or 1/(b y^l + ETA) for a modified Gaussian term
      const Quad tau_part = c.GAM[k] == 1000.0 ? b * integer_power(y, l) : 1 / (b * integer_power(y, l) + fs.CRETA[row]);
      ++row;
      e = a * integer_power(x, l) + tau_part;
      if (l >= 1) e1 = a * l * integer_power(x, l - 1) * delta;
      if (l >= 2) e2 = a * l * (l - 1) * integer_power(x, l - 2) * delta * delta;
    } else if (critical || l != 0) {
      const Quad gam = c.GAM[k];
      const Quad dl = integer_power(delta, l);
      e = gam * dl;
      e1 = l * gam * dl;
      e2 = l * (l - 1) * gam * dl;
    }
    const Quad w = n * expq(d * ln_delta + t * ln_tau + e);
    // delta^m d^m/d delta^m of delta^d exp(e), over delta^d exp(e).
    r.A0 += w;
    r.A1 += w * (d + e1);
    r.A2 += w * (d * (d - 1) + 2 * d * e1 + e1 * e1 + e2);
    r.M0 += fabsq(w);
    r.M1 += fabsq(w * (d + e1));
    r.M2 += fabsq(w * (d * (d - 1) + 2 * d * e1 + e1 * e1 + e2));
  }
  return r;
}

// The pressure (MPa) at (T, D).
inline Quad quad_pressure(const FluidStore& fs, Quad T, Quad D) {
  const Component& c = fs.comp();
  return D * c.R * T * (1 + quad_residual(fs, c.TC / T, D / c.DC).A1);
}

inline bool settled(Quad step, Quad last) { return step <= Quad(1e-24) || (step < Quad(1e-8) && step > last / 10); }

// The density at (T, P) by Newton from D; false when it does not settle.
inline bool quad_density(const FluidStore& fs, Quad T, Quad P, Quad& D) {
  const Component& c = fs.comp();
  const Quad RT = c.R * T;
  Quad last = 1;
  for (int i = 0; i < 50; ++i) {
    const QuadDelta r = quad_residual(fs, c.TC / T, D / c.DC);
    const Quad dD = (P / RT - D * (1 + r.A1)) / (1 + 2 * r.A1 + r.A2);
    D += dD;
    if (!(D > 0)) return false;
    const Quad step = fabsq(dD / D);
    if (settled(step, last)) return true;
    last = step;
  }
  return false;
}

// Equal pressures and Gibbs energies of liquid and vapour at T (K) by
// Newton from (DL, DV), mol/dm3; false when it does not settle.
inline bool quad_saturation(const FluidStore& fs, Quad T, Quad& DL, Quad& DV) {
  const Component& c = fs.comp();
  const Quad tau = c.TC / T;
  Quad last = 1;
  for (int i = 0; i < 50; ++i) {
    const QuadDelta L = quad_residual(fs, tau, DL / c.DC);
    const QuadDelta V = quad_residual(fs, tau, DV / c.DC);
    // Reduced by R T: p = D (1 + A1), g = ln D + A0 + A1, dp/dD = 1 + 2 A1 + A2.
    const Quad F1 = DL * (1 + L.A1) - DV * (1 + V.A1);
    const Quad F2 = logq(DL / DV) + L.A0 + L.A1 - V.A0 - V.A1;
    const Quad pL = 1 + 2 * L.A1 + L.A2, pV = 1 + 2 * V.A1 + V.A2;
    const Quad a = pL, b = -pV, cc = pL / DL, d = -pV / DV;
    const Quad det = a * d - b * cc;
    const Quad dDL = -(d * F1 - b * F2) / det;
    const Quad dDV = -(a * F2 - cc * F1) / det;
    DL += dDL;
    DV += dDV;
    if (!(DL > DV && DV > 0)) return false;
    const Quad step = std::max(fabsq(dDL / DL), fabsq(dDV / DV));
    if (settled(step, last)) return true;
    last = step;
  }
  return false;
}

}  // namespace norvante::testing_support
