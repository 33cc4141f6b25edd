#pragma once
// Surface tension of the saturated liquid of air and of its three main
// components, by a corresponding-states power law in the distance from the
// critical temperature of the mixture.
//
// The fluid is described as a mixture of nitrogen, argon and oxygen with the
// mole fractions of its name:
//   "Air"       (0.7812, 0.0092, 0.2096)
//   "Nitrogen"  (1, 0, 0)
//   "Argon"     (0, 1, 0)
//   "Oxygen"    (0, 0, 1)
// Units: T K, surface tension N/m.

#include <array>
#include <optional>

#include "store/fluid_store.hpp"

namespace norvante {

// Mole fractions of nitrogen, argon and oxygen.
using AirComposition = std::array<double, 3>;

// Critical constants of the nitrogen-argon-oxygen mixture.
struct MixtureCriticalPoint {
  double TCM = 0;   // K
  double PCM = 0;   // MPa
  double DCM = 0;   // mol/dm3
  double ACFM = 0;  // acentric factor
};

// Surface tension at T, N/m; 0 at and above the critical temperature of the
// mixture.  Empty when the loaded fluid is none of the four above (no
// correlation); the output line leaves that field blank.
std::optional<double> SURFTN(FluidStore& fs, double T);

// The critical constants of the mixture X.  A pure component (one fraction
// exactly 1) takes TC, PC, DC and ACF of the loaded fluid; the composition of
// air takes the fixed constants of the air mixture.  No other composition is
// ever asked for, and none has mixing rules here: it stops the program.
MixtureCriticalPoint AIRCRTPTS(FluidStore& fs, const AirComposition& X);

}  // namespace norvante
