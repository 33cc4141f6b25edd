#include "state/limit_check.hpp"

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/saturation.hpp"

namespace norvante {

namespace {

// Strictly inside the dome at T: between the saturated densities by more
// than the relative 5e-10 to which they are solved at their pressure, so
// that a saturated state as a solver finds it again is not taken for a
// two-phase one.
bool inside_dome(const SatTState& sat, double D) {
  constexpr double SOLVED = 5.0e-10;
  return sat.DV * (1.0 + SOLVED) < D && D < sat.DL * (1.0 - SOLVED);
}

}  // namespace

CheckedState CKLMTS(FluidStore& fs, double T, double D, double P) {
  const LimitCheck check = check_limits(fs, T, D, P);
  return check.verdict == LimitVerdict::INSIDE ? check.state : CheckedState{};
}

// The range and the melting line, with the pressure computed when it was
// given as 0; INSIDE when neither refuses the state.
LimitCheck check_limits_outside_dome(FluidStore& fs, double T, double D, double P) {
  const LimitCheck outside{};
  const LimitCheck solid{LimitVerdict::SOLID, {}};
  if (T == 0 || D == 0) return outside;
  if (P == 0) P = PFNDA(fs, T, D);

  const Component& c = fs.comp();
  if (P > c.PMAX) return {LimitVerdict::ABOVE_PRESSURE_RANGE, {}};
  if (P < c.PMIN) return outside;
  if (T > c.TMAX || T < c.TMIN) return outside;
  if (D > c.DMAX) return {LimitVerdict::ABOVE_DENSITY_RANGE, {}};
  if (D < c.DMIN) return outside;

  // Above the melting line: solid.
  double melting = 0;
  P2PEQ(fs, 3, T, melting);
  if (P > melting) return solid;
  return {LimitVerdict::INSIDE, {T, D, P}};
}

LimitCheck check_limits(FluidStore& fs, double T, double D, double P) {
  const LimitCheck range = check_limits_outside_dome(fs, T, D, P);
  if (range.verdict != LimitVerdict::INSIDE) return range;
  P = range.state.P;  // computed when it was given as 0
  const Component& c = fs.comp();
  const LimitCheck two_phase{LimitVerdict::TWO_PHASE, {}};

  // Inside the two-phase dome.
  if (T < c.TSATUP) {
    if (inside_dome(SATT(fs, 0, T), D)) return two_phase;
  } else if (T < c.TC && P < c.PC) {
    // Only a state near the dome, between the ancillary densities widened
    // by 5 % (below the vapour's, above the liquid's), is worth a
    // saturation calculation; a state within 5 % of a saturated density is
    // one of them, since a solver's root there may lie just inside.
    double liquid = 0, vapour = 0;
    D2PEQ(fs, 1, T, liquid);
    D2PEQ(fs, 2, T, vapour);
    if (D < 1.05 * liquid && D > 0.95 * vapour && inside_dome(SATT(fs, 0, T), D)) return two_phase;
  }
  return range;
}

}  // namespace norvante
