#include "eos/extended_residual.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace norvante {

namespace {

constexpr double GAUSSIAN = 1000.0;  // GAM of a critical-region Gaussian term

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

}  // namespace

bool extended_residual_supported(const FluidStore& fs) {
  const Component& c = fs.comp();
  if (c.IEOS == 10 || c.IEOS == 11) return true;
  if (c.IEOS != 1 && c.IEOS != 3) return false;
  int rows = 0;
  for (int k = 0; k < c.NTERM; ++k) {
    if (c.LL[k] < 0) return false;                          // no such exponent in the forms
    if (c.IEOS == 3 && c.GAM[k] > GAUSSIAN) return false;  // non-analytic terms
    if (c.IEOS == 3 && c.GAM[k] == GAUSSIAN) ++rows;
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
