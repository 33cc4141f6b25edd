#pragma once
// The range gate of ordinary states on a table's path or a result line.

#include "store/fluid_store.hpp"

namespace norvante {

// Margin of the gate at the upper limits (K, mol/dm3, MPa).
inline constexpr double RANGE_GATE_MARGIN = 5e-08;

// An ordinary (single-phase) state beyond TMAX, DMAX or PMAX by more than
// RANGE_GATE_MARGIN, or below TMIN: outside the equation's range, it gives
// no row.  T in K, D in mol/dm3, P in MPa (already computed from T and D).
bool beyond_range(const Component& c, double T, double D, double P);

}  // namespace norvante
