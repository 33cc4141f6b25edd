#pragma once
// Saturation states from a saturated density, enthalpy or entropy.

#include "store/fluid_store.hpp"

namespace norvante {

struct SatDState {
  double T = 0, P = 0;
  double D2 = 0;  // density of the coexisting phase
};

// The saturation state in which one phase has the density D (at or above
// DC the liquid, below it the vapour).  Leaves the saturation block.
SatDState SATD(FluidStore& fs, int KIND, double D);

// States on the saturation line (or the melting line for IND = 3) with the
// enthalpy H.  IND out: 0 none, 1 the first state is a saturated liquid,
// 2 a saturated vapour; the second state is the vapour below the enthalpy
// maximum, or zeros.
struct SatHResult {
  int IND = 0;
  double T2 = 0, T1 = 0, P2 = 0, P1 = 0, D2 = 0, D1 = 0;
};
SatHResult SATH(FluidStore& fs, int IND, double H);

// The state on the saturation line (melting line for IND = 3) with the
// entropy S.  IND out as for SATH.
struct SatSResult {
  int IND = 0;
  double T = 0, D = 0;
};
SatSResult SATS(FluidStore& fs, int IND, double S);

}  // namespace norvante
