#pragma once
// The boundary points of the range of validity, derived once per load:
// the corners of the region in temperature, pressure and density, the
// saturated liquid at TMIN and the melting line, with their enthalpies and
// entropies, and DMAX, PMAX, PMIN tightened so that the corners are
// reachable states.

#include "store/fluid_store.hpp"

namespace norvante {

// Passes of the loop that lowers DMAX of a gas-only range to the saturated
// vapour at PMAX; it settles after a few.
inline constexpr int MAX_SATURATION_PASSES = 20;

void SETBOUNDS(FluidStore& fs);

// The densest saturated liquid between TMIN and TC: D (mol/dm3) and T (K).
// For most fluids it is the liquid at TMIN; water's saturated liquid is
// densest near 277 K (it expands on cooling below that), and a liquid
// density between its value at TMIN and that maximum is saturated at two
// temperatures, one on each side of it.
struct DensestLiquid {
  double T = 0, D = 0;
};
DensestLiquid densest_saturated_liquid(FluidStore& fs, const Component& c);

}  // namespace norvante
