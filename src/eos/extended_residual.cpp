#include "eos/extended_residual.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace norvante {

namespace {

constexpr double GAUSSIAN = 1000.0;           // GAM of a critical-region Gaussian term
constexpr double NON_ANALYTIC = 1001.0;       // GAM of a non-analytic term
constexpr double MODIFIED_GAUSSIAN = 1002.0;  // GAM of a modified Gaussian term

// The cubic forms: alpha_r = -ln(1 - b rho) + [a_c/(R TC)] tau alpha(tau) L(rho),
// L = [ln(1 + c1 rho) - ln(1 + c2 rho)]/root.  The parameters are formed
// in double precision as FUNDEQ forms them (the SRK factor 1.574 at its
// single-precision value), so that both sum the same equation.
ExtendedResidual cubic(const Component& c, long double tau, long double delta) {
  const double RTC = c.R * c.TC, w = c.ACF;
  const bool pr = c.IEOS == 10;
  const long double u = pr ? 2 : 1, v = pr ? -1 : 0;
  const long double b = pr ? 0.0778 * RTC / c.PC : 0.08664 * RTC / c.PC;
  const long double ac = pr ? 0.45724 * RTC * RTC / c.PC : 0.42748 * RTC * RTC / c.PC;
  const long double kappa = pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w
                               : 0.48 + static_cast<double>(1.574F) * w - 0.176 * w * w;
  const long double rho = delta * c.DC;  // mol/dm3
  const long double root = std::sqrt(u * u - 4 * v) * b;
  const long double c1 = 0.5L * (u * b - root), c2 = 0.5L * (u * b + root);
  const long double sqrt_alpha = 1 + kappa * (1 - 1 / std::sqrt(tau));
  const long double factor = ac / static_cast<long double>(RTC) * tau * sqrt_alpha * sqrt_alpha;
  auto q = [&](long double k) { return k * rho / (1 + k * rho); };  // rho d/d rho of ln(1 + k rho)
  ExtendedResidual r;
  r.A0 = -std::log1p(-b * rho) + factor * (std::log1p(c1 * rho) - std::log1p(c2 * rho)) / root;
  r.A1 = -q(-b) + factor * (q(c1) - q(c2)) / root;
  r.A2 = q(-b) * q(-b) + factor * (-q(c1) * q(c1) + q(c2) * q(c2)) / root;
  return r;
}

// x^n for the small integer exponents of the terms (n >= 0).
long double integer_power(long double x, int n) {
  long double r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// |x| at least 1e-10, keeping its sign (a negative zero is negative), as
// FUNDEQ guards the distances from the critical point of a non-analytic
// term, which is singular there.
long double guarded(long double x) {
  if (std::fabs(x) < 1e-10L) return std::signbit(x) ? -1e-10L : 1e-10L;
  return x;
}

// The delta factor of a non-analytic term at fixed tau, over its weight:
//   Delta^b delta^d exp(-C x^l),  x = delta - 1,
//   theta = A |x|^(1/beta) + y,  Delta = theta^2 + B (x^2)^a,  y = 1 - tau,
// with its first two scaled delta derivatives.  The derivatives are those
// of the product of Delta^b and delta^d exp(-C x^l), written out.
ExtendedResidual non_analytic_delta(const FluidStore& fs, std::size_t row, long double d, int l,
                                    long double delta, long double y) {
  const long double b = fs.CRALF[row], beta = fs.CRBET[row], A = fs.CRGAM[row];
  const long double C = fs.CRDEL[row], B = fs.CRID[row], a = fs.CRIT[row];
  const long double x = guarded(delta - 1), ax = std::fabs(x), s = x < 0 ? -1 : 1;
  const long double p = 1 / beta;
  // theta and its x derivatives
  const long double P0 = std::pow(ax, p), P1 = p * P0 / ax * s, P2 = p * (p - 1) * P0 / (ax * ax);
  const long double th = A * P0 + y, th1 = A * P1, th2 = A * P2;
  // B (x^2)^a and its x derivatives
  const long double Q0 = std::pow(ax, 2 * a), Q1 = 2 * a * Q0 / ax * s, Q2 = 2 * a * (2 * a - 1) * Q0 / (ax * ax);
  const long double D0 = th * th + B * Q0, D1 = 2 * th * th1 + B * Q1, D2 = 2 * th1 * th1 + 2 * th * th2 + B * Q2;
  const long double r1 = D1 / D0, r2 = D2 / D0;
  const long double f1 = delta * b * r1;                                // delta d/d delta of Delta^b, over it
  const long double f2 = delta * delta * (b * r2 + b * (b - 1) * r1 * r1);  // delta^2 d2/d delta2, over it
  const long double e1 = l >= 1 ? -C * l * integer_power(x, l - 1) * delta : 0;
  const long double e2 = l >= 2 ? -C * l * (l - 1) * integer_power(x, l - 2) * delta * delta : 0;
  const long double g1 = d + e1, g2 = d * (d - 1) + 2 * d * e1 + e1 * e1 + e2;
  ExtendedResidual r;
  r.A0 = std::pow(D0, b) * std::pow(delta, d) * std::exp(-C * integer_power(x, l));
  r.A1 = r.A0 * (f1 + g1);
  r.A2 = r.A0 * (f2 + 2 * f1 * g1 + g2);
  return r;
}

bool critical_row_term(double gam) { return gam == GAUSSIAN || gam == NON_ANALYTIC || gam == MODIFIED_GAUSSIAN; }

}  // namespace

bool extended_residual_supported(const FluidStore& fs) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return true;
  if (c.IEOS != 1 && c.IEOS != 3) return false;
  int rows = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    if (c.LL[k] < 0) return false;                          // no such exponent in the forms
    if (c.IEOS == 3 && c.GAM[k] > MODIFIED_GAUSSIAN) return false;  // no such term type
    if (c.IEOS == 3 && critical_row_term(c.GAM[k])) ++rows;
  }
  return rows <= MAX_CRIT_TERMS;
}

ExtendedIsotherm::ExtendedIsotherm(const FluidStore& fs, long double tau) : fs_(fs), tau_(tau) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return;
  const bool critical = c.IEOS == 3;
  const long double ln_tau = std::log(tau);
  std::size_t row = 0;  // rows of the critical-region table, in term order
  terms_.reserve(static_cast<std::size_t>(c.NTERM));
  for (int k = 0; k < c.NTERM; ++k) {
    Term term;
    term.d = c.DI[k];
    term.l = c.LL[k];
    if (c.DI[k] >= 0.0 && c.DI[k] <= 32.0 && c.DI[k] == std::floor(c.DI[k])) term.integer_d = static_cast<int>(c.DI[k]);
    long double e = 0;  // the tau part of a Gaussian exponent
    if (critical && c.GAM[k] == GAUSSIAN) {
      e = fs.CRBET[row] * integer_power(tau - fs.CRGAM[row], term.l);
      term.row = static_cast<int>(row++);
    } else if (critical && c.GAM[k] == MODIFIED_GAUSSIAN) {
      // the tau part 1/(BET (tau - GAM)^l + ETA), the delta part a Gaussian's
      e = 1 / (fs.CRBET[row] * integer_power(tau - fs.CRGAM[row], term.l) + fs.CRETA[row]);
      term.row = static_cast<int>(row++);
    } else if (critical && c.GAM[k] == NON_ANALYTIC) {
      // n tau^t exp(-D y^l) in the weight; Delta^b and the rest per density
      const long double y = guarded(1 - tau);
      e = -fs.CRETA[row] * integer_power(y, term.l);
      term.y = y;
      term.non_analytic = true;
      term.row = static_cast<int>(row++);
    } else if (critical || term.l != 0) {
      // exp(GAM delta^l); in the critical-region form also for l = 0
      std::size_t g = 0;
      while (g < groups_.size() && !(groups_[g].gam == c.GAM[k] && groups_[g].l == term.l)) ++g;
      if (g == groups_.size()) groups_.push_back({c.GAM[k], term.l});
      term.group = static_cast<int>(g);
    }
    term.weight = c.CN[k] * std::exp(static_cast<long double>(c.TJ[k]) * ln_tau + e);
    terms_.push_back(term);
  }
}

ExtendedResidual ExtendedIsotherm::at(long double delta) const {
  const Component& c = fs_.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return cubic(c, tau_, delta);
  // The exponentials exp(GAM delta^l) of the groups, with GAM delta^l.
  constexpr std::size_t MAX_GROUPS = 64;
  std::array<long double, MAX_GROUPS> group_exp{}, group_x{};
  const std::size_t groups = std::min(groups_.size(), MAX_GROUPS);
  for (std::size_t g = 0; g < groups; ++g) {
    group_x[g] = groups_[g].gam * integer_power(delta, groups_[g].l);
    group_exp[g] = std::exp(group_x[g]);
  }
  const long double ln_delta = std::log(delta);
  ExtendedResidual r;
  for (const Term& term : terms_) {
    const int l = term.l;
    long double factor = 0, e1 = 0, e2 = 0;  // exp(e) and the scaled delta derivatives of e
    if (term.non_analytic) {
      const ExtendedResidual f = non_analytic_delta(fs_, static_cast<std::size_t>(term.row), term.d, l, delta, term.y);
      r.A0 += term.weight * f.A0;
      r.A1 += term.weight * f.A1;
      r.A2 += term.weight * f.A2;
      continue;
    }
    if (term.row >= 0) {
      // exp(alpha (delta - eps)^l), its tau part in the weight
      const auto row = static_cast<std::size_t>(term.row);
      const long double a = fs_.CRALF[row], x = delta - fs_.CRDEL[row];
      factor = std::exp(a * integer_power(x, l));
      if (l >= 1) e1 = a * l * integer_power(x, l - 1) * delta;
      if (l >= 2) e2 = a * l * (l - 1) * integer_power(x, l - 2) * delta * delta;
    } else if (term.group >= 0 && static_cast<std::size_t>(term.group) < groups) {
      const auto g = static_cast<std::size_t>(term.group);
      factor = group_exp[g];
      e1 = l * group_x[g];
      e2 = l * (l - 1) * group_x[g];
    } else if (term.group >= 0) {
      const long double x = groups_[static_cast<std::size_t>(term.group)].gam * integer_power(delta, l);
      factor = std::exp(x);
      e1 = l * x;
      e2 = l * (l - 1) * x;
    } else {
      factor = 1;
    }
    const long double power = term.integer_d >= 0 ? integer_power(delta, term.integer_d) : std::exp(term.d * ln_delta);
    const long double w = term.weight * power * factor;
    // delta^m d^m/d delta^m of delta^d exp(e), over delta^d exp(e).
    const long double d = term.d;
    r.A0 += w;
    r.A1 += w * (d + e1);
    r.A2 += w * (d * (d - 1) + 2 * d * e1 + e1 * e1 + e2);
  }
  return r;
}

ExtendedResidual extended_residual(const FluidStore& fs, long double tau, long double delta) {
  return ExtendedIsotherm(fs, tau).at(delta);
}

}  // namespace norvante
