#pragma once
// The state at two given properties, one routine per input pair of the
// single-point calculator, without I/O.  Every value is in internal units:
// T in K, P in MPa, D in mol/dm3, H in J/mol, S in J/(mol K), the quality
// as a mole fraction of vapour.
//
// Each routine returns one single-phase state, or the saturated liquid and
// vapour (with the two-phase mixture between them where the inputs name
// one), or the rejection the user is told.  The saturation block of the
// store is left as the saturated states need it for their caloric values.

#include <string_view>

#include "store/fluid_store.hpp"

namespace norvante {

// The words of a rejection.
inline constexpr std::string_view INPUTS_OUT = " *** INPUTS ARE OUT OF BOUNDS ***";
inline constexpr std::string_view DENSITY_OUT = " *** DENSITY OUT OF BOUNDS ***";
inline constexpr std::string_view ENTHALPY_OUT = " *** ENTHALPY OUT OF BOUNDS ***";
inline constexpr std::string_view ENTROPY_OUT = " *** ENTROPY OUT OF BOUNDS ***";
inline constexpr std::string_view TEMPERATURE_OUT = " *** TEMPERATURE OUT OF BOUNDS ***";
inline constexpr std::string_view PRESSURE_OUT = " *** PRESSURE OUT OF BOUNDS ***";
inline constexpr std::string_view QUALITY_OUT = " *** QUALITY OUT OF BOUNDS ***";
// The inputs name a two-phase mixture, but the fluid (a mixture treated as
// a pure fluid, with distinct bubble and dew states) has none to show.
inline constexpr std::string_view MIXTURE_UNAVAILABLE =
    " *** A MIXTURE STATE AT A GIVEN QUALITY IS NOT AVAILABLE FOR THIS FLUID ***";
// A saturation input in ideal-gas mode (the menu does not offer them).
inline constexpr std::string_view NO_SATURATION_IDEAL = " *** NO SATURATION STATES FOR THE IDEAL GAS ***";
// A saturation calculation inside the range that found no state (a
// damaged reference file whose equation has none there).
inline constexpr std::string_view NO_SATURATION_FOUND = " *** NO SATURATION STATE FOUND ***";

// One state: T in K, D in mol/dm3, P in MPa.
struct PhaseState {
  double T = 0, D = 0, P = 0;
};

enum class PointKind { REJECTED, SINGLE, SATURATED };

// Why the inputs give no state.
enum class Refusal {
  INPUT_RANGE,        // one input lies outside its range: `refused_input`, `lower`, `upper`
  SOLID,              // the state lies above the melting line
  TWO_PHASE,          // the state the inputs name lies inside the two-phase dome
  ABOVE_PRESSURE_RANGE,  // the state's pressure (computed from the inputs) lies above the range
  ABOVE_DENSITY_RANGE,   // the state's density (computed from the inputs) lies above the range
  NO_STATE,           // no state in the valid region has these values
  QUALITY_UNDEFINED,  // a quality was given for a fluid with distinct bubble and dew lines
};

struct PointResult {
  PointKind kind = PointKind::REJECTED;
  std::string_view message;  // REJECTED: the words for the user
  Refusal refusal = Refusal::NO_STATE;  // REJECTED: why
  // REJECTED for INPUT_RANGE: 1 the first input, 2 the second, and the
  // range of that input in internal units.
  int refused_input = 0;
  double lower = 0, upper = 0;
  PhaseState single;         // SINGLE: the state, inside the valid region
  // SATURATED: the saturated liquid and vapour; D = 0 for a side without a
  // state (a saturation density beyond the range).
  PhaseState liquid, vapor;
  // SATURATED: the two-phase mixture of vapour fraction `quality` is a
  // state too (at the vapour's T and P, the mixture density between the
  // two saturated densities).
  bool has_mixture = false;
  double quality = 0;
  // SATURATED: the inputs name a mixture, but the fluid's bubble and dew
  // states differ (a mixture treated as a pure fluid), so it has none.
  bool mixture_unavailable = false;
};

// The thirteen input pairs, in the order of the single-point menu.
enum class InputPair { PT, PD, PH, PS, TD, TS, DH, DS, TSAT, PSAT, TX, PX, DSAT };

// The state at the two inputs of `pair` (b unused by TSAT, PSAT, DSAT),
// each input first checked against its range as the menu checks what is
// typed (P from PMIN to PMAX, T from TMIN to TMAX, D from DMIN to DMAX,
// the saturation inputs on their saturation line, the quality from 0 to 1;
// a value that is not a number lies outside every range).  In ideal-gas
// mode the saturation pairs have no state.  A quality given for a fluid
// with distinct bubble and dew lines is refused as QUALITY_UNDEFINED.
PointResult solve_point(FluidStore& fs, InputPair pair, double a, double b);

// Mixture density of vapour fraction x between the saturated densities DL
// and DV (mol/dm3): the volumes add.
double mixture_density(double DL, double DV, double x);

// P,T, P,H, P,S, T,S, D,H and D,S by Newton iterations from the
// saturation or an ideal-gas start, falling back to the bracketing
// searches below where Newton does not settle the state.
PointResult solve_pt(FluidStore& fs, double P, double T);
PointResult solve_pd(FluidStore& fs, double P, double D);
PointResult solve_ph(FluidStore& fs, double P, double H);
PointResult solve_ps(FluidStore& fs, double P, double S);
PointResult solve_td(FluidStore& fs, double T, double D);
PointResult solve_ts(FluidStore& fs, double T, double S);
PointResult solve_dh(FluidStore& fs, double D, double H);
PointResult solve_ds(FluidStore& fs, double D, double S);

// The Newton flashes alone: kind REJECTED without a message where they do
// not settle the state (the ideal gas, a fluid whose range ends in the
// liquid, a failed iteration, a state that the limit check does not
// accept), which the routines above then hand to the searches.
PointResult solve_pt_by_newton(FluidStore& fs, double P, double T);
PointResult solve_ph_by_newton(FluidStore& fs, double P, double H);
PointResult solve_ps_by_newton(FluidStore& fs, double P, double S);
PointResult solve_ts_by_newton(FluidStore& fs, double T, double S);
PointResult solve_dh_by_newton(FluidStore& fs, double D, double H);
PointResult solve_ds_by_newton(FluidStore& fs, double D, double S);

// The same pairs by the bracketing searches alone (DOFPT, DTOFHP, DTOFPS,
// DOFST, TOFDH, TOFDS with the two-phase checks): the fallback of the
// routines above.
PointResult solve_pt_by_search(FluidStore& fs, double P, double T);
PointResult solve_ph_by_search(FluidStore& fs, double P, double H);
PointResult solve_ps_by_search(FluidStore& fs, double P, double S);
PointResult solve_ts_by_search(FluidStore& fs, double T, double S);
PointResult solve_dh_by_search(FluidStore& fs, double D, double H);
PointResult solve_ds_by_search(FluidStore& fs, double D, double S);

// Saturation at a temperature, a pressure or the density of one phase.
PointResult solve_tsat(FluidStore& fs, double T);
PointResult solve_psat(FluidStore& fs, double P);
PointResult solve_dsat(FluidStore& fs, double D);

// The two-phase state of vapour fraction x at a saturation temperature or
// pressure.  The menu asks for the quality only once the temperature or
// pressure is in range, so the range tests stand alone too.
bool quality_temperature_in_range(const FluidStore& fs, double T);
bool quality_pressure_in_range(const FluidStore& fs, double P);
PointResult solve_tx(FluidStore& fs, double T, double x);
PointResult solve_px(FluidStore& fs, double P, double x);

}  // namespace norvante
