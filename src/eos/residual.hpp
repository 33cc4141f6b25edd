#pragma once
// The residual Helmholtz energy alpha_r(delta, tau) = a_r/(R T) of the
// active component and its scaled derivatives
//
//   delta^IDEL * tau^ITAU * d^(IDEL+ITAU) alpha_r / d delta^IDEL d tau^ITAU
//
// at delta = D/DC and tau = TC/T.  FUNDEQ is the one entry point of the
// property functions: it evaluates the standard form (a sum of polynomial
// and exponential terms) itself and hands the other forms to their
// routines.  The per-term exponentials are computed once per (delta, tau,
// slot) and each derivative order summed once, then served from RESC.

#include "store/fluid_store.hpp"

namespace norvante {

// IRES 0 returns 0 and stores nothing; IDEL 0..6, ITAU 0..3 (orders out of
// range stop the program).  delta or tau <= 0: message, IERR = 1, result 0.
// In ideal-gas mode the result is 0.
double FUNDEQ(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

// The standard form plus critical-region terms (EOS type 3): Gaussian
// (GAM = 1000) and non-analytic (GAM = 1001) terms with their parameters
// from the critical-region table.  IDEL up to 3 (<= 0 is order 0).
double FUNDCRT(FluidStore& fs, int IRES, int ITAU, int IDEL, double TAU, double DEL);

}  // namespace norvante
