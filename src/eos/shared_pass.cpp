#include "eos/shared_pass.hpp"

#include <cmath>

#include "eos/powers.hpp"
#include "eos/term_factors.hpp"

namespace norvante {

namespace {

constexpr double GAUSSIAN = 1000.0;
constexpr double NON_ANALYTIC = 1001.0;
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
  return p.ntau++;
}

// Whether the term's exponential factor is exp(GAM delta^LL): in the
// standard form for LL != 0, in the critical-region form for every
// ordinary term (exp(GAM) itself when LL = 0).
bool has_exponential(bool critical, const Component& c, int k) {
  if (c.GAM[k] == 0.0) return false;
  return critical || c.LL[k] != 0;
}

void build_plan(const Component& c, ResidualPlan& p) {
  p.ready = true;
  p.fast = false;
  p.nterm = c.NTERM;
  p.max_delta_power = 0;
  p.max_tau_power = 0;
  p.root_depth = 0;
  p.ln_tau = false;
  p.ntau = p.ndelta = p.ngroup = 0;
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
    if (critical && row < MAX_CRIT_TERMS && (c.GAM[k] == GAUSSIAN || c.GAM[k] == NON_ANALYTIC)) {
      if (c.GAM[k] == NON_ANALYTIC) return;  // not separable: term by term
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
  p.fast = true;
}

// x^0 .. x^n; each entry the product of two earlier ones, so that the
// rounding of x^n grows with log2(n), not with n.
void power_table(double x, int n, double* out) {
  out[0] = 1.0;
  out[1] = x;
  for (unsigned j = 2; j <= static_cast<unsigned>(n); ++j) out[j] = out[j >> 1U] * out[j - (j >> 1U)];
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

  double delta_power[MAX_TABLE_POWER + 1];
  double tau_power[MAX_TABLE_POWER + 1];
  power_table(DEL, p.max_delta_power, delta_power);
  power_table(TAU, p.max_tau_power, tau_power);

  // tau^(1/2), tau^(1/4), tau^(1/8), tau^(1/16): correctly rounded roots.
  double root[5] = {TAU, 1.0, 1.0, 1.0, 1.0};
  for (int j = 1; j <= p.root_depth; ++j) root[j] = std::sqrt(root[j - 1]);
  const double ln_tau = p.ln_tau ? std::log(TAU) : 0.0;

  double tau_value[MAX_TERMS];
  for (int i = 0; i < p.ntau; ++i) {
    const auto u = static_cast<std::size_t>(i);
    double fraction = 1.0;
    const int k = p.tau_sixteenths[u];
    if (k < 0) {
      fraction = std::exp(p.tau_fraction[u] * ln_tau);
    } else {
      if ((k & 8) != 0) fraction *= root[1];
      if ((k & 4) != 0) fraction *= root[2];
      if ((k & 2) != 0) fraction *= root[3];
      if ((k & 1) != 0) fraction *= root[4];
    }
    tau_value[i] = tau_power[p.tau_whole[u]] * fraction;
  }

  double delta_value[MAX_TERMS];
  if (p.ndelta > 0) {
    const double ln_delta = std::log(DEL);
    for (int i = 0; i < p.ndelta; ++i) delta_value[i] = std::exp(p.delta_exponent[static_cast<std::size_t>(i)] * ln_delta);
  }

  double group_arg[MAX_TERMS], group_exp[MAX_TERMS];
  for (int g = 0; g < p.ngroup; ++g) {
    const auto u = static_cast<std::size_t>(g);
    group_arg[g] = p.group_gamma[u] * delta_power[p.group_l[u]];
    group_exp[g] = std::exp(group_arg[g]);
  }

  double s00 = 0.0, s10 = 0.0, s01 = 0.0, s20 = 0.0, s11 = 0.0, s02 = 0.0;
  for (int k = 0; k < p.nterm; ++k) {
    const PlanTerm& pt = p.term[static_cast<std::size_t>(k)];
    const double dd = pt.dpow >= 0 ? delta_power[pt.dpow] : delta_value[-1 - pt.dpow];
    double E = dd * tau_value[pt.tpow];
    if (pt.row >= 0) {
      // Gaussian: exp(ALF (delta - DEL)^l + BET (tau - GAM)^l) of its row.
      const auto r = static_cast<std::size_t>(pt.row);
      const int l = static_cast<int>(pt.l);
      const double xd = DEL - fs.CRDEL[r];
      const double xt = TAU - fs.CRGAM[r];
      const double expa = fs.CRALF[r] * ipow(xd, l);
      const double expb = fs.CRBET[r] * ipow(xt, l);
      E *= std::exp(expa + expb);
      rc.EXPA[k] = expa;
      rc.EXPT[k] = E;
      double a1, a2, a3, b1, b2, b3;
      shifted_power_derivatives(fs.CRALF[r], l, DEL, xd, a1, a2, a3);
      shifted_power_derivatives(fs.CRBET[r], l, TAU, xt, b1, b2, b3);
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
      continue;
    }
    double expa = 0.0;
    if (pt.group >= 0) {
      expa = group_arg[pt.group];
      E *= group_exp[pt.group];
    }
    rc.EXPA[k] = expa;
    rc.EXPT[k] = E;
    const double X = pt.l * expa;
    const double f1 = pt.d + X;
    const double f2 = pt.dd1 + X * (pt.c2 + X);
    const double v = pt.n * E;
    s00 += v;
    s10 += v * f1;
    s01 += v * pt.t;
    s20 += v * f2;
    s11 += v * f1 * pt.t;
    s02 += v * pt.tt1;
  }
  rc.SET = {s00, s10, s01, s20, s11, s02};
  rc.SETOK = true;
  rc.BYTERM = false;
  rc.DERFLG = "0000000000000000";
  rc.DELOLD = DEL;
  rc.TAUOLD = TAU;
  rc.ICOMPOLD = fs.ICOMP;
  fs.critical_cache.FACOK = false;
  fs.critical_cache.NNA = 0;
}

}  // namespace norvante
