#pragma once
// The 31 output variables at one state, in internal units, without I/O:
// what the result line formats and the library returns.
//
// Numbered as the display selection numbers them; the internal unit of each:
//    1 P        pressure                           MPa
//    2 T        temperature                        K
//    3 D        density                            mol/dm3
//    4 V        volume                             dm3/mol
//    5 U        internal energy                    J/mol
//    6 H        enthalpy                           J/mol
//    7 S        entropy                            J/(mol K)
//    8 Cv       isochoric heat capacity            J/(mol K)
//    9 Cp       isobaric heat capacity             J/(mol K)
//   10 W        speed of sound                     m/s
//   11 Z        compressibility factor             -
//   12 A        Helmholtz energy                   J/mol
//   13 G        Gibbs energy                       J/mol
//   14 B        second virial coefficient          dm3/mol
//   15 C        third virial coefficient           dm6/mol2
//   16 F        fugacity coefficient               -
//   17 dP/dT    at constant density                MPa/K
//   18 dP/dD    at constant temperature            MPa dm3/mol
//   19 d2P/dD2  at constant temperature            MPa dm6/mol2
//   20 VIS      viscosity                          Pa s
//   21 THCND    thermal conductivity               mW/(m K)
//   22 ST       surface tension                    N/m
//   23 JT       Joule-Thomson coefficient          K/MPa
//   24 isentropic expansion coefficient            -
//   25 isothermal expansion coefficient            -
//   26 volume expansivity                          1/K
//   27 adiabatic compressibility                   1/MPa
//   28 adiabatic bulk modulus                      MPa
//   29 isothermal compressibility                  1/MPa
//   30 isothermal bulk modulus                     MPa
//   31 dielectric constant                         -  (0 for a fluid
//                                                   without a correlation)
//
// A variable without a value at the state is empty:
//   - a two-phase mixture has 1 to 7 only;
//   - a saturated state has 8 to 31 only while its density does not exceed
//     DMAX (by more than 5e-10 mol/dm3);
//   - viscosity and thermal conductivity where the fluid has no
//     correlation;
//   - surface tension anywhere but on the saturated liquid, and where the
//     fluid has no correlation;
//   - every variable that was not asked for.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>

#include "store/fluid_store.hpp"

namespace norvante {

inline constexpr int NUM_OUTPUT_VARIABLES = 31;

// The variables by their numbers.
enum class OutputVariable : int {
  PRESSURE = 1,
  TEMPERATURE,
  DENSITY,
  VOLUME,
  INTERNAL_ENERGY,
  ENTHALPY,
  ENTROPY,
  CV,
  CP,
  SPEED_OF_SOUND,
  COMPRESSIBILITY_FACTOR,
  HELMHOLTZ_ENERGY,
  GIBBS_ENERGY,
  SECOND_VIRIAL,
  THIRD_VIRIAL,
  FUGACITY_COEFFICIENT,
  DP_DT,
  DP_DD,
  D2P_DD2,
  VISCOSITY,
  THERMAL_CONDUCTIVITY,
  SURFACE_TENSION,
  JOULE_THOMSON,
  ISENTROPIC_EXPANSION,
  ISOTHERMAL_EXPANSION,
  VOLUME_EXPANSIVITY,
  ADIABATIC_COMPRESSIBILITY,
  ADIABATIC_BULK_MODULUS,
  ISOTHERMAL_COMPRESSIBILITY,
  ISOTHERMAL_BULK_MODULUS,
  DIELECTRIC_CONSTANT,
};

// The values, element i - 1 holding variable i.
using OutputValues = std::array<std::optional<double>, NUM_OUTPUT_VARIABLES>;

// The wanted variables, bit i - 1 standing for variable i.
using OutputMask = std::bitset<NUM_OUTPUT_VARIABLES>;

// Every variable.
inline const OutputMask ALL_OUTPUTS = OutputMask().set();

inline std::size_t output_index(OutputVariable v) { return static_cast<std::size_t>(static_cast<int>(v) - 1); }

inline const std::optional<double>& output_value(const OutputValues& values, OutputVariable v) {
  return values[output_index(v)];
}

// Sets (or clears) the bit of variable v.
inline void want_output(OutputMask& mask, OutputVariable v, bool wanted = true) { mask.set(output_index(v), wanted); }

enum class OutputStateKind {
  SINGLE_PHASE,  // an ordinary state: every value from T and D
  SATURATED,     // a saturated liquid or vapour, see below
  TWO_PHASE,     // a mixture of vapour fraction x between DL and DV
};

// The state to evaluate, in internal units (K, mol/dm3, MPa).
//
// SATURATED: U, H and S are those of the saturation block of the store
// (USATL, HSATL, SSATL when D > DC, else the vapour's), as the saturation
// routine that found the state left them.
//
// TWO_PHASE: D and V are those of the mixture, 1/D = (1 - x)/DL + x/DV;
// U, H and S the vapour-fraction weighted values of the saturation block.
// T and P are the saturation temperature and pressure; D is used only
// when P is to be computed.
struct OutputState {
  OutputStateKind kind = OutputStateKind::SINGLE_PHASE;
  double T = 0;  // K
  double D = 0;  // mol/dm3
  double P = 0;  // MPa; 0 has it computed from T and D
  // The state is a saturated liquid: only then has the surface tension a
  // value.  The result line marks it by the label " Liquid" of its line.
  bool saturated_liquid = false;
  // TWO_PHASE: vapour fraction (molar) and the saturated densities, mol/dm3.
  double x = 0, DL = 0, DV = 0;
};

// The wanted variables at the state; each routine is called only for a
// wanted variable, and the derived set 23 to 30 comes from one PROPERTY
// call when any of it is wanted.
OutputValues evaluate_outputs(FluidStore& fs, const OutputState& state, const OutputMask& wanted = ALL_OUTPUTS);

}  // namespace norvante
