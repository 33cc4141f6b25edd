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

// One state: T in K, D in mol/dm3, P in MPa.
struct PhaseState {
  double T = 0, D = 0, P = 0;
};

enum class PointKind { REJECTED, SINGLE, SATURATED };

struct PointResult {
  PointKind kind = PointKind::REJECTED;
  std::string_view message;  // REJECTED: the words for the user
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

// Mixture density of vapour fraction x between the saturated densities DL
// and DV (mol/dm3): the volumes add.
double mixture_density(double DL, double DV, double x);

PointResult solve_pt(FluidStore& fs, double P, double T);
PointResult solve_pd(FluidStore& fs, double P, double D);
PointResult solve_ph(FluidStore& fs, double P, double H);
PointResult solve_ps(FluidStore& fs, double P, double S);
PointResult solve_td(FluidStore& fs, double T, double D);
PointResult solve_ts(FluidStore& fs, double T, double S);
PointResult solve_dh(FluidStore& fs, double D, double H);
PointResult solve_ds(FluidStore& fs, double D, double S);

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
