#pragma once
// Surface tension of the saturated liquid, N/m, chosen by the fluid name
// FLNAME of the active slot (whole name, trailing blanks ignored):
//
// - air and its three main components by the program's own
//   corresponding-states power law in the distance from the critical
//   temperature of a mixture of nitrogen, argon and oxygen, with the mole
//   fractions of its name:
//     "Air"       (0.7812, 0.0092, 0.2096)
//     "Nitrogen"  (1, 0, 0)
//     "Argon"     (0, 1, 0)
//     "Oxygen"    (0, 0, 1)
// - the other shipped fluids ("Ethane", "Hydrogen", "Parahydrogen",
//   "Methane", "Helium", "Carbon Monoxide", "Deuterium", "Fluorine",
//   "Krypton", "Neon", "Xenon", "Carbon Dioxide", "Ammonia") by the fits of
//   Mulero, Cachadina and Parra (2012): sigma = sum a_i (1 - T/Tc)^n_i, with
//   the Tc of the fit;
// - "Water" by the IAPWS release of 2014: sigma = 235.8 mN/m tau^1.256
//   (1 - 0.625 tau), tau = 1 - T/647.096 K.
//
// A file for one of these fluids under another name gets none.
// Units: T K, surface tension N/m.

#include <array>
#include <optional>

#include "store/fluid_store.hpp"
#include "transport/transport_catalog.hpp"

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
// correlation (of the mixture for the four, of the fit for the others).
// Empty when the loaded fluid has no correlation; the output line leaves
// that field blank.
std::optional<double> SURFTN(FluidStore& fs, double T);

// The critical constants of the mixture X.  A pure component (one fraction
// exactly 1) takes TC, PC, DC and ACF of the loaded fluid; the composition of
// air takes the fixed constants of the air mixture.  No other composition is
// ever asked for, and none has mixing rules here: it stops the program.
MixtureCriticalPoint AIRCRTPTS(FluidStore& fs, const AirComposition& X);

// The surface-tension correlation of the loaded fluid in words, or none.
const Correlation* surface_tension_correlation(const FluidStore& fs);

}  // namespace norvante
