#include "eos/residual.hpp"

#include <cmath>

#include "eos/powers.hpp"
#include "eos/shared_pass.hpp"

namespace norvante {

namespace {

// delta^n d^n/d delta^n [delta^d exp(gamma delta^l)] = P_n * delta^d
// exp(gamma delta^l), with X = l gamma delta^l.  The polynomials follow from
// P_0 = 1, P_(n+1) = (d + X - n) P_n + l X dP_n/dX; orders 4..6 are written
// in Y = -X.
double delta_polynomial(int order, double d, double l, double X) {
  switch (order) {
    case 0: return 1.0;
    case 1: return d + X;
    case 2: return d * (d - 1.0) + X * (l - 1.0 + 2.0 * d + X);
    case 3:
      return d * (d - 1.0) * (d - 2.0) +
             X * (3.0 * d * (d - 2.0 + l) + (l - 1.0) * (l - 2.0) + 3.0 * X * (l - 1.0 + d) + X * X);
    default: break;
  }
  const double Y = -X;
  const double Q[5] = {
      d * (d - 1.0) * (d - 2.0) * (d - 3.0),
      -4.0 * d * d * d + 18.0 * d * d - 22.0 * d - 6.0 * d * d * l + 18.0 * d * l - 4.0 * d * l * l + 6.0 * l * l -
          11.0 * l + 6.0 - l * l * l,
      6.0 * d * d - 18.0 * d + 12.0 * d * l + 11.0 - 18.0 * l + 7.0 * l * l,
      6.0 - 4.0 * d - 6.0 * l,
      1.0};
  if (order == 4) return Q[0] + Y * (Q[1] + Y * (Q[2] + Y * (Q[3] + Y)));
  double sum = 0.0;
  double Ym = 1.0;  // Y^m as an integer power
  for (int m = 0; m <= 4; ++m) {
    const double c = d - 4.0 + m * l;
    if (order == 5) {
      sum += Q[m] * Ym * (c - Y);
    } else {
      sum += Q[m] * Ym * (c * (d - 5.0 + m * l) - Y * (c - Y) + (5.0 - (m + 1) * l - d) * Y);
    }
    Ym *= Y;
  }
  return sum;
}

// Recomputes the per-term exponentials of the standard form, one per term,
// when the state, the slot or the evaluation has changed since the last call.
void refresh_standard(FluidStore& fs, double TAU, double DEL) {
  ResidualCache& rc = fs.residual_cache;
  if (state_cached(fs, TAU, DEL, true)) return;
  const Component& c = fs.comp();
  rc.DERFLG = "0000000000000000";
  const double ln_delta = std::log(DEL);
  const double ln_tau = std::log(TAU);
  for (int k = 0; k < c.NTERM; ++k) {
    rc.EXPA[k] = c.LL[k] != 0 ? c.GAM[k] * ipow(DEL, c.LL[k]) : 0.0;
    rc.EXPT[k] = std::exp(c.DI[k] * ln_delta + c.TJ[k] * ln_tau + rc.EXPA[k]);
  }
  rc.DELOLD = DEL;
  rc.TAUOLD = TAU;
  rc.ICOMPOLD = fs.ICOMP;
  rc.BYTERM = true;
  rc.SETOK = false;
}

// Sums order (IDEL, ITAU) of the standard form over the per-term values.
double sum_standard_order(FluidStore& fs, int IRES, int ITAU, int IDEL) {
  ResidualCache& rc = fs.residual_cache;
  const Component& c = fs.comp();
  for (int k = 0; k < c.NTERM; ++k) {
    const double l = c.LL[k];
    const double X = l * rc.EXPA[k];
    rc.TERMD[k] = delta_polynomial(IDEL, c.DI[k], l, X) * rc.EXPT[k] * falling(c.TJ[k], ITAU);
  }
  if (IRES == 0) return 0.0;
  double RES = 0.0;
  for (int k = 0; k < c.NTERM; ++k) RES += c.CN[k] * rc.TERMD[k];
  return RES;
}

// The standard form: per-term values from the shared pass or term by term;
// a result stored once summed (orders up to 3 in delta).
double standard_form(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL, bool by_term) {
  if (IDEL < 0 || IDEL > 6) fs.stop(" *** FUNDEQ: IDEL IS OUT OF RANGE ***");
  if (ITAU < 0 || ITAU > 3) fs.stop(" *** FUNDEQ: ITAU IS OUT OF RANGE ***");
  ResidualCache& rc = fs.residual_cache;
  const ResidualPlan* plan = by_term ? nullptr : &residual_plan(fs);
  if (plan == nullptr || !plan->fast) {
    refresh_standard(fs, TAU, DEL);
  } else if (!state_cached(fs, TAU, DEL, false)) {
    refresh_shared(fs, *plan, TAU, DEL);
  }

  const bool cached_order = IRES != 0 && IDEL <= 3;
  const std::size_t slot = static_cast<std::size_t>(4 * IDEL + ITAU);
  if (cached_order && rc.DERFLG[slot] == '1') return rc.RESC[slot];

  const int i = set_index(IDEL, ITAU);
  const double RES = IRES != 0 && i >= 0 && rc.SETOK ? rc.SET[static_cast<std::size_t>(i)]
                                                     : sum_standard_order(fs, IRES, ITAU, IDEL);
  if (IRES == 0) return 0.0;
  if (IDEL <= 3) {
    rc.RESC[slot] = RES;
    rc.DERFLG[slot] = '1';
  }
  return RES;
}

// The checks common to both evaluations; false when the call is answered
// (ideal-gas mode, or a message for a non-positive argument).
bool arguments_accepted(FluidStore& fs, double TAU, double DEL) {
  fs.IERR = 0;
  if (fs.IDEAL) {
    fs.residual_cache.ICOMPOLD = -1;  // the next real-fluid call recomputes everything
    return false;
  }
  if (DEL <= 0.0) {
    fs.message(" *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***");
    fs.IERR = 1;
    return false;
  }
  if (TAU <= 0.0) {
    fs.message(" *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***");
    fs.IERR = 1;
    return false;
  }
  return true;
}

double evaluate(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL, bool by_term) {
  if (!arguments_accepted(fs, TAU, DEL)) return 0.0;
  const int ieos = fs.comp().IEOS;
  switch (ieos) {
    case 1: break;
    case 2: return FUNDMH(fs, IRES, ITAU, IDEL, TAU, DEL);
    case 3:
      return by_term ? FUNDCRT_reference(fs, IRES, ITAU, IDEL, TAU, DEL) : FUNDCRT(fs, IRES, ITAU, IDEL, TAU, DEL);
    case 4: return FUNDNH3(fs, IRES, ITAU, IDEL, TAU, DEL);
    case 5: return FUNDSIFNER(fs, IRES, ITAU, IDEL, TAU, DEL);
    case 20: return FUNDCSD(fs, IRES, ITAU, IDEL, TAU, DEL);
    default:
      if (ieos >= 10) return FUNDPR(fs, IRES, ITAU, IDEL, TAU, DEL);
      // Types 0, negative and 6..9 name no form of their own; they are
      // evaluated as the standard form, with its refresh, rather than on
      // whatever the cache holds from an earlier state.
      break;
  }
  return standard_form(fs, IRES, ITAU, IDEL, TAU, DEL, by_term);
}

}  // namespace

double FUNDEQ(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  return evaluate(fs, IRES, ITAU, IDEL, TAU, DEL, fs.term_by_term);
}

double FUNDEQ_reference(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL) {
  return evaluate(fs, IRES, ITAU, IDEL, TAU, DEL, true);
}

const std::array<double, SET_ORDERS>* FUNDEQ_set_refresh(FluidStore& fs, double TAU, double DEL) {
  if (fs.IDEAL || fs.term_by_term || !(DEL > 0.0) || !(TAU > 0.0)) return nullptr;
  const ResidualPlan& plan = residual_plan(fs);
  if (!plan.fast) return nullptr;
  fs.IERR = 0;
  if (!state_cached(fs, TAU, DEL, false) || !fs.residual_cache.SETOK) refresh_shared(fs, plan, TAU, DEL);
  return &fs.residual_cache.SET;
}

void prepare_residual(FluidStore& fs) { prepare_residual_plan(fs); }

}  // namespace norvante
