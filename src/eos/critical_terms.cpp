// The critical-region form of the residual Helmholtz energy: the ordinary
// terms of the standard form (each with the factor exp(GAM delta^l), for
// l = 0 too), Gaussian bell-shaped terms (GAM = 1000) and non-analytic terms
// (GAM = 1001) built on the distance function Delta^b, and modified
// Gaussian terms (GAM = 1002) whose tau part is 1/(BET (tau - GAM)^l + ETA)
// instead of BET (tau - GAM)^l.  The n-th special term of the list takes
// row n of the critical-region table.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "eos/powers.hpp"
#include "eos/residual.hpp"
#include "eos/shared_pass.hpp"
#include "eos/term_factors.hpp"

namespace norvante {

namespace {

using norvante::ipow;  // the integer power of a double, beside that of a jet

constexpr double GAUSSIAN = 1000.0;
constexpr double NON_ANALYTIC = 1001.0;
constexpr double MODIFIED_GAUSSIAN = 1002.0;

// ------------------------------------------------------------------ jets
//
// A non-analytic term is a product of real powers of functions of both
// delta and tau, so its derivatives are not separable.  They are taken
// exactly with truncated bivariate Taylor series: c[i][j] is the
// coefficient of h^i k^j for delta = delta0 + h, tau = tau0 + k, kept up to
// third order in each variable.
struct Jet {
  double c[4][4] = {};

  static Jet constant(double value) {
    Jet j;
    j.c[0][0] = value;
    return j;
  }
  static Jet delta_variable(double value) {  // delta0 + h
    Jet j = constant(value);
    j.c[1][0] = 1.0;
    return j;
  }
  static Jet tau_variable(double value) {  // tau0 + k
    Jet j = constant(value);
    j.c[0][1] = 1.0;
    return j;
  }
};

Jet operator+(const Jet& a, const Jet& b) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.c[i][j] = a.c[i][j] + b.c[i][j];
  return r;
}

Jet operator*(double s, const Jet& a) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.c[i][j] = s * a.c[i][j];
  return r;
}

Jet operator*(const Jet& a, const Jet& b) {
  Jet r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (a.c[i][j] == 0.0) continue;
      for (int p = 0; i + p < 4; ++p)
        for (int q = 0; j + q < 4; ++q) r.c[i + p][j + q] += a.c[i][j] * b.c[p][q];
    }
  return r;
}

// exp(a) = e^a0 * sum of u^n/n!, u = a - a0 (no constant term, so u^7 = 0).
Jet exp(const Jet& a) {
  Jet u = a;
  u.c[0][0] = 0.0;
  Jet sum = Jet::constant(1.0);
  Jet term = Jet::constant(1.0);
  for (int n = 1; n <= 6; ++n) {
    term = (1.0 / n) * (term * u);
    sum = sum + term;
  }
  return std::exp(a.c[0][0]) * sum;
}

// log(a) = ln a0 + log(1 + v), v = (a - a0)/a0; needs a0 > 0.
Jet log(const Jet& a) {
  Jet v = (1.0 / a.c[0][0]) * a;
  v.c[0][0] = 0.0;
  Jet sum;
  Jet power = Jet::constant(1.0);
  for (int n = 1; n <= 6; ++n) {
    power = power * v;
    sum = sum + (((n % 2) != 0 ? 1.0 : -1.0) / n) * power;
  }
  sum.c[0][0] = std::log(a.c[0][0]);
  return sum;
}

Jet pow(const Jet& a, double exponent) { return exp(exponent * log(a)); }

Jet ipow(const Jet& a, int n) {
  Jet r = Jet::constant(1.0);
  for (int i = 0; i < n; ++i) r = r * a;
  return r;
}

// |x| at least 1e-10, keeping the sign of x (a negative zero is negative):
// the non-analytic terms are singular at the critical point itself.
double guarded(double x) {
  if (std::fabs(x) < 1e-10) return std::signbit(x) ? -1e-10 : 1e-10;
  return x;
}

}  // namespace

// The non-analytic term without its coefficient, every order from jets:
//   Delta^b delta^d tau^t exp(-C x^l - D y^l),
//   x = delta - 1, y = 1 - tau, theta = A |x|^(1/beta) + y,
//   Delta = theta^2 + B (x^2)^a.
void non_analytic_derivatives_jet(const Component& comp, const FluidStore& fs, int k, int row, double TAU, double DEL,
                              std::array<double, 16>& out) {
  const double b = fs.CRALF[row], beta = fs.CRBET[row], A = fs.CRGAM[row];
  const double C = fs.CRDEL[row], D = fs.CRETA[row], B = fs.CRID[row], a = fs.CRIT[row];
  const int l = comp.LL[k];
  const double x0 = guarded(DEL - 1.0);
  const double y0 = guarded(1.0 - TAU);
  const double sign = x0 < 0.0 ? -1.0 : 1.0;

  const Jet delta = Jet::delta_variable(DEL);
  const Jet tau = Jet::tau_variable(TAU);
  Jet x = Jet::delta_variable(x0);
  Jet y = Jet::constant(y0);
  y.c[0][1] = -1.0;

  const Jet theta = A * pow(sign * x, 1.0 / beta) + y;
  const Jet Delta = theta * theta + B * pow(x * x, a);
  const Jet exponent = comp.DI[k] * log(delta) + comp.TJ[k] * log(tau) + (-C) * ipow(x, l) + (-D) * ipow(y, l);
  const Jet term = pow(Delta, b) * exp(exponent);

  static constexpr double factorial[4] = {1.0, 1.0, 2.0, 6.0};
  for (int m = 0; m < 4; ++m)
    for (int n = 0; n < 4; ++n)
      out[static_cast<std::size_t>(4 * m + n)] =
          term.c[m][n] * factorial[m] * factorial[n] * norvante::ipow(DEL, m) * norvante::ipow(TAU, n);
}

namespace {

// The six orders of total order up to two written out.  The term is
//   W = Delta^b G,  G = delta^d tau^t exp(-C x^l - D y^l),
// G separable, so each scaled order is a sum of products of the scaled
// derivatives of Delta^b (over Delta^b: phi) and those of the delta and
// tau factors of G (over G: g and h).  Writes slots 0, 4, 1, 8, 5, 2 of out
// (orders 00, 10, 01, 20, 11, 02) only.  Delta itself is a polynomial in
// theta and |x|^(2a); its derivatives over Delta (r) carry the singular
// part, so Delta^b and G are formed once, as one exponential.
void non_analytic_shared_orders(const Component& comp, const FluidStore& fs, int k, int row, double TAU, double DEL,
                                std::array<double, 16>& out) {
  const double b = fs.CRALF[row], beta = fs.CRBET[row], A = fs.CRGAM[row];
  const double C = fs.CRDEL[row], D = fs.CRETA[row], B = fs.CRID[row], a = fs.CRIT[row];
  const int l = comp.LL[k];
  const double d = comp.DI[k], t = comp.TJ[k];
  const double x = guarded(DEL - 1.0);
  const double y = guarded(1.0 - TAU);
  const double ax = std::fabs(x);

  // theta = A |x|^(1/beta) + y and B |x|^(2a), with their x derivatives
  // (d/dx |x|^p = p |x|^p / x); theta falls with tau at unit rate.
  const double p = 1.0 / beta;
  const double P0 = std::pow(ax, p);
  const double theta = A * P0 + y;
  const double theta_x = A * p * P0 / x;
  const double theta_xx = A * p * (p - 1.0) * P0 / (x * x);
  const double Q0 = B * std::pow(ax, 2.0 * a);
  const double Q_x = 2.0 * a * Q0 / x;
  const double Q_xx = 2.0 * a * (2.0 * a - 1.0) * Q0 / (x * x);

  // Delta and its derivatives over it (delta and x differ by a constant).
  const double Delta = theta * theta + Q0;
  const double r_d = (2.0 * theta * theta_x + Q_x) / Delta;
  const double r_dd = (2.0 * theta_x * theta_x + 2.0 * theta * theta_xx + Q_xx) / Delta;
  const double r_t = -2.0 * theta / Delta;
  const double r_tt = 2.0 / Delta;
  const double r_dt = -2.0 * theta_x / Delta;

  // Scaled derivatives of Delta^b over it: f' = b Delta^(b-1),
  // f'' = b (b-1) Delta^(b-2), by the chain rule.
  const double bb1 = b * (b - 1.0);
  const double phi10 = DEL * b * r_d;
  const double phi01 = TAU * b * r_t;
  const double phi20 = DEL * DEL * (bb1 * r_d * r_d + b * r_dd);
  const double phi11 = DEL * TAU * (bb1 * r_d * r_t + b * r_dt);
  const double phi02 = TAU * TAU * (bb1 * r_t * r_t + b * r_tt);

  // The scaled delta derivatives of delta^d exp(-C x^l) and the tau ones of
  // tau^t exp(-D y^l), over them (y = 1 - tau: each tau derivative of the
  // exponent changes sign).
  const double e1 = l >= 1 ? -C * l * ipow(x, l - 1) * DEL : 0.0;
  const double e2 = l >= 2 ? -C * l * (l - 1) * ipow(x, l - 2) * DEL * DEL : 0.0;
  const double f1 = l >= 1 ? D * l * ipow(y, l - 1) * TAU : 0.0;
  const double f2 = l >= 2 ? -D * l * (l - 1) * ipow(y, l - 2) * TAU * TAU : 0.0;
  const double g1 = d + e1, g2 = d * (d - 1.0) + 2.0 * d * e1 + e1 * e1 + e2;
  const double h1 = t + f1, h2 = t * (t - 1.0) + 2.0 * t * f1 + f1 * f1 + f2;

  const double W = std::exp(b * std::log(Delta) + d * std::log(DEL) + t * std::log(TAU) - C * ipow(x, l) -
                            D * ipow(y, l));
  out[0] = W;
  out[4] = W * (phi10 + g1);
  out[1] = W * (phi01 + h1);
  out[8] = W * (phi20 + 2.0 * phi10 * g1 + g2);
  out[5] = W * (phi11 + phi10 * h1 + phi01 * g1 + g1 * h1);
  out[2] = W * (phi02 + 2.0 * phi01 * h1 + h2);
}

}  // namespace

void non_analytic_derivatives(const Component& comp, const FluidStore& fs, int k, int row, double TAU, double DEL,
                              std::array<double, 16>& out, NonAnalyticOrders orders) {
  if (orders == NonAnalyticOrders::all) {
    non_analytic_derivatives_jet(comp, fs, k, row, TAU, DEL, out);
  } else {
    // Not evaluated: a quiet NaN shows any use before the rest is filled in.
    out.fill(std::numeric_limits<double>::quiet_NaN());
  }
  // The six of the shared pass in closed form in either case, so that the
  // pass and the term-by-term sums share their values.
  non_analytic_shared_orders(comp, fs, k, row, TAU, DEL, out);
}

namespace {

// Per-term values at a new (delta, tau, slot), one exponential per term.
// The delta and tau factors of a power or exponential term k of weight
// CN delta^d tau^t exp(GAM delta^l), with X = l GAM delta^l: the scaled
// derivatives of orders 0 to 3 are the weight times these.
void store_power_factors(CriticalCache& cc, int k, double weight, double d, double t, double L, double X) {
  cc.WDFAC[0][k] = weight;
  cc.WDFAC[1][k] = weight * (d + X);
  cc.WDFAC[2][k] = weight * (d * (d - 1.0) + X * (L - 1.0 + 2.0 * d + X));
  cc.WDFAC[3][k] = weight * (d * (d - 1.0) * (d - 2.0) +
                             X * (3.0 * d * (d - 2.0 + L) + (L - 1.0) * (L - 2.0) + 3.0 * X * (L - 1.0 + d) + X * X));
  cc.TFAC[0][k] = 1.0;
  cc.TFAC[1][k] = t;
  cc.TFAC[2][k] = t * (t - 1.0);
  cc.TFAC[3][k] = t * (t - 1.0) * (t - 2.0);
}

void refresh_critical(FluidStore& fs, double TAU, double DEL) {
  ResidualCache& rc = fs.residual_cache;
  CriticalCache& cc = fs.critical_cache;
  const Component& comp = fs.comp();
  rc.DERFLG = "0000000000000000";
  const double ln_delta = std::log(DEL);
  const double ln_tau = std::log(TAU);
  int row = 0;  // rows of the critical-region table, in term order
  cc.NNA = 0;
  for (int k = 0; k < comp.NTERM; ++k) {
    const double d = comp.DI[k], t = comp.TJ[k];
    const int l = comp.LL[k];
    double expa = 0.0, expb = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;  // delta^n d^n/d delta^n of the delta part of the exponent
    double b1 = 0.0, b2 = 0.0, b3 = 0.0;  // tau^n d^n/d tau^n of its tau part
    if (comp.GAM[k] == GAUSSIAN && row < MAX_CRIT_TERMS) {
      const double xd = DEL - fs.CRDEL[row];
      const double xt = TAU - fs.CRGAM[row];
      expa = fs.CRALF[row] * ipow(xd, l);
      expb = fs.CRBET[row] * ipow(xt, l);
      shifted_power_derivatives(fs.CRALF[row], l, DEL, xd, a1, a2, a3);
      shifted_power_derivatives(fs.CRBET[row], l, TAU, xt, b1, b2, b3);
      ++row;
    } else if (comp.GAM[k] == MODIFIED_GAUSSIAN && row < MAX_CRIT_TERMS) {
      const double xd = DEL - fs.CRDEL[row];
      const double xt = TAU - fs.CRGAM[row];
      expa = fs.CRALF[row] * ipow(xd, l);
      shifted_power_derivatives(fs.CRALF[row], l, DEL, xd, a1, a2, a3);
      expb = reciprocal_shifted_power(fs.CRBET[row], fs.CRETA[row], l, TAU, xt, b1, b2, b3);
      ++row;
    } else if (comp.GAM[k] == NON_ANALYTIC && row < MAX_CRIT_TERMS) {
      non_analytic_derivatives(comp, fs, k, row, TAU, DEL, cc.NADER[static_cast<std::size_t>(cc.NNA)],
                               NonAnalyticOrders::all);
      cc.NATERM[static_cast<std::size_t>(cc.NNA++)] = k;
      for (int n = 0; n < 4; ++n) cc.WDFAC[n][k] = 0.0;
      ++row;
      continue;
    } else {
      // An ordinary term: the delta factors are the polynomials of the
      // standard form in X = l GAM delta^l, and the tau factors those of
      // the plain power tau^t (for l = 0 only the factor exp(GAM) remains).
      expa = comp.GAM[k] * ipow(DEL, l);
      const double X = l * expa;
      const double weight = comp.CN[k] * std::exp(d * ln_delta + t * ln_tau + expa);
      const double L = l;
      rc.EXPA[k] = expa;
      store_power_factors(cc, k, weight, d, t, L, X);
      continue;
    }
    // A Gaussian or modified Gaussian term.
    rc.EXPA[k] = expa;
    const double weight = comp.CN[k] * std::exp(d * ln_delta + t * ln_tau + expa + expb);
    const std::array<double, 4> f = power_exp_factors(d, a1, a2, a3);
    const std::array<double, 4> g = power_exp_factors(t, b1, b2, b3);
    for (int n = 0; n < 4; ++n) {
      cc.WDFAC[n][k] = weight * f[n];
      cc.TFAC[n][k] = g[n];
    }
  }
  rc.DELOLD = DEL;
  rc.TAUOLD = TAU;
  rc.ICOMPOLD = fs.ICOMP;
  rc.BYTERM = true;
  rc.SETOK = false;
  cc.FACOK = true;
}

// The derivative factors of every order from the per-term values of the
// shared pass (EXPT without its coefficient, EXPA), for the orders outside
// the six of the pass.  The non-analytic terms have no factors here: the
// pass left their six orders in NADER (and NNA), the others are added now.
void build_factors(FluidStore& fs, const ResidualPlan& plan, double TAU, double DEL) {
  const ResidualCache& rc = fs.residual_cache;
  CriticalCache& cc = fs.critical_cache;
  for (int k = 0; k < plan.nterm; ++k) {
    const PlanTerm& pt = plan.term[static_cast<std::size_t>(k)];
    const double d = pt.d, t = pt.t;
    if (pt.non_analytic) {
      for (int n = 0; n < 4; ++n) cc.WDFAC[n][k] = cc.TFAC[n][k] = 0.0;
      continue;
    }
    const double weight = pt.n * rc.EXPT[k];
    if (pt.row >= 0) {
      const auto r = static_cast<std::size_t>(pt.row);
      const int l = static_cast<int>(pt.l);
      double a1, a2, a3, b1, b2, b3;
      shifted_power_derivatives(fs.CRALF[r], l, DEL, DEL - fs.CRDEL[r], a1, a2, a3);
      if (pt.reciprocal)
        reciprocal_shifted_power(fs.CRBET[r], fs.CRETA[r], l, TAU, TAU - fs.CRGAM[r], b1, b2, b3);
      else
        shifted_power_derivatives(fs.CRBET[r], l, TAU, TAU - fs.CRGAM[r], b1, b2, b3);
      const std::array<double, 4> f = power_exp_factors(d, a1, a2, a3);
      const std::array<double, 4> g = power_exp_factors(t, b1, b2, b3);
      for (int n = 0; n < 4; ++n) {
        cc.WDFAC[n][k] = weight * f[n];
        cc.TFAC[n][k] = g[n];
      }
      continue;
    }
    const double L = pt.l;
    const double X = L * rc.EXPA[k];
    store_power_factors(cc, k, weight, d, t, L, X);
  }
  for (int i = 0; i < cc.NNA; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int k = cc.NATERM[u];
    const int row = plan.term[static_cast<std::size_t>(k)].row;
    non_analytic_derivatives(fs.comp(), fs, k, row, TAU, DEL, cc.NADER[u], NonAnalyticOrders::all);
  }
  cc.FACOK = true;
}

// Order (IDEL, ITAU) as one dot product over the derivative factors.
double sum_critical_order(const FluidStore& fs, int IDEL, int ITAU, std::size_t slot) {
  const CriticalCache& cc = fs.critical_cache;
  const TermArray& wd = cc.WDFAC[static_cast<std::size_t>(IDEL)];
  const TermArray& tf = cc.TFAC[static_cast<std::size_t>(ITAU)];
  const int nterm = fs.comp().NTERM;
  double RES = 0.0;
  for (int k = 0; k < nterm; ++k) RES += wd[k] * tf[k];
  for (int i = 0; i < cc.NNA; ++i) {
    const auto u = static_cast<std::size_t>(i);
    RES += fs.comp().CN[cc.NATERM[u]] * cc.NADER[u][slot];
  }
  return RES;
}

void check_orders(FluidStore& fs, int IDEL, int ITAU) {
  if (IDEL > 3) fs.stop(" *** FUNDCRT: IDEL IS OUT OF RANGE ***");
  if (ITAU < 0 || ITAU > 3) fs.stop(" *** FUNDCRT: ITAU IS OUT OF RANGE ***");
}

}  // namespace

double FUNDCRT_reference(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  fs.IERR = 0;
  ResidualCache& rc = fs.residual_cache;
  if (!state_cached(fs, TAU, DEL, true)) refresh_critical(fs, TAU, DEL);
  check_orders(fs, IDEL, ITAU);

  // A delta order of zero or less is order 0; only orders 0..3 are cached.
  const bool cached = IRES != 0 && IDEL >= 0;
  const std::size_t slot = static_cast<std::size_t>(4 * std::max(IDEL, 0) + ITAU);
  if (cached && rc.DERFLG[slot] == '1') return rc.RESC[slot];
  if (IRES == 0) return 0.0;

  const double RES = sum_critical_order(fs, std::max(IDEL, 0), ITAU, slot);
  if (cached) {
    rc.RESC[slot] = RES;
    rc.DERFLG[slot] = '1';
  }
  return RES;
}

double FUNDCRT(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  if (fs.term_by_term) return FUNDCRT_reference(fs, IRES, ITAU, IDEL, TAU, DEL);
  const ResidualPlan& plan = residual_plan(fs);
  if (!plan.fast) return FUNDCRT_reference(fs, IRES, ITAU, IDEL, TAU, DEL);
  fs.IERR = 0;
  ResidualCache& rc = fs.residual_cache;
  if (!state_cached(fs, TAU, DEL, false)) refresh_shared(fs, plan, TAU, DEL);
  check_orders(fs, IDEL, ITAU);

  const int m = std::max(IDEL, 0);
  const bool cached = IRES != 0 && IDEL >= 0;
  const std::size_t slot = static_cast<std::size_t>(4 * m + ITAU);
  if (cached && rc.DERFLG[slot] == '1') return rc.RESC[slot];
  if (IRES == 0) return 0.0;

  const int i = set_index(m, ITAU);
  double RES = 0.0;
  if (i >= 0) {
    RES = rc.SET[static_cast<std::size_t>(i)];
  } else {
    if (!fs.critical_cache.FACOK) build_factors(fs, plan, TAU, DEL);
    RES = sum_critical_order(fs, m, ITAU, slot);
  }
  if (cached) {
    rc.RESC[slot] = RES;
    rc.DERFLG[slot] = '1';
  }
  return RES;
}

}  // namespace norvante
