#pragma once
// Viscosity and thermal conductivity of helium-4.
//
// Viscosity: Arp, McCarty and Friend, Thermophysical properties of
// helium-4 from 0.8 to 1500 K with pressures to 2000 MPa (NIST Technical
// Note 1334, revised 1998): a logarithmic density excess over the dilute
// gas, functions of ln T; above 100 K a dilute-gas power law of its own.
//
// Conductivity: Hands and Arp (Cryogenics 21, 697, 1981): a dilute-gas
// part in T, an excess in the mass density, and from 3.5 K to 12 K a
// critical enhancement in the compressibility and (dP/dT) at constant
// density of the loaded equation of state, blended near the critical
// point with a scaled compressibility.
//
// Units: T K, D mol/dm3; viscosity Pa s, conductivity mW/(m K).

#include "store/fluid_store.hpp"

namespace norvante {

// Viscosity of helium, Pa s.  It depends on T and D only.
double helium_viscosity(FluidStore& fs, double T, double D);

// Thermal conductivity of helium, mW/(m K).
double helium_conductivity(FluidStore& fs, double T, double D);

// The parts of the conductivity, mW/(m K).
struct HeliumConductivityParts {
  double dilute = 0;
  double excess = 0;
  double critical = 0;
};
HeliumConductivityParts helium_conductivity_parts(FluidStore& fs, double T, double D);

}  // namespace norvante
