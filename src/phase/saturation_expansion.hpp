#pragma once
// The saturation line as Chebyshev series in temperature.
//
// At load, build_saturation_expansions solves the saturation state of the
// component on its equation of state, tightly (to about 1e-14), at the
// Chebyshev points of temperature intervals from the triple point to
// just below the critical point, and fits the logarithms of the bubble and
// dew pressures and of the saturated liquid and vapour densities.  An
// interval whose series does not reproduce the solved states halfway
// between its points to 1e-12 is halved, so the intervals crowd towards
// the top, where the densities go as a power of the distance to the
// critical point.  Above REFINED_SATURATION_TOP * TC the pieces are series
// in s = sqrt(TCE - T), TCE the equation's own critical temperature where
// it lies within 1e-3 of TC (else TC; TC itself for an equation with
// non-analytic terms, by construction): an analytic equation's densities
// have no singularity in s there, and those of water and CO2, whose
// non-analytic terms give other critical exponents, still hold to the
// same tolerances on these pieces.  Above 0.998 TC the equal-Gibbs states
// are finished by Newton in long double (eos/extended_residual.hpp, for
// the forms it sums), as the double-precision solve scatters there by up
// to 1e-7 in the densities; the series are held to the rounding scatter
// of those states.  The pieces end 1e-6 below the lower of TC and TCE
// (above TCE there is no equal-Gibbs state).  A closing interval
// joins that last state to the file's critical point: pressures straight in
// T to PC, densities as sqrt(TC - T) to DC, so that at TC the values are
// exactly TC, PC and DC of the file.  The states are the ones SATT defines at each
// temperature (its MAXFLG levels), only converged further: equal pressures
// and Gibbs energies of both phases; for MAXFLG from -1 to 0 (air) the
// ancillary bubble and dew pressures with both densities on the equation;
// below TSATUP, or for MAXFLG from -2 to -1, the vapour on the equation and
// the ancillary liquid.
//
// SATT and SATP take their values from the series while the component's
// key parameters are those the series were built for (and not in
// ideal-gas mode); otherwise, and for a fluid whose series could not be
// built, they iterate as before.

#include "phase/saturation.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// Largest difference (relative, in each value) that an interval's series
// may show from the solved states between its fitting points.
inline constexpr double SATURATION_SERIES_TOLERANCE = 1.0e-12;

// Builds the series of the loaded component into comp().saturation_curves;
// the load calls it before it derives the bounds, which then come from the
// series.  A component without a liquid range (DMAX < DC), with MAXFLG <=
// -2 (no density is solved) or in ideal-gas mode gets none, silently; a
// TSATUP above the triple point, or a liquid range lost later, leaves them
// unused.  When a
// state cannot be solved or an interval cannot be fitted, the component is
// left without series and a message names the temperature; saturation then
// iterates.  IERR and MSGON are left as they were.
void build_saturation_expansions(FluidStore& fs);

// True when SATT and SATP of the active component use its series.
bool saturation_expansions_apply(const FluidStore& fs);

// The saturation state at T (K) from the series of the active component
// (in the closing interval from its formula): T must lie in [TBOTTOM,
// TTOP] of its curves (TTRP to TC).  Where the state's pressures are the
// ancillary ones (MAXFLG -1 to 0) they come from their series too, within
// 1e-12 of the ancillary equations; in the closing interval the ancillary
// equations themselves.
SatTState saturation_from_expansions(FluidStore& fs, double T);

// The bubble (KIND 1) or dew (KIND 2) temperature (K) at P (MPa) from the
// series, with the densities there; false when P lies outside the
// pressures the series cover.  The densities are those of the series at
// the bubble temperature (DL) and at the dew temperature (DV).
bool saturation_at_pressure_from_expansions(const Component& c, double P, SatPState& out);

// The critical point of the component's own equation of state: dP/dD = 0
// and d2P/dD2 = 0, found by Newton from TC and DC of the file (K, mol/dm3,
// MPa); FOUND false when that does not converge.  An equation with
// non-analytic terms has its critical point at TC and DC of the file by
// construction (the terms are centred there and singular there): it is
// taken there, when both conditions hold to 1e-9 of R T.
struct EquationCriticalPoint {
  bool FOUND = false;
  double T = 0, D = 0, P = 0;
};
EquationCriticalPoint equation_critical_point(FluidStore& fs);

// The saturation state at T, solved tightly on the equation of state in
// the way the series are built (the state SATT defines at T, converged to
// about 1e-14, close to the critical point to its rounding scatter),
// continued from REFINED_SATURATION_TOP * TC above it; false when it
// cannot be solved.  T from TTRP to below the equation's critical point.  `noise`, when given, receives the relative
// rounding noise of the solved densities (the last Newton step), which
// close to the top exceeds 1e-14.  MSGON is switched off while it runs.
bool exact_saturation_at_temperature(FluidStore& fs, double T, SatTState& out, double* noise = nullptr);

// Saturation at T, pressures and densities only: from the series when they
// apply (the saturation block is not touched, IERR is set to 0), otherwise
// SATT itself.
SatTState saturation_at_temperature(FluidStore& fs, double T);

}  // namespace norvante
