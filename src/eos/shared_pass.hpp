#pragma once
// The shared-power pass over the terms of the standard and critical-region
// forms: per state, each distinct power of tau and delta and each distinct
// factor exp(gamma delta^l) once, then one loop over the terms that stores
// the per-term values (EXPA, EXPT) and sums the six orders of a property
// set.  The non-analytic terms, which are not separable, are added to it
// whole, each from its own exact derivatives.  FUNDEQ and FUNDCRT use it;
// their term-by-term evaluation remains for the other forms and as the
// baseline.

#include <array>

#include "store/fluid_store.hpp"

namespace norvante {

// The plan of the active slot, built from its terms when the cache was
// reset since (or never built).
const ResidualPlan& residual_plan(FluidStore& fs);

// Builds the plan of the active slot from its terms now.
void prepare_residual_plan(FluidStore& fs);

// Per-term values and the six orders at (TAU, DEL) for a fast plan: sets
// the cache key, clears DERFLG, SETOK true, BYTERM and FACOK false.
void refresh_shared(FluidStore& fs, const ResidualPlan& plan, double TAU, double DEL);

// Which orders of a non-analytic term a caller needs: the six of the
// shared pass (00, 10, 01, 20, 11, 02 in delta, tau) or all sixteen.
enum class NonAnalyticOrders { shared_six, all };

// The scaled derivatives delta^m tau^n d^(m+n)/d delta^m d tau^n, m, n =
// 0..3, of the non-analytic term k (row `row` of the critical-region table)
// without its coefficient, out[4 m + n].  The six of the pass are written
// out in closed form; the others, for `all`, come from jets, and are a
// quiet NaN for `shared_six`.  Shared by the term-by-term evaluation and
// the pass.
void non_analytic_derivatives(const Component& comp, const FluidStore& fs, int k, int row, double TAU, double DEL,
                              std::array<double, 16>& out, NonAnalyticOrders orders);

// All sixteen orders from truncated bivariate Taylor series (jets): exact
// but costly, the reference for the closed forms.
void non_analytic_derivatives_jet(const Component& comp, const FluidStore& fs, int k, int row, double TAU,
                                  double DEL, std::array<double, 16>& out);

// Index into ResidualCache::SET of the order (IDEL, ITAU), -1 if not one of
// the six.
inline int set_index(int IDEL, int ITAU) {
  if (IDEL == 0) return ITAU == 0 ? 0 : (ITAU == 1 ? 2 : (ITAU == 2 ? 5 : -1));
  if (IDEL == 1) return ITAU == 0 ? 1 : (ITAU == 1 ? 4 : -1);
  if (IDEL == 2) return ITAU == 0 ? 3 : -1;
  return -1;
}

// Whether the per-term values of the cache belong to (TAU, DEL), the
// active slot and the given evaluation.
inline bool state_cached(const FluidStore& fs, double TAU, double DEL, bool by_term) {
  const ResidualCache& rc = fs.residual_cache;
  return DEL == rc.DELOLD && TAU == rc.TAUOLD && fs.ICOMP == rc.ICOMPOLD && rc.BYTERM == by_term;
}

}  // namespace norvante
