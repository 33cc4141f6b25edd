#pragma once
// The limit check of a whole state: the fluid's range, the melting line and
// the two-phase dome.

#include "store/fluid_store.hpp"

namespace norvante {

// A state in internal units (K, mol/dm3, MPa).
struct CheckedState {
  double T = 0, D = 0, P = 0;
};

// Where a state lies: inside the valid single-phase region, outside the
// fluid's range of T, D or P (ABOVE_PRESSURE_RANGE and ABOVE_DENSITY_RANGE
// when the first value found outside is the pressure, given or computed
// from T and D, above its range, or the density above its range), above
// the melting line (solid), or inside the two-phase dome.
enum class LimitVerdict { INSIDE, OUT_OF_RANGE, ABOVE_PRESSURE_RANGE, ABOVE_DENSITY_RANGE, SOLID, TWO_PHASE };

struct LimitCheck {
  LimitVerdict verdict = LimitVerdict::OUT_OF_RANGE;
  CheckedState state;  // INSIDE: the state, P computed when it was given as 0
};

// The whole limit check with its verdict.
LimitCheck check_limits(FluidStore& fs, double T, double D, double P);

// The range and melting checks alone, for a state that its solver has
// already placed on one side of the saturation line (a flash that started
// from the saturated phase and stayed on its side): no saturation
// calculation, never TWO_PHASE.
LimitCheck check_limits_outside_dome(FluidStore& fs, double T, double D, double P);

// The state unchanged when it lies in the valid single-phase region, with
// P computed from T and D when it was given as 0; all three 0 when it lies
// outside (the caller reports).
CheckedState CKLMTS(FluidStore& fs, double T, double D, double P);

}  // namespace norvante
