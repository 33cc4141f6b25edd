#include "eos/shared_pass.hpp"

#include <cmath>

#include "eos/exponential.hpp"
#include "eos/powers.hpp"
#include "eos/term_factors.hpp"

namespace norvante {

namespace {

constexpr double GAUSSIAN = 1000.0;
constexpr double NON_ANALYTIC = 1001.0;
constexpr double MODIFIED_GAUSSIAN = 1002.0;
// Integer exponents up to this are taken from the power tables.
constexpr int MAX_TABLE_POWER = 64;

bool is_standard_form(int ieos) { return ieos <= 1 || (ieos >= 6 && ieos <= 9); }

// Index of `value` in the first `count` entries of `list`, appended if new.
template <class Array>
std::int32_t find_or_add(Array& list, std::int32_t& count, double value) {
  for (std::int32_t i = 0; i < count; ++i)
    if (list[static_cast<std::size_t>(i)] == value) return i;
  list[static_cast<std::size_t>(count)] = value;
  return count++;
}

// The exponent's place in the plan's list of distinct tau exponents.
std::int32_t tau_index(ResidualPlan& p, double t) {
  for (std::int32_t i = 0; i < p.ntau; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const double known = p.tau_sixteenths[u] >= 0 ? p.tau_whole[u] + p.tau_sixteenths[u] / 16.0
                                                  : p.tau_whole[u] + p.tau_fraction[u];
    if (known == t) return i;
  }
  const auto u = static_cast<std::size_t>(p.ntau);
  int whole = 0;
  double fraction = t;
  if (t >= 0.0 && t <= MAX_TABLE_POWER) {
    whole = static_cast<int>(std::floor(t));
    fraction = t - whole;  // exact
  } else if (t < 0.0 && t >= -MAX_TABLE_POWER) {
    // A negative exponent as an inverse power times roots (tau^-0.5 =
    // tau^-1 tau^(1/2)) where its fraction is a whole number of sixteenths
    // and the split exact; otherwise a general power.
    const double below = std::floor(t);
    const double rest = t - below;
    if (below + rest == t && rest * 16.0 == std::floor(rest * 16.0)) {
      whole = static_cast<int>(below);
      fraction = rest;
    }
  }
  p.tau_whole[u] = whole;
  p.tau_fraction[u] = fraction;
  p.tau_sixteenths[u] = -1;
  const double sixteenths = fraction * 16.0;  // exact: a power of two
  if (fraction >= 0.0 && fraction < 1.0 && sixteenths == std::floor(sixteenths)) {
    const int k = static_cast<int>(sixteenths);
    p.tau_sixteenths[u] = k;
    // The finest root in use: 1/16 for an odd k, 1/8 for k = 2 mod 4 ...
    int depth = 0;
    if (k != 0) {
      depth = 4;
      for (int m = k; (m & 1) == 0; m >>= 1) --depth;
    }
    if (depth > p.root_depth) p.root_depth = depth;
  } else {
    p.ln_tau = true;
  }
  if (whole > p.max_tau_power) p.max_tau_power = whole;
  if (whole < p.min_tau_power) p.min_tau_power = whole;
  return p.ntau++;
}

// Whether the term's exponential factor is exp(GAM delta^LL): in the
// standard form for LL != 0, in the critical-region form for every
// ordinary term (exp(GAM) itself when LL = 0).
bool has_exponential(bool critical, const Component& c, int k) {
  if (c.GAM[k] == 0.0) return false;
  return critical || c.LL[k] != 0;
}

// The ordinary terms sorted by their exponential factor, with the
// state-independent parts of their six orders, and the Gaussian terms.
void order_pass(ResidualPlan& p) {
  std::int32_t n = 0;
  for (std::int32_t group = -1; group < p.ngroup; ++group) {
    for (std::int32_t k = 0; k < p.nterm; ++k) {
      const PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
      if (pt.row >= 0 || pt.group != group) continue;
      PassTerm& q = p.pass[static_cast<std::size_t>(n++)];
      q.k = k;
      q.delta = pt.dpow >= 0 ? pt.dpow : p.max_delta_power + 1 + (-1 - pt.dpow);
      q.tau = pt.tpow;
      q.n = pt.n;
      q.d = pt.d;
      q.t = pt.t;
      q.dd1 = pt.dd1;
      q.c2 = pt.c2;
      q.tt1 = pt.tt1;
    }
    p.group_end[static_cast<std::size_t>(group + 1)] = n;
  }
  for (std::int32_t k = 0; k < p.nterm; ++k) {
    const PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
    if (pt.row < 0) continue;
    if (pt.non_analytic)
      p.na_term[static_cast<std::size_t>(p.nna++)] = k;
    else
      p.gauss_term[static_cast<std::size_t>(p.ngauss++)] = k;
  }
}

void build_plan(const Component& c, ResidualPlan& p) {
  p.ready = true;
  p.fast = false;
  p.nterm = c.NTERM;
  p.max_delta_power = 0;
  p.max_tau_power = 0;
  p.min_tau_power = 0;
  p.root_depth = 0;
  p.ln_tau = false;
  p.ntau = p.ndelta = p.ngroup = p.ngauss = p.nna = 0;
  const bool critical = c.IEOS == 3;
  if (!critical && !is_standard_form(c.IEOS)) return;
  if (c.NTERM < 0 || c.NTERM > MAX_TERMS) return;
  int row = 0;  // rows of the critical-region table, in term order
  for (int k = 0; k < c.NTERM; ++k) {
    PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
    const int l = c.LL[k];
    if (l < 0 || l > MAX_TABLE_POWER) return;  // left to the term-by-term evaluation
    pt.n = c.CN[k];
    pt.d = c.DI[k];
    pt.t = c.TJ[k];
    pt.l = l;
    pt.dd1 = pt.d * (pt.d - 1.0);
    pt.tt1 = pt.t * (pt.t - 1.0);
    pt.c2 = pt.l - 1.0 + 2.0 * pt.d;
    pt.row = -1;
    pt.group = -1;
    pt.reciprocal = false;
    pt.non_analytic = false;
    const bool special = c.GAM[k] == GAUSSIAN || c.GAM[k] == NON_ANALYTIC || c.GAM[k] == MODIFIED_GAUSSIAN;
    if (critical && row < MAX_CRIT_TERMS && special) {
      if (c.GAM[k] == NON_ANALYTIC) {
        // Not separable: its derivatives are taken whole, beside the pass,
        // and its powers of delta and tau are its own.
        pt.non_analytic = true;
        pt.row = row++;
        continue;
      }
      pt.reciprocal = c.GAM[k] == MODIFIED_GAUSSIAN;
      pt.row = row++;
    } else if (has_exponential(critical, c, k)) {
      std::int32_t g = 0;
      for (; g < p.ngroup; ++g)
        if (p.group_l[static_cast<std::size_t>(g)] == l && p.group_gamma[static_cast<std::size_t>(g)] == c.GAM[k])
          break;
      if (g == p.ngroup) {
        p.group_l[static_cast<std::size_t>(g)] = l;
        p.group_gamma[static_cast<std::size_t>(g)] = c.GAM[k];
        ++p.ngroup;
      }
      pt.group = g;
      if (l > p.max_delta_power) p.max_delta_power = l;
    }
    if (pt.d >= 0.0 && pt.d <= MAX_TABLE_POWER && pt.d == std::floor(pt.d)) {
      pt.dpow = static_cast<std::int32_t>(pt.d);
      if (pt.dpow > p.max_delta_power) p.max_delta_power = pt.dpow;
    } else {
      pt.dpow = -1 - find_or_add(p.delta_exponent, p.ndelta, pt.d);
    }
    pt.tpow = tau_index(p, pt.t);
  }
  order_pass(p);
  p.fast = true;
}

// x^0 .. x^n; each entry the product of two earlier ones, so that the
// rounding of x^n grows with log2(n), not with n.
void power_table(double x, int n, double* out) {
  out[0] = 1.0;
  out[1] = x;
  // Two entries per step: x^(2h) = x^h x^h and x^(2h+1) = x^h x^(h+1).
  unsigned j = 2;
  for (; j + 1 <= static_cast<unsigned>(n); j += 2) {
    const unsigned h = j >> 1U;
    out[j] = out[h] * out[h];
    out[j + 1] = out[h] * out[h + 1];
  }
  if (j == static_cast<unsigned>(n)) out[j] = out[j >> 1U] * out[j >> 1U];
}

// The ordinary terms pass[begin .. end) with the common factor exp(arg)
// (1 and 0 for the terms without one), X = l arg: their per-term values,
// EXPA = arg and EXPT = delta^d tau^t exp(arg), added to the six orders.
// Each term's delta factors d + X and d (d - 1) + X (l - 1 + 2 d + X) are
// formed as in the term-by-term evaluation, for they may cancel.
void sum_ordinary(const ResidualPlan& p, std::int32_t begin, std::int32_t end, const double* delta_value,
                  const double* tau_value, double factor, double arg, double X, ResidualCache& rc, double S[6]) {
  double s0 = S[0], s1 = S[1], s2 = S[2], s3 = S[3], s4 = S[4], s5 = S[5];
  for (std::int32_t i = begin; i < end; ++i) {
    const PassTerm& q = p.pass[static_cast<std::size_t>(i)];
    const double E = delta_value[q.delta] * tau_value[q.tau] * factor;
    const auto k = static_cast<std::size_t>(q.k);
    rc.EXPA[k] = arg;
    rc.EXPT[k] = E;
    const double f1 = q.d + X;
    const double f2 = q.dd1 + X * (q.c2 + X);
    const double v = q.n * E;
    s0 += v;
    s1 += v * f1;
    s2 += v * q.t;
    s3 += v * f2;
    s4 += v * f1 * q.t;
    s5 += v * q.tt1;
  }
  S[0] = s0;
  S[1] = s1;
  S[2] = s2;
  S[3] = s3;
  S[4] = s4;
  S[5] = s5;
}

}  // namespace

const ResidualPlan& residual_plan(FluidStore& fs) {
  ResidualPlan& p = fs.residual_cache.PLAN[fs.ICOMP == 2 ? 1 : 0];
  if (!p.ready) build_plan(fs.comp(), p);
  return p;
}

void prepare_residual_plan(FluidStore& fs) { build_plan(fs.comp(), fs.residual_cache.PLAN[fs.ICOMP == 2 ? 1 : 0]); }

void refresh_shared(FluidStore& fs, const ResidualPlan& p, double TAU, double DEL) {
  ResidualCache& rc = fs.residual_cache;

  // delta^0 .. delta^max, then the non-integer powers of delta.
  double delta_value[MAX_TABLE_POWER + 1 + MAX_TERMS];
  power_table(DEL, p.max_delta_power, delta_value);
  if (p.ndelta > 0) {
    const double ln_delta = std::log(DEL);
    double* general = delta_value + p.max_delta_power + 1;
    for (int i = 0; i < p.ndelta; ++i) general[i] = exp_inline(p.delta_exponent[static_cast<std::size_t>(i)] * ln_delta);
  }

  // tau^min .. tau^max (negative powers from 1/tau).
  double tau_storage[2 * MAX_TABLE_POWER + 1];
  double* tau_power = tau_storage + MAX_TABLE_POWER;
  power_table(TAU, p.max_tau_power, tau_power);
  if (p.min_tau_power < 0) {
    double inverse[MAX_TABLE_POWER + 1];
    power_table(1.0 / TAU, -p.min_tau_power, inverse);
    for (int j = 1; j <= -p.min_tau_power; ++j) tau_power[-j] = inverse[j];
  }

  // tau^(1/2), tau^(1/4), tau^(1/8), tau^(1/16): correctly rounded roots,
  // and their products tau^(k/16) for the k in use, multiplied in the
  // order of the roots (coarsest first).
  double root[5] = {TAU, 1.0, 1.0, 1.0, 1.0};
  for (int j = 1; j <= p.root_depth; ++j) root[j] = std::sqrt(root[j - 1]);
  double root_product[16];
  root_product[0] = 1.0;
  for (int j = 1; j <= p.root_depth; ++j) {
    const int bit = 16 >> j;  // tau^(1/2^j) in sixteenths
    for (int k = bit; k < 16; k += 2 * bit) root_product[k] = root_product[k - bit] * root[j];
  }
  const double ln_tau = p.ln_tau ? std::log(TAU) : 0.0;

  double tau_value[MAX_TERMS];
  for (int i = 0; i < p.ntau; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int k = p.tau_sixteenths[u];
    const double fraction = k < 0 ? exp_inline(p.tau_fraction[u] * ln_tau) : root_product[k];
    tau_value[i] = tau_power[p.tau_whole[u]] * fraction;
  }

  // The terms without an exponential factor, then each group of terms
  // that share one (X = l gamma delta^l, the exponent's scaled derivative).
  double S[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  sum_ordinary(p, 0, p.group_end[0], delta_value, tau_value, 1.0, 0.0, 0.0, rc, S);
  for (int g = 0; g < p.ngroup; ++g) {
    const auto u = static_cast<std::size_t>(g);
    const double arg = p.group_gamma[u] * delta_value[p.group_l[u]];
    const double X = p.group_l[u] * arg;
    sum_ordinary(p, p.group_end[u], p.group_end[u + 1], delta_value, tau_value, exp_inline(arg), arg, X, rc, S);
  }
  double s00 = S[0], s10 = S[1], s01 = S[2], s20 = S[3], s11 = S[4], s02 = S[5];

  // Gaussian terms: exp(ALF (delta - DEL)^l + BET (tau - GAM)^l) of the
  // term's row; the modified ones have 1/(BET (tau - GAM)^l + ETA) as the
  // tau part.
  for (int i = 0; i < p.ngauss; ++i) {
    const int k = p.gauss_term[static_cast<std::size_t>(i)];
    const PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
    const auto r = static_cast<std::size_t>(pt.row);
    const int l = static_cast<int>(pt.l);
    const double alf = fs.CRALF[r], bet = fs.CRBET[r];
    const double xd = DEL - fs.CRDEL[r];
    const double xt = TAU - fs.CRGAM[r];
    double expa, expb, a1, a2, a3, b1, b2, b3;
    if (pt.reciprocal) {
      expa = alf * ipow(xd, l);
      shifted_power_derivatives(alf, l, DEL, xd, a1, a2, a3);
      expb = reciprocal_shifted_power(bet, fs.CRETA[r], l, TAU, xt, b1, b2, b3);
    } else if (l == 2) {
      // The usual bell: the powers written out.
      expa = alf * (xd * xd);
      expb = bet * (xt * xt);
      a1 = alf * 2.0 * xd * DEL;
      a2 = alf * 2.0 * DEL * DEL;
      b1 = bet * 2.0 * xt * TAU;
      b2 = bet * 2.0 * TAU * TAU;
    } else {
      expa = alf * ipow(xd, l);
      expb = bet * ipow(xt, l);
      shifted_power_derivatives(alf, l, DEL, xd, a1, a2, a3);
      shifted_power_derivatives(bet, l, TAU, xt, b1, b2, b3);
    }
    const double E = delta_value[pt.dpow >= 0 ? pt.dpow : p.max_delta_power - pt.dpow] * tau_value[pt.tpow] *
                     exp_inline(expa + expb);
    rc.EXPA[static_cast<std::size_t>(k)] = expa;
    rc.EXPT[static_cast<std::size_t>(k)] = E;
    const double f1 = pt.d + a1;
    const double f2 = pt.dd1 + a1 * (2.0 * pt.d + a1) + a2;
    const double g1 = pt.t + b1;
    const double g2 = pt.tt1 + b1 * (2.0 * pt.t + b1) + b2;
    const double v = pt.n * E;
    s00 += v;
    s10 += v * f1;
    s01 += v * g1;
    s20 += v * f2;
    s11 += v * f1 * g1;
    s02 += v * g2;
  }

  // Non-analytic terms: the six orders in closed form (NADER[i][4 m + n]
  // is order (m, n) without CN); the others when a caller asks for them.
  CriticalCache& cc = fs.critical_cache;
  for (int i = 0; i < p.nna; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int k = p.na_term[u];
    const PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
    std::array<double, 16>& der = cc.NADER[u];
    non_analytic_derivatives(fs.comp(), fs, k, pt.row, TAU, DEL, der, NonAnalyticOrders::shared_six);
    cc.NATERM[u] = k;
    rc.EXPA[static_cast<std::size_t>(k)] = 0.0;
    rc.EXPT[static_cast<std::size_t>(k)] = 0.0;
    s00 += pt.n * der[0];
    s10 += pt.n * der[4];
    s01 += pt.n * der[1];
    s20 += pt.n * der[8];
    s11 += pt.n * der[5];
    s02 += pt.n * der[2];
  }
  rc.SET = {s00, s10, s01, s20, s11, s02};
  rc.SETOK = true;
  rc.BYTERM = false;
  rc.DERFLG = "0000000000000000";
  rc.DELOLD = DEL;
  rc.TAUOLD = TAU;
  rc.ICOMPOLD = fs.ICOMP;
  cc.FACOK = false;
  cc.NNA = p.nna;
}

}  // namespace norvante
