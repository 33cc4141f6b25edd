#pragma once
// The residual Helmholtz energy alpha_r(delta, tau) = a_r/(R T) of the
// active component and its scaled derivatives
//
//   delta^IDEL * tau^ITAU * d^(IDEL+ITAU) alpha_r / d delta^IDEL d tau^ITAU
//
// at delta = D/DC and tau = TC/T.  FUNDEQ is the one entry point of the
// property functions: it evaluates the standard form (a sum of polynomial
// and exponential terms) itself and hands the other forms to their
// routines by EOS type: 2 Martin-Hou, 3 critical-region terms, 4
// logarithmic polynomial, 5 switched polynomial, 10 and 11 cubic, 20 hard
// sphere.  The per-term exponentials are computed once per (delta, tau,
// slot) and each derivative order summed once, then served from RESC.

#include <array>

#include "store/fluid_store.hpp"

namespace norvante {

// IRES 0 returns 0 and stores nothing; IDEL 0..6, ITAU 0..3 (orders out of
// range stop the program).  delta or tau <= 0: message, IERR = 1, result 0.
// In ideal-gas mode the result is 0.
double FUNDEQ(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// FUNDEQ evaluated term by term, whatever the store's switch: one
// exponential per term at each new state and each order summed on its own.
// The baseline of the shared-power pass; it shares the caches with FUNDEQ
// but never the per-term values of the other evaluation.
double FUNDEQ_reference(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// The orders (0,0), (1,0), (0,1), (2,0), (1,1), (0,2) of alpha_r at (TAU,
// DEL) from one shared pass over the terms (index with the order of
// ResidualCache::SET), as FUNDEQ returns them one by one, IERR = 0.  Null
// where FUNDEQ has no shared pass: the forms other than the standard and
// critical-region ones (and these with non-analytic terms), ideal-gas mode,
// delta or tau <= 0, and term-by-term mode.  The caller then asks FUNDEQ
// order by order.
const std::array<double, SET_ORDERS>* FUNDEQ_set_refresh(FluidStore& fs, double TAU, double DEL);
inline const std::array<double, SET_ORDERS>* FUNDEQ_set(FluidStore& fs, double TAU, double DEL) {
  const ResidualCache& rc = fs.residual_cache;
  if (rc.SETOK && !rc.BYTERM && DEL == rc.DELOLD && TAU == rc.TAUOLD && fs.ICOMP == rc.ICOMPOLD && !fs.IDEAL &&
      !fs.term_by_term) {
    fs.IERR = 0;
    return &rc.SET;
  }
  return FUNDEQ_set_refresh(fs, TAU, DEL);
}

// Derives the per-fluid constants of the shared pass from the active slot's
// terms; a load calls it once its terms are read (a store filled otherwise
// has them derived at its first evaluation after a cache reset).
void prepare_residual(FluidStore& fs);

// The standard form plus critical-region terms (EOS type 3): Gaussian
// (GAM = 1000) and non-analytic (GAM = 1001) terms with their parameters
// from the critical-region table.  IDEL up to 3 (<= 0 is order 0).
double FUNDCRT(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);
double FUNDCRT_reference(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);  // term by term

// The other forms take the arguments of FUNDEQ and return the same scaled
// derivatives; each stops the program for orders it does not provide.

// Switched polynomial (EOS type 5): region codes in the gamma column, the
// region boundaries of "Xenon" and "Krypton" (any other name stops).
// IDEL, ITAU 0..3; shares the per-state result cache.
double FUNDSIFNER(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// Whether the switched polynomial has region boundaries for this fluid name.
bool has_switched_regions(const Component& c);

// Logarithmic polynomial (EOS type 4): powers of the mass density and of
// theta = 500/T - 1.2333498, and CN(NTERM+1) ln(rho).  IDEL, ITAU 0..3;
// shares the per-state result cache.
double FUNDNH3(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// Hard-sphere form (EOS type 20), numerical derivatives: orders (0,0),
// (1..3, 0), (1,1), (0,1), (0,2).  ACSD is its alpha_r.
double FUNDCSD(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);
double ACSD(const FluidStore& fs, double TAU, double DEL);

// Martin-Hou form (EOS type 2) over the sorted Martin-Hou coefficients:
// IDEL 0..3 with ITAU 0..3, except (0, 3).
double FUNDMH(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// Cubic forms, Peng-Robinson (EOS type 10) and Soave-Redlich-Kwong (11):
// IDEL 0..3 with ITAU 0..3, except (0, 3).
double FUNDPR(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

}  // namespace norvante
