#pragma once
// Newton iterations for the flashes: the density at (T, P) and the state
// (T, D) at a pressure with an enthalpy or an entropy, each from a start
// near the root, kept inside a region known to hold the wanted phase.
// They converge to the last digits or give up (the result says which); a
// caller falls back to the bracketing searches (DOFPT, DTOFHP, DTOFPS).
// Internal units: K, MPa, mol/dm3, J/mol, J/(mol K).  No messages.

#include "store/fluid_store.hpp"

namespace norvante {

// The density at (T, P) on one branch of the isotherm: the root of
// P(T, D) = P between DLO and DHI, where P(T, DLO) < P (DLO may be 0), from
// the start D0 inside.  P(T, DHI) > P when `upper_bounds` says so; else DHI
// is only a limit, and a root beyond it is no root.  0 when it fails: the
// iteration leaves the branch (dP/dD <= 0) or does not converge.  On a
// branch from the gas (DLO = 0) the steps are taken in ln P against ln D,
// and a step that leaves an error below the rounding is the last one.
double density_by_newton(FluidStore& fs, double T, double P, double D0, double DLO, double DHI, bool upper_bounds);

// The quantity held with the pressure, the temperature or the density.
enum class Caloric { ENTHALPY, ENTROPY };

// The density at (T, S): the root of S(T, D) = S between DLO and DHI
// (DLO may be 0), by Newton in ln D from D0 with the Maxwell slope
// dS/d ln D = -1000 (dP/dT)/D, the entropy falling with the density.
// `bounds_lo` (`bounds_hi`) says that S(T, DLO) > S (S(T, DHI) < S) is
// known, as at a saturated density; else the limit is only a wall, and a
// root beyond it is no root.  0 when it fails: the root lies beyond a
// wall, the entropy rises with the density where the iteration ends
// (dP/dT <= 0), or it does not converge.
double density_at_entropy_by_newton(FluidStore& fs, double T, double S, double D0, double DLO, double DHI,
                                    bool bounds_lo, bool bounds_hi);

// The temperature on the isochore D at which the enthalpy or entropy is
// X, between the walls TLO and THI, by Newton from T0 with the slopes at
// constant D: dH/dT = Cv + 1000 (dP/dT)/D in T, dS/d ln T = Cv in ln T
// (a gas's enthalpy is nearly linear in T, its entropy in ln T).  0 when
// it fails: the root lies beyond a wall, Cv <= 0 where the iteration
// ends, or it does not converge.
double temperature_on_isochore_by_newton(FluidStore& fs, Caloric by, double D, double X, double T0, double TLO,
                                         double THI);

// The region of (T, D) that holds the wanted state, a closed box.
struct FlashBox {
  double TLO = 0, THI = 0, DLO = 0, DHI = 0;
};

struct FlashState {
  bool converged = false;
  double T = 0, D = 0;
};

// The state (T, D) with P(T, D) = P and H or S (T, D) = X, by Newton in
// (T, D) from (T0, D0) with the analytic derivatives, every step cut back
// into the box.  Not converged when the iteration stalls, or ends where
// dP/dD <= 0 (no stable state).
FlashState state_by_newton(FluidStore& fs, Caloric by, double P, double X, double T0, double D0, const FlashBox& box);

}  // namespace norvante
